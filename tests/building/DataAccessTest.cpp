// The data access helpers of a build: field values with their rules for Null, field
// references of every form against registered components, data sets behind data-source
// texts, and the calculation-error message.
#include <QVariant>
#include <memory>

#include "building/CalculationError.h"
#include "building/DataAccess.h"
#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/data/ApplicationModule.h"
#include "platform/data/DataSet.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/data/TfrUserDataset.h"
#include "support/RaisedMessage.h"
#include "support/TestDatabases.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using test::TestDatabaseKind;

// A parameterised fixture: the body below runs once for each database that
// FR_INSTANTIATE_DATABASE_TESTS supplies, so its SQL has to suit more than one dialect.
class FieldValueTest : public test::DatabaseTest {};

TEST_P(FieldValueTest, NullsBecomeAValueOfTheirKindAndHandlersGiveTheirText) {
    // Both texts declare the same columns in the same order and differ only in the type names of
    // m, f and x. A column added to one must go into the other at the same place, because the
    // second INSERT fills the row by position.
    database().exec(database().pick(
        "CREATE TABLE v (id integer, s varchar(9), m memo, b boolean, i integer, d date, "
        "f double, big bigint, x blob)",
        "CREATE TABLE v (id integer, s varchar(9), m text, b boolean, i integer, d date, "
        "f double precision, big bigint, x bytea)"));
    // Only id is given, so the other eight columns stay Null; id 1 makes this the first row under
    // ORDER BY id.
    database().exec("INSERT INTO v (id) VALUES (1)");
    // 5000000000 does not fit in 32 bits, so big really needs its bigint column. Day 0 of a date
    // value is 30 December 1899, which makes 1 January 1900 the Variant::date(2) expected below.
    database().exec("INSERT INTO v VALUES (2, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {"text", "memo", true, 42, QDate(1900, 1, 1), 0.5, qint64(5000000000),
                     QByteArray("\x01", 1)});
    DataSet data;
    data.setConnectionName(database().connectionName());
    data.setSql("SELECT s, m, b, i, d, f, big, x FROM v ORDER BY id");
    data.open();
    struct Case {
        const char* field;
        Variant whenNull;
        Variant value;
    };
    // A null memo reads as the empty text like every text, not as 0; a large integer
    // reads as its display text.
    for (const Case& c : {Case{"s", "", "text"}, Case{"m", "", "memo"}, Case{"b", false, true},
                          Case{"i", 0, 42}, Case{"d", 0, Variant::date(2)}, Case{"f", 0, 0.5},
                          Case{"big", "", "5000000000"}, Case{"x", 0, "\x01"}}) {
        SCOPED_TRACE(c.field);
        // Going back to the Null row for every field lets each case read both rows, whatever
        // position the case before it left.
        data.first();
        EXPECT_VARIANT_EQ(FieldValue(data.fieldByName(c.field)), c.whenNull);
        data.next();
        EXPECT_VARIANT_EQ(FieldValue(data.fieldByName(c.field)), c.value);
    }
    Field& number = data.fieldByName("i");
    // The cursor still stands on the second row after the loop, so the handler sees 42. The two
    // branches tell which text FieldValue asks for: "#42" proves the display text, while "?" would
    // mean the other one.
    number.onGetText = [](const Field& sender, std::string& text, bool displayText) {
        text = displayText ? "#" + sender.value().toString() : "?";
    };
    EXPECT_VARIANT_EQ(FieldValue(number), "#42");
    data.close();
}

FR_INSTANTIATE_DATABASE_TESTS(FieldValueTest);

// Form1 holds the report and its data sets; Form1.Module holds Lines.
class FieldReferenceTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        std::string missing;
        database_ = test::TestDatabase::create(TestDatabaseKind::SQLite, missing);
        if (!database_) {
            // Both macros return from SetUp, so nothing below runs without a database. GoogleTest
            // still calls TearDown then, where resetting the empty pointer does nothing.
            if (test::databasesRequired()) FAIL() << missing;
            GTEST_SKIP() << missing;
        }
        report.Name = "Report1";
        module.Name = "Module";
        // The data sets get their statements but stay closed, which the data-source test relies
        // on. The quoted column names hold a space and a dot, so a reference can reach them only
        // if quotes keep a name together.
        for (auto [data, name, sql] :
             {std::tuple{&orders, "Orders",
                         "SELECT 1 AS Amount, 2 AS \"Unit Price\", 3 AS \"Unit.Price\""},
              std::tuple{&lines, "Lines", "SELECT 4 AS Qty"}}) {
            data->Name = name;
            data->setConnectionName(database_->connectionName());
            data->setSql(sql);
        }
        reportOrders.Name = "frOrders";
        reportOrders.DataSet = &orders;
        // The name reads as a number too, which lets a test show whether names or counts are tried
        // first.
        counted.Name = "05";
        // The report's owner is the form, and names without a form in front are looked up there.
        CurrentReport = &report;
    }
    void TearDown() override {
        // The data sets use the connection of database_, so they are closed before it goes away.
        orders.close();
        lines.close();
        database_.reset();
        test::ReportLibraryTest::TearDown();
    }

    // The order of these members matters: each owner is declared before the components that take
    // its address, and is destroyed after them.
    ApplicationModule form{"Form1"};
    TfrReport report{&form};
    DataSet orders{&form};
    Component module{&form};
    DataSet lines{&module};
    TfrDBDataSet reportOrders{&form};
    TfrUserDataset counted{&form};

private:
    std::unique_ptr<test::TestDatabase> database_;
};

// ParseFieldReference uses its second argument both ways: it brings in the default data set and
// carries out the one found. The result is the field name as written, or empty when no field was
// found.
TEST_F(FieldReferenceTest, EveryFormOfReferenceFindsItsDataSetAndField) {
    struct Case {
        const char* text;
        DataSet* given;
        DataSet* found;
        const char* field;
    };
    // An empty field name does not imply a null data set. "Qty" keeps the given Orders although
    // Orders lacks that field, and an unknown form or a path with too many parts also leaves the
    // given one. An unknown data set name, as in "Nothing.Amount", or an unknown module inside a
    // known form clears it.
    const Case cases[] = {
        {"Amount", &orders, &orders, "Amount"},
        {"amount", &orders, &orders, "amount"},
        {"Amount", nullptr, nullptr, ""},
        {"Qty", &orders, &orders, ""},
        {"\"Unit Price\"", &orders, &orders, "Unit Price"},
        {"Orders.Amount", nullptr, &orders, "Amount"},
        {"Orders.\"Unit.Price\"", &lines, &orders, "Unit.Price"},
        {"Orders.\"Unit Price\"", nullptr, &orders, "Unit Price"},
        {"Orders.Missing", nullptr, &orders, ""},
        {"Nothing.Amount", &lines, nullptr, ""},
        {"frOrders.Amount", &lines, nullptr, ""},  // a report data set has no fields
        {"Form1.Orders.Amount", nullptr, &orders, "Amount"},
        {"Form1.Orders.", &lines, &orders, ""},
        {"Form2.Orders.Amount", &lines, &lines, ""},
        {"Form1.Module.Lines.Qty", nullptr, &lines, "Qty"},
        {"Form1.Module.Lines.\"Qty\"", nullptr, &lines, "Qty"},
        {"Form1.NoModule.Lines.Qty", &orders, nullptr, ""},
        {"Form1.Module.Lines.Qty.X", &orders, &orders, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataSet* dataSet = c.given;
        EXPECT_EQ(ParseFieldReference(c.text, dataSet), c.field);
        EXPECT_EQ(dataSet, c.found);
    }

    // A report without an owner offers nowhere to look up a plain name, so the call raises instead
    // of clearing the data set.
    TfrReport ownerless;
    CurrentReport = &ownerless;
    EXPECT_EQ(test::raisedMessage<ClassNotFoundError>([] {
                  DataSet* dataSet = nullptr;
                  ParseFieldReference("Orders.Amount", dataSet);
              }),
              "Missing Orders");
}

// Names match without regard to case, and a full path needs no starting component. A missing part
// below a known form gives null, but an unknown form, or a plain name with nowhere to search,
// raises with the whole path in the message.
TEST_F(FieldReferenceTest, ComponentsByPathAndTheMissingOnes) {
    EXPECT_EQ(FindComponentByPath(&form, "ORDERS"), &orders);
    EXPECT_EQ(FindComponentByPath(&form, "Form1.Orders"), &orders);
    EXPECT_EQ(FindComponentByPath(nullptr, "form1.module.lines"), &lines);
    EXPECT_EQ(FindComponentByPath(&form, "Form1.Nothing"), nullptr);
    EXPECT_EQ(FindComponentByPath(&form, "Form1.NoModule.Lines"), nullptr);
    EXPECT_EQ(FindComponentByPath(&form, "Nothing"), nullptr);
    EXPECT_EQ(FindComponentByPath(nullptr, ""), nullptr);
    EXPECT_EQ(
        test::raisedMessage<ClassNotFoundError>([] { FindComponentByPath(nullptr, "Orders"); }),
        "Missing Orders");
    EXPECT_EQ(test::raisedMessage<ClassNotFoundError>(
                  [&] { FindComponentByPath(&form, "Form2.Orders"); }),
              "Missing Form2.Orders");
}

TEST_F(FieldReferenceTest, DataSourceTextsGiveCountedOrNamedDataSets) {
    ResolvedDataSet five = ResolveDataSet("5");
    // A count has no component behind it, so the result owns the data set it made and dataSet
    // points into it; five must outlive the loop.
    ASSERT_NE(five.owned, nullptr);
    EXPECT_EQ(five.dataSet, five.owned.get());
    int records = 0;
    for (five.dataSet->First(); !five.dataSet->Eof(); five.dataSet->Next())
        ++records;
    EXPECT_EQ(records, 5);

    // The component's name wins over the count 5 that the text could also mean, and an existing
    // component is not owned by the result.
    ResolvedDataSet named = ResolveDataSet("05");
    EXPECT_EQ(named.dataSet, &counted);
    EXPECT_EQ(named.owned, nullptr);

    EXPECT_FALSE(orders.isActive());
    EXPECT_EQ(ResolveDataSet("Form1.frOrders").dataSet, &reportOrders);
    EXPECT_TRUE(orders.isActive()) << "initialised";

    EXPECT_EQ(ResolveDataSet("").dataSet, nullptr);
    EXPECT_EQ(ResolveDataSet("Nothing").dataSet, nullptr);
    // Neither "Nothing" nor "12a" names a component, yet only the second is read as a number and
    // raises.
    EXPECT_EQ(test::raisedMessage<ConvertError>([] { ResolveDataSet("12a"); }),
              "'12a' is not a valid integer value");
    // Orders exists but is a plain DataSet, not a report data set, so the cast fails instead of
    // giving null.
    EXPECT_THROW(ResolveDataSet("Orders"), InvalidCastError);
}

class CalculationErrorTest : public test::ReportLibraryTest {
protected:
    // Both globals were pointed at locals of the test body, which no longer exist at this point.
    void TearDown() override {
        CurrentObject = nullptr;
        OuterReport = nullptr;
        test::ReportLibraryTest::TearDown();
    }
};

TEST_F(CalculationErrorTest, TheMessageNamesTheObjectItsTextAndTheReportAndStopsTheBuild) {
    TfrReport report;
    report.Name = "Report1";
    TfrMemoView memo;
    memo.Name = "Memo1";
    // Each memo line becomes a line of its own in the message, separated by "\r".
    memo.Memo = {"[Total]", "[Count]"};
    CurrentReport = OuterReport = &report;
    CurrentObject = &memo;
    RecordCalculationError(Exception("Division by zero"));
    EXPECT_EQ(ErrorRecorded, 1);
    EXPECT_EQ(ErrorText,
              "An error occured during calculating\r[Total]\r[Count]\r\rReport: Report1\r"
              "Object: Memo1\r\rDivision by zero");
    EXPECT_EQ(report.Terminated, 1);

    // Without an object; the message, UTF-8 like every message, in the code page.
    CodePage::setAnsi(936);
    // Without an object both the memo lines and the "Object:" line drop out, and the new text
    // replaces the earlier one. In code page 936 the four characters take two bytes each, hence
    // the eight bytes expected.
    CurrentObject = nullptr;
    RecordCalculationError(Exception("除数为零"));
    EXPECT_EQ(ErrorText,
              "An error occured during calculating\r\rReport: Report1\r\r"
              "\xB3\xFD\xCA\xFD\xCE\xAA\xC1\xE3");
    // The code page is global, so it is put back for later tests; the EXPECT checks above do not
    // return early, so this line runs even when they fail.
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

}  // namespace
}  // namespace fr
