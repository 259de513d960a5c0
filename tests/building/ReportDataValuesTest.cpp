// The callbacks on a small template over an SQLite data set, as a build meets them: text
// objects expanding fields by every form of reference, dictionary variables and aliases,
// special variables; scripts reading and writing object properties; breaks asked for per
// record; errors recorded with the object that raised them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "building/BuildFixture.h"
#include "building/CalculationError.h"
#include "building/DataAccess.h"
#include "building/TfrBand.h"
#include "building/TfrDataDictionary.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/script/TfrParser.h"
#include "support/TestDatabases.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using test::add;
using test::addPage;

// Sets up by hand the state a build has while it prints a record, then drives single callbacks and
// checks the texts, properties and error state they leave. The fixture joins an SQLite table, a
// data set over it, the report's dictionary and one master data band, and makes them reachable
// through OuterReport, CurrentPage and CurrentBand. The tests expand text objects through printed
// or run scripts through ScriptInterpreter, and step the data set when they need another record.
class ReportDataValuesTest : public test::BuildTest {
protected:
    void SetUp() override {
        BuildTest::SetUp();
        std::string missing;
        database_ = test::TestDatabase::create(test::TestDatabaseKind::SQLite, missing);
        // Both macros return from SetUp, so page and database_ can still be null when TearDown
        // runs; it checks them for that reason.
        if (!database_) {
            if (test::databasesRequired()) FAIL() << missing;
            GTEST_SKIP() << missing;
        }
        database_->exec(
            "CREATE TABLE orders (id integer, Amount double, \"Unit Price\" double, "
            "Customer varchar(20), Note text)");
        database_->exec(
            "INSERT INTO orders VALUES (1, 10.5, 2, 'Ann', 'first'), (2, 20, 3, 'Bob', 'second')");
        orders.Name = "Orders";
        orders.setConnectionName(database_->connectionName());
        orders.setSql("SELECT Amount, \"Unit Price\", Customer, Note FROM orders ORDER BY id");
        reportOrders.Name = "frOrders";
        reportOrders.DataSet = &orders;
        report.Name = "Report1";
        OuterReport = &report;

        TfrDataDictionary& dictionary = *report.Dictionary;
        // Variables hold expressions, not values, so they follow the record: Net is 10.5 * 2 = 21
        // on the first row and 20 * 3 = 60 on the second.
        dictionary.VariableList.set("Net", "[Amount] * [Orders.\"Unit Price\"]");
        dictionary.VariableList.set("Who", "Orders.Customer");
        dictionary.AliasList.set("Form1.Orders", "Sales");
        // The two aliases combine: Sales stands for the data set and Buyer for its field, so
        // [Sales.Buyer] reads Customer.
        dictionary.AliasList.set("Form1.Orders.Customer", "Buyer");
        dictionary.ClearFieldCache();

        page = &addPage(report);
        fields = &add<TfrMemoView>(*page, "Memo1");
        other = &add<TfrMemoView>(*page, "Memo2");
        // Texts read the fields of the data band the page builds.
        page->BandSlots[kBandMasterData].reset(new TfrBand(kBandMasterData, page));
        // The slot owns the band; this plain pointer is valid until TearDown resets the slot.
        band = page->BandSlots[kBandMasterData].get();
        CurrentPage = page;
        band->Name = "MasterData1";
        band->DataSet = &reportOrders;
        CurrentBand = band;
        reportOrders.Initialize();
        // Every test starts on the row with id 1, Ann.
        reportOrders.First();
    }
    void TearDown() override {
        if (page) page->BandSlots[kBandMasterData].reset();
        // Initialize was reached only if the database was made, so Finish is called under the same
        // condition. The data set is closed before the database it reads from is destroyed.
        if (database_) reportOrders.Finish();
        orders.close();
        database_.reset();
        BuildTest::TearDown();
    }

    // The object's lines expanded as it is printed; an error recorded as the band engine
    // records it.
    static std::string printed(TfrMemoView& memo) {
        // Names written without an object are looked up on the current object, and a recorded
        // error names it.
        CurrentObject = &memo;
        try {
            memo.ExpandText();
        } catch (const std::exception& error) {
            RecordCalculationError(error);
            return "(error)";
        }
        std::string text = memo.WorkingText.text();
        // Each line of text() ends in \r\n; the last pair is cut off. With no lines the count
        // wraps to a huge number and substr still gives an empty string.
        return text.substr(0, text.size() - 2);
    }
    DataSet orders{&form};
    TfrDBDataSet reportOrders{&form};
    // The template, made once the printer has started.
    TfrPage* page = nullptr;
    TfrMemoView* fields = nullptr;
    TfrMemoView* other = nullptr;
    TfrBand* band = nullptr;

private:
    std::unique_ptr<test::TestDatabase> database_;
};

TEST_F(ReportDataValuesTest, FieldsByEveryReferenceDictionaryVariablesAndAliasesFollowTheRecord) {
    // One field by its bare name, by data set in another letter case and with its form, then a
    // name that needs quotes because of its space.
    fields->Memo.add("[Amount] [orders.amount] [Form1.Orders.Amount] [Orders.\"Unit Price\"]");
    fields->Memo.add("[Sales.Buyer] [Net] [Who]");
    EXPECT_EQ(printed(*fields), "10.5 10.5 10.5 2\r\nAnn 21 Ann");
    // Expansion writes to WorkingText and leaves Memo as written, so the same object can be
    // expanded again for the next record.
    reportOrders.Next();
    EXPECT_EQ(printed(*fields), "20 20 20 3\r\nBob 60 Bob");
    EXPECT_EQ(ErrorRecorded, 0);
}

TEST_F(ReportDataValuesTest, SpecialVariablesInTheTextsOfATemplate) {
    // The page index counts from 0, so 1 prints as page 2.
    BuildPageIndex = 1;
    TotalPageCount = 3;
    BuildDate = 45292;  // 1 January 2024
    BuildTime = 0.5;
    band->LineNumber = 2;
    band->LineThroughNumber = 5;
    page->RecordNumber = 6;
    page->ColumnNumber = 1;
    // FREESPACE is what is left down to BottomLimit: 1000 - 300 = 700.
    page->PositionY = 300;
    page->BottomLimit = 1000;
    fields->Memo.add("Page [PAGE#] of [TOTALPAGES], [DATE #Ddd.mm.yyyy] [TIME #Thh:nn]");
    fields->Memo.add("[LINE#] [LINETHROUGH#] [CURRENT#] [COLUMN#] [CURY] [FREESPACE] [PAGEHEIGHT]");
    // VALUE repeats the result of the expression before it, so it has to follow [Amount].
    fields->Memo.add("[Amount] [VALUE]");
    EXPECT_EQ(printed(*fields),
              "Page 2 of 3, 01.01.2024 12:00\r\n2 5 6 1 300 700 1000\r\n10.5 10.5");
}

TEST_F(ReportDataValuesTest, ScriptsReadAndWriteTheObjectsProperties) {
    fields->Left = 40;
    fields->Memo.add("[Memo2.Left] [Left]");
    // Left without an object is Memo2's, as that is the current object: 40 + 10.5 = 50.5, which
    // arrives as 50.
    other->ScriptLines =
        prepared("Left := Memo1.Left + [Amount];\nMemo2.Memo.Add([Customer]);\nMemo1.Tag := Who");
    CurrentObject = other;
    ScriptInterpreter->Run(other->ScriptLines);
    EXPECT_EQ(other->Left, 50);
    EXPECT_EQ(other->Memo.lines(), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(fields->Tag, "Ann");
    EXPECT_EQ(printed(*fields), "50 40");
}

TEST_F(ReportDataValuesTest, BreaksAreAskedForPerRecordOfACountedDataSet) {
    // A number in place of a data set name gives a data set of that many records.
    ResolvedDataSet counted = ResolveDataSet("3");
    band->DataSet = counted.dataSet;
    const StringList script = prepared("if [LINE#] = 2 then NewPage;\nCurY := 40 + [LINE#]");
    std::vector<std::int32_t> pages;
    std::vector<std::int32_t> kept;
    for (counted.dataSet->First(); !counted.dataSet->Eof(); counted.dataSet->Next()) {
        // RecNo counts from 0 and LINE# from 1, so the script asks for a page on the second
        // record.
        band->LineNumber = counted.dataSet->RecNo() + 1;
        // Cleared for each record, so that an entry in the lists shows that record's request
        // alone.
        band->PendingPages = 0;
        band->KeepPositionY = 0;
        ScriptInterpreter->Run(script);
        pages.push_back(band->PendingPages);
        kept.push_back(band->KeepPositionY);
    }
    EXPECT_EQ(pages, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(kept, (std::vector<std::int32_t>{0, 1, 0}));
    // The last record leaves 40 + 3.
    EXPECT_EQ(page->PositionY, 43);
}

// Tells which field it was to load from.
class BlobView : public TfrMemoView {
public:
    void LoadFromBlobField(const Field& field) override { loaded.push_back(field.fieldName()); }
    std::vector<std::string> loaded;
};

TEST_F(ReportDataValuesTest, AnObjectLoadsFromItsBlobFieldBeforeTheEventSeesItsLines) {
    BlobView view;
    view.BlobDataSet = &orders;
    std::vector<std::string> events;
    report.OnBeforePrint = [&](StringList* lines, TfrView* object) {
        EXPECT_EQ(object, &view);
        events.push_back(lines->text());
    };
    StringList lines{"as written"};
    // A text column, a varchar column and a name the query does not have: the last two load
    // nothing and raise nothing, and the event is still called for all three.
    for (const char* field : {"Note", "Customer", "Missing"}) {
        view.BlobFieldName = field;
        report.NotifyBeforePrint(lines, view);
    }
    EXPECT_EQ(view.loaded, (std::vector<std::string>{"Note"})) << "only a blob field loads";
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(ReportDataValuesTest, AnErrorIsRecordedWithTheObjectThatRaisedIt) {
    other->Memo.add("Total: [Nothing]");
    // The name is no field, variable or property, so expansion throws and printed records the
    // error with Memo2 as the current object.
    EXPECT_EQ(printed(*other), "(error)");
    EXPECT_EQ(ErrorRecorded, 1);
    EXPECT_THAT(ErrorText, ::testing::HasSubstr("Memo2"));
    EXPECT_THAT(ErrorText, ::testing::HasSubstr("Report1"));
    EXPECT_THAT(ErrorText, ::testing::HasSubstr("Undefined symbol \"NOTHING\""));
    EXPECT_EQ(report.Terminated, 1) << "the build stops";
}

}  // namespace
}  // namespace fr
