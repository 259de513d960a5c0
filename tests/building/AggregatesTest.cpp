// Aggregates in whole builds: SUM, MIN, MAX, AVG and COUNT in group and master footers over
// SQLite data, reset by the footer that prints them; records of a hidden band counted as
// the flag argument says.
#include "building/ReportBuildFixture.h"

namespace fr {
namespace {

using test::PrintedObject;

class AggregatesTest : public test::ReportBuildTest {
protected:
    // A footer object for each aggregate of the call's arguments, one below the other.
    void aggregateTexts(TfrPage& page, std::int32_t top, const std::string& arguments,
                        const std::string& countArguments) {
        const std::pair<const char*, std::string> calls[] = {
            {"Sum", "SUM(" + arguments + ")"},          {"Min", "MIN(" + arguments + ")"},
            {"Max", "MAX(" + arguments + ")"},          {"Avg", "AVG(" + arguments + ")"},
            {"Count", "COUNT(" + countArguments + ")"},
        };
        for (const auto& [name, call] : calls) {
            memo(page, name, 400, top, {"[" + call + "]"});
            top += 20;
        }
    }
    // Every aggregate object's texts over the report, by name.
    std::vector<std::vector<std::string>> aggregates() const {
        std::vector<std::vector<std::string>> texts;
        for (const char* name : {"Sum", "Min", "Max", "Avg", "Count"})
            texts.push_back(textsOf(name));
        return texts;
    }
};

// Three groups of a sales list: each group footer shows its own group's figures. A Null
// amount counts as 0 (also in MIN); the maximum of negative amounts is the largest of them;
// the master footer's average is that of all records.
TEST_F(AggregatesTest, AGroupFooterShowsTheFiguresOfItsGroupOnly) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE sales (id integer, region text, amount integer)");
    const std::tuple<int, const char*, QVariant> rows[] = {
        {1, "North", 3},  {2, "North", 1},         {3, "North", 2}, {4, "South", -5},
        {5, "South", -3}, {6, "West", QVariant()}, {7, "West", 9},
    };
    for (const auto& [id, region, amount] : rows)
        database()->exec("INSERT INTO sales VALUES (?, ?, ?)", {id, region, amount});
    table("Sales", "SELECT id, region, amount FROM sales ORDER BY id");

    TfrPage& page = newPage();
    band(page, kBandGroupHeader, 60, 20, "GroupHeader1", "[Sales.region]");
    memo(page, "Region", 40, 60, {"[Sales.region]"});
    band(page, kBandMasterData, 100, 20, "MasterData1", "frSales");
    memo(page, "Amount", 40, 100, {"[Sales.amount]"});
    band(page, kBandGroupFooter, 140, 100, "GroupFooter1");
    aggregateTexts(page, 140, "[Sales.amount]", "");
    band(page, kBandMasterFooter, 260, 60, "MasterFooter1");
    memo(page, "GrandSum", 400, 260, {"[SUM([Sales.amount], MasterData1)]"});
    memo(page, "GrandCount", 400, 280, {"[COUNT(MasterData1)]"});
    memo(page, "GrandAvg", 400, 300, {"[AVG([Sales.amount], MasterData1)]"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");

    EXPECT_EQ(textsOf("Region"), (std::vector<std::string>{"North", "South", "West"}));
    const std::vector<std::vector<std::string>> expected = {
        {"6", "-8", "9"},    // SUM
        {"1", "-5", "0"},    // MIN: the Null amount counts as 0
        {"3", "-3", "9"},    // MAX
        {"2", "-4", "4.5"},  // AVG
        {"3", "2", "2"},     // COUNT
    };
    EXPECT_EQ(aggregates(), expected);
    // The group footers' resets leave the master footer's figures whole.
    EXPECT_EQ(textsOf("GrandSum"), std::vector<std::string>{"7"});
    EXPECT_EQ(textsOf("GrandCount"), std::vector<std::string>{"7"});
    EXPECT_EQ(textsOf("GrandAvg"), std::vector<std::string>{"1"});

    // Each footer prints below its group's last record.
    const std::vector<PrintedObject> sums = printed(0, "Sum");
    ASSERT_EQ(sums.size(), 3u);
    const std::int32_t group = 20 + 3 * 20 + 100;  // header, three records, footer
    EXPECT_EQ(sums[0].top, kMargin + 20 + 3 * 20);
    EXPECT_EQ(sums[1].top, kMargin + group + 20 + 2 * 20);
    EXPECT_EQ(sums[0].left, 400);
}

// Records of a hidden band: the flag "1" makes them count; AVG divides by every record
// accumulated, hidden ones too.
TEST_F(AggregatesTest, AHiddenRecordCountsOnlyWithTheFlagButAlwaysDividesTheAverage) {
    FR_NEED_DATABASE();
    database()->exec("CREATE TABLE v (id integer, amount integer, loss integer)");
    const int rows[][3] = {{1, 2, -5}, {2, 4, -3}, {3, 9, -7}, {4, 10, -1}};
    for (const auto& row : rows)
        database()->exec("INSERT INTO v VALUES (?, ?, ?)", {row[0], row[1], row[2]});
    table("V", "SELECT id, amount, loss FROM v ORDER BY id");

    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 20, "MasterData1", "frV");
    master.ScriptLines = {"Visible := [V.id] <> 4"};
    memo(page, "Amount", 40, 100, {"[V.amount]"});
    band(page, kBandMasterFooter, 140, 140, "MasterFooter1");
    aggregateTexts(page, 140, "[V.amount], MasterData1", "MasterData1");
    memo(page, "AvgAll", 40, 240, {"[AVG([V.amount], MasterData1, 1)]"});
    memo(page, "CountAll", 40, 260, {"[COUNT(MasterData1, 1)]"});
    memo(page, "MaxLoss", 250, 240, {"[MAX([V.loss], MasterData1)]"});
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");

    EXPECT_EQ(textsOf("Amount"), (std::vector<std::string>{"2", "4", "9"}));
    const std::vector<std::vector<std::string>> expected = {
        {"15"}, {"2"}, {"9"}, {"3.75"}, {"3"},  // the hidden record adds nothing
    };
    EXPECT_EQ(aggregates(), expected);
    EXPECT_EQ(textsOf("AvgAll"), std::vector<std::string>{"6.25"});
    EXPECT_EQ(textsOf("CountAll"), std::vector<std::string>{"4"});
    EXPECT_EQ(textsOf("MaxLoss"), std::vector<std::string>{"-3"});
}

}  // namespace
}  // namespace fr
