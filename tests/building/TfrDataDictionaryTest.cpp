// The data dictionary: its block in both forms read, written and read back, the older
// conventions it turns into the current ones, and the lookups of a build against a real
// database: variables evaluated, aliases resolved to fields, the field cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/data/ApplicationModule.h"
#include "platform/data/DataSet.h"
#include "platform/script/EParserError.h"
#include "platform/script/TfrParser.h"
#include "support/Bytes.h"
#include "support/DictionaryBlocks.h"
#include "support/RaisedMessage.h"
#include "support/TestDatabases.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::bytes;
using test::hex;

constexpr char kEmptyBlock[] = "FE FF 00 00 00 00 00 00 00 00 00 00 00 00";

Bytes written(const TfrDataDictionary& dictionary) {
    MemoryStream out;
    dictionary.WriteDictionary(out);
    return out.takeBytes();
}

// name=value pairs in order, values quoted, Null as such.
std::string listed(const TfrVariables& list) {
    std::string text;
    for (int i = 0; i < list.count(); ++i) {
        const Variant& value = list.valueAt(i);
        if (!text.empty()) text += "; ";
        text += list.nameAt(i) + "=" + (value.isNull() ? "Null" : "'" + value.toString() + "'");
    }
    return text;
}

class DictionaryBlockTest : public ::testing::Test {
protected:
    void TearDown() override {
        StreamVersion = 0;
        CurrentReport = nullptr;
    }

    // Reads block followed by one more byte, which must stay unread.
    void read(const Bytes& block) {
        MemoryStream in(test::concat({block, {0xAA}}));
        dictionary.ReadDictionary(in);
        EXPECT_EQ(in.position(), in.size() - 1);
    }
    // What the dictionary writes must read back as the same dictionary and bytes.
    void expectWrittenReadsBack() {
        const Bytes first = written(dictionary);
        TfrDataDictionary back;
        MemoryStream in(first);
        back.ReadDictionary(in);
        EXPECT_EQ(hex(written(back)), hex(first));
        EXPECT_EQ(listed(back.VariableList), listed(dictionary.VariableList));
    }

    TfrDataDictionary dictionary;
};

TEST_F(DictionaryBlockTest, TheCurrentFormReadsAndWritesBackByteForByte) {
    EXPECT_EQ(hex(written(dictionary)), kEmptyBlock);
    read(bytes(kEmptyBlock));
    EXPECT_EQ(dictionary.VariableList.count(), 0);

    const Bytes block = test::DictionaryBlock(
        {{" Totals", ""}, {"Total", "[Amount]*2"}, {"", "x"}},
        {{"Form1.Customers", "Clients"}, {"Form1.Customers.CustName", ""}}, {{"Extra", ""}});
    read(block);
    EXPECT_EQ(listed(dictionary.VariableList), " Totals=''; Total='[Amount]*2'; ='x'");
    EXPECT_EQ(listed(dictionary.AliasList),
              "Form1.Customers='Clients'; Form1.Customers.CustName=''");
    EXPECT_EQ(listed(dictionary.AuxiliaryList), "Extra=''");
    EXPECT_EQ(hex(written(dictionary)), hex(block));

    // A name given twice is one entry with the later value, as setting it twice makes it.
    read(test::DictionaryBlock({{" A", ""}, {"B", "1"}, {"b", "2"}}, {}));
    EXPECT_EQ(listed(dictionary.VariableList), " A=''; B='2'");

    dictionary.ClearDictionary();
    EXPECT_EQ(hex(written(dictionary)), kEmptyBlock);
}

TEST_F(DictionaryBlockTest, HeadingsMarkedTheOlderWayAreTurnedIntoTheCurrentMarks) {
    const std::string longName(300, 'n');
    struct Case {
        test::NameValues variables;
        std::string read;
    };
    for (const Case& c : {
             // A heading first: the marks are the current ones.
             Case{{{" Totals", ""}, {"Total", "1"}, {"Group", ""}},
                  " Totals=''; Total='1'; Group=''"},
             // A variable first: every mark is swapped, empty names stay; a name that comes
             // out as one before it is that entry.
             Case{{{"Total", "1"}, {" Group", ""}, {"", "e"}, {" ", "b"}},
                  " Total='1'; Group=''; ='b'"},
             // A name losing its blank keeps 255 characters; names that come out alike are one.
             Case{{{"Total", "1"}, {" " + longName, "a"}, {" " + longName + "x", "b"}},
                  " Total='1'; " + std::string(255, 'n') + "='b'"},
         }) {
        SCOPED_TRACE(c.read);
        read(test::DictionaryBlock(c.variables, {}));
        EXPECT_EQ(listed(dictionary.VariableList), c.read);
        expectWrittenReadsBack();
    }
}

TEST_F(DictionaryBlockTest, TheOlderFormIsReadInTheNamesListOfItsVersion) {
    const std::vector<test::OldDictionaryEntry> entries{
        {2, 1, "", "[Amount]*2", "Sum"},  // an expression
        {2, 2, "", "", "Today"},          // a special value by its index
        {2, 9, "", "", "Nine"},           // an index with no special value
        {1, 0, "Customers", "Cust Name", "Name"},
        {7, 0, "x", "y", "Other"},
    };
    const StringList names{"Totals", " Sum", " today", " Nine", " Name", " Other", " Unlisted"};
    for (int version : {21, 22, 23}) {
        SCOPED_TRACE(version);
        StreamVersion = static_cast<std::uint8_t>(version);
        read(test::OldDictionaryBlock(entries, names, version));
        // The older convention's heading has no blank: all marks are swapped.
        EXPECT_EQ(listed(dictionary.VariableList),
                  " Totals=''; Sum='[Amount]*2'; today='DATE'; Nine=''; "
                  "Name='Customers.\"Cust Name\"'; Other=''; Unlisted=Null");
        EXPECT_EQ(dictionary.AliasList.count(), 0);
        // Written in the current form; a variable without value as the empty text.
        EXPECT_EQ(hex(written(dictionary)),
                  hex(test::DictionaryBlock({{" Totals", ""},
                                             {"Sum", "[Amount]*2"},
                                             {"today", "DATE"},
                                             {"Nine", ""},
                                             {"Name", "Customers.\"Cust Name\""},
                                             {"Other", ""},
                                             {"Unlisted", ""}},
                                            {})));
    }
}

TEST_F(DictionaryBlockTest, ABlockCutShortRaisesAndKeepsWhatWasRead) {
    // What was read is kept with its heading marks turned as the whole block would turn them.
    const Bytes block = test::DictionaryBlock({{"V", "1"}}, {{"A", "B"}});
    const std::size_t variableRead = 2 + 4 + 4 + 4;  // marker, count, "V", "1"
    for (std::size_t cut = 0; cut < block.size(); ++cut) {
        SCOPED_TRACE(cut);
        MemoryStream in(Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(dictionary.ReadDictionary(in), StreamReadError);
        EXPECT_EQ(listed(dictionary.VariableList), cut >= variableRead ? " V='1'" : "");
        expectWrittenReadsBack();
    }
    // Counts far beyond the bytes end at the stream's end, allocating nothing from them.
    for (const char* huge : {"FE FF FF FF FF 7F 00 00 00", "00 00 00 7F 01 00 00 00 00 00 00 00"}) {
        MemoryStream in(bytes(huge));
        EXPECT_THROW(dictionary.ReadDictionary(in), StreamReadError) << huge;
    }
    // A negative count holds nothing.
    read(bytes("FE FF FF FF FF FF 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(hex(written(dictionary)), kEmptyBlock);
}

TEST_F(DictionaryBlockTest, AValueWithoutTextCannotBeWritten) {
    dictionary.VariableList.set("Pair", Variant(std::vector<Variant>{1, 2}));
    MemoryStream out;
    EXPECT_THROW(dictionary.WriteDictionary(out), VariantConversionError);
    dictionary.VariableList.set("Pair", Variant::null());
    dictionary.VariableList.set("Number", 2.5);
    EXPECT_EQ(hex(written(dictionary)),
              hex(test::DictionaryBlock({{"Pair", ""}, {"Number", "2.5"}}, {})));
}

// Form1 holds the report and the data set Customers, on an SQLite database.
class DictionaryLookupTest : public test::ReportLibraryTest {
protected:
    void SetUp() override {
        test::ReportLibraryTest::SetUp();
        std::string missing;
        database_ = test::TestDatabase::create(test::TestDatabaseKind::SQLite, missing);
        if (!database_) {
            if (test::databasesRequired()) FAIL() << missing;
            GTEST_SKIP() << missing;
        }
        database_->exec("CREATE TABLE c (id integer, CustName varchar(9), Amount integer)");
        database_->exec("INSERT INTO c VALUES (1, 'Ann', 10), (2, 'Bob', 20)");
        customers = std::make_unique<DataSet>(&form);
        customers->Name = "Customers";
        customers->setConnectionName(database_->connectionName());
        customers->setSql("SELECT CustName, Amount FROM c ORDER BY id");
        CurrentReport = &report;
        // The value callback as a report's resolves dictionary names first.
        ExpressionParser->OnGetValue = [this](const std::string& name, Variant& value) {
            if (dictionary.IsDictionaryName(name, nullptr))
                value = dictionary.GetDictionaryValue(name);
        };
    }
    void TearDown() override {
        customers.reset();
        database_.reset();
        test::ReportLibraryTest::TearDown();
    }

    ApplicationModule form{"Form1"};
    TfrReport report{&form};
    std::unique_ptr<DataSet> customers;
    TfrDataDictionary dictionary;

private:
    std::unique_ptr<test::TestDatabase> database_;
};

TEST_F(DictionaryLookupTest, AliasesStandForDataSetsAndFieldsAndResolvedNamesAreCached) {
    dictionary.AliasList.set("Form1.Customers", "Clients");
    dictionary.AliasList.set("Form1.Customers.CustName", "ClientName");
    ASSERT_TRUE(dictionary.IsDictionaryName("Clients.ClientName", nullptr));
    const TfrDataDictionary::CachedField* cached = dictionary.FindCachedField("CLIENTS.clientname");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->dataSet.get(), customers.get());
    EXPECT_EQ(cached->fieldName, "CustName");
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Clients.ClientName"), "Ann");
    customers->next();
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("clients.clientname"), "Bob");

    struct Case {
        const char* name;
        DataSet* defaultDataSet;
        bool known;
        const char* field;  // cached under the name
    };
    for (const Case& c : {
             Case{"Clients.Amount", nullptr, true, "Amount"},  // a field without alias
             Case{"Customers.\"Amount\"", nullptr, true, "Amount"},
             Case{"Form1.Clients.Amount", nullptr, false, ""},  // aliases stand for the whole
             Case{"Clients.Missing", nullptr, false, ""},
             Case{"Amount", nullptr, false, ""},  // no data set to look in
             Case{"Amount", customers.get(), true, "Amount"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dictionary.IsDictionaryName(c.name, c.defaultDataSet), c.known);
        cached = dictionary.FindCachedField(c.name);
        EXPECT_EQ(cached ? cached->fieldName : "", c.field);
    }
    // A resolved name stays resolved for the build, also where it would not resolve now.
    EXPECT_TRUE(dictionary.IsDictionaryName("Amount", nullptr));
    dictionary.ClearFieldCache();
    EXPECT_FALSE(dictionary.IsDictionaryName("Amount", nullptr));

    // The data set or its field gone since, the value is Null.
    ASSERT_TRUE(dictionary.IsDictionaryName("Clients.Amount", nullptr));
    customers->close();
    customers->setSql("SELECT CustName FROM c");
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Clients.Amount"), Variant::null());
    EXPECT_TRUE(customers->isActive()) << "opened to look";
    customers->close();
    customers->setSql("SELECT Amount FROM c ORDER BY id");
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Clients.Amount"), 10);
    customers.reset();
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Clients.Amount"), Variant::null());
}

TEST_F(DictionaryLookupTest, VariablesAreEvaluatedWhenAskedForAndMayStandForAField) {
    dictionary.VariableList.set(" Totals", "");
    dictionary.VariableList.set("Total", "[Customers.Amount] * 2");
    dictionary.VariableList.set("Twice", "[Total] + [Total]");
    dictionary.VariableList.set("Name", "Customers.CustName");
    dictionary.VariableList.set("Rate", "[Total] * 1.5");
    dictionary.VariableList.set("Count", 3);  // as a script sets it
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Total"), 20);
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("twice"), 40);
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Rate"), 30.0);
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Count"), 3);
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue(" Totals"), "");
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Nothing"), Variant::null());

    // A variable whose value names a field is that field from its first lookup on.
    EXPECT_TRUE(dictionary.IsDictionaryName("Name", nullptr));
    ASSERT_NE(dictionary.FindCachedField("Name"), nullptr);
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Name"), "Ann");
    EXPECT_TRUE(dictionary.IsDictionaryName("Rate", nullptr));
    EXPECT_EQ(dictionary.FindCachedField("Rate"), nullptr);

    // A report variable of the same name wins.
    ReportVariables->set("TOTAL", "from the script");
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Total"), "from the script");
}

TEST_F(DictionaryLookupTest, AVariableThatRefersToItselfEndsWithAnError) {
    dictionary.VariableList.set("Loop", "[Loop] + 1");
    dictionary.VariableList.set("Ping", "[Pong]");
    dictionary.VariableList.set("Pong", "Ping * 2");
    for (const char* name : {"Loop", "Ping", "Pong"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(test::raisedMessage<EParserError>([&] { dictionary.GetDictionaryValue(name); }),
                  "Expressions nest deeper than 256 levels");
    }
    // The parser is usable again afterwards.
    dictionary.VariableList.set("Loop", "1 + 1");
    EXPECT_VARIANT_EQ(dictionary.GetDictionaryValue("Loop"), 2);
}

TEST_F(DictionaryLookupTest, DataSetsThatCannotExistAreErrorsOnlyWhereANameMustBeAField) {
    TfrReport ownerless;
    CurrentReport = &ownerless;
    // A variable's expression with a decimal point is no reference to look up.
    dictionary.VariableList.set("Rate", "[Price] * 1.5");
    EXPECT_TRUE(dictionary.IsDictionaryName("Rate", nullptr));
    EXPECT_EQ(test::raisedMessage<ClassNotFoundError>(
                  [&] { dictionary.IsDictionaryName("Orders.Amount", nullptr); }),
              "Missing Orders");

    // The earlier revision's aliases that name no field are dropped, the others kept; so are
    // the third list's entries without value. The current form keeps them all.
    const test::NameValues aliases{
        {"Form1.Customers", "Clients"},   {"Customers.Amount", ""},
        {"Form1.Customers.CustName", ""}, {"Form1.Customers.Missing", ""},
        {"Form2.Customers.CustName", ""}, {"Amount", ""}};
    const test::NameValues auxiliary{{"Kept", "1"}, {"Dropped", ""}};
    struct Case {
        TfrReport* current;
        std::uint16_t marker;
        const char* aliases;
        const char* auxiliary;
    };
    for (const Case& c : {
             Case{&report, 0xFFFF,
                  "Form1.Customers='Clients'; Customers.Amount=''; Form1.Customers.CustName=''",
                  "Kept='1'"},
             // Without an owner no data set has a one-dot name.
             Case{&ownerless, 0xFFFF, "Form1.Customers='Clients'; Form1.Customers.CustName=''",
                  "Kept='1'"},
             Case{&report, 0xFFFE,
                  "Form1.Customers='Clients'; Customers.Amount=''; Form1.Customers.CustName=''; "
                  "Form1.Customers.Missing=''; Form2.Customers.CustName=''; Amount=''",
                  "Kept='1'; Dropped=''"},
         }) {
        SCOPED_TRACE(c.marker);
        CurrentReport = c.current;
        MemoryStream in(test::DictionaryBlock({}, aliases, auxiliary, c.marker));
        dictionary.ReadDictionary(in);
        EXPECT_EQ(listed(dictionary.AliasList), c.aliases);
        EXPECT_EQ(listed(dictionary.AuxiliaryList), c.auxiliary);
        // Written back in the current form.
        EXPECT_EQ(hex(written(dictionary)).substr(0, 5), "FE FF");
    }
}

TEST(FieldCacheTest, EveryCachedNameIsFoundWhateverItsCaseAndNoOtherIs) {
    TfrDataDictionary dictionary;
    // Names of one length and of others, put in out of order.
    const std::vector<std::string> names = {"Items.qty", "B",  "Items.grp",
                                            "ITEMS.id",  "a",  "Items.sum",
                                            "Items.Grq", "Ab", "Items.amount"};
    for (const std::string& name : names)
        dictionary.CacheField(name, nullptr, "field " + name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string other = CodePage::ansi().lower(name);
        const TfrDataDictionary::CachedField* cached = dictionary.FindCachedField(other);
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->fieldName, "field " + name);
    }
    for (const char* name : {"", "c", "Items.qtx", "Items.gr", "Items.grpp", "Items.amounts"})
        EXPECT_EQ(dictionary.FindCachedField(name), nullptr) << name;
}

TEST(FieldReferenceSplitTest, TheLastDotOutsideQuotesSplitsAndAliasesMapBothParts) {
    struct Case {
        const char* text;
        bool split;
        const char* dataSetPart;
        const char* fieldPart;
    };
    for (const Case& c : {
             Case{"Orders.Amount", true, "Orders", "Amount"},
             Case{"Form1.Orders.Amount", true, "Form1.Orders", "Amount"},
             Case{"Orders.\"Unit.Price\"", true, "Orders", "Unit.Price"},
             Case{"Orders.\"\"", true, "Orders", "\"\""},
             Case{"Orders.", true, "Orders", ""},
             Case{"\"Unit.Price\"", false, "before", "before"},
             Case{"Amount", false, "before", "before"},
         }) {
        SCOPED_TRACE(c.text);
        std::string dataSetPart = "before";
        std::string fieldPart = "before";
        EXPECT_EQ(TfrDataDictionary::SplitFieldReference(c.text, dataSetPart, fieldPart), c.split);
        EXPECT_EQ(dataSetPart, c.dataSetPart);
        EXPECT_EQ(fieldPart, c.fieldPart);
    }
    std::string dataSetPart;
    std::string fieldPart;
    TfrDataDictionary::SplitFieldReference("D." + std::string(300, 'f'), dataSetPart, fieldPart);
    EXPECT_EQ(fieldPart.size(), 255u);

    TfrDataDictionary dictionary;
    dictionary.AliasList.set("Form1.Customers", "Clients");
    dictionary.AliasList.set("Form1.Orders.CustName", "Name");
    dictionary.AliasList.set("Form1.Customers.CustName", "Name");
    EXPECT_EQ(dictionary.NameOfAlias("CLIENTS"), "Form1.Customers");
    EXPECT_EQ(dictionary.NameOfAlias("Buyers"), "Buyers");
    EXPECT_EQ(dictionary.FieldNameOfAlias("Form1.Customers", "name"), "CustName");
    // The data-set name must begin the entry's name exactly.
    EXPECT_EQ(dictionary.FieldNameOfAlias("form1.customers", "Name"), "Name");
    EXPECT_EQ(dictionary.FieldNameOfAlias("Form1.Customers", "Other"), "Other");
}

}  // namespace
}  // namespace fr
