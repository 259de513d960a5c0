// Report data sets: counted and host-fed user data sets, and database data sets over the
// platform data set, with their ranges, RecNo and the record that stays current at the end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/data/TfrUserDataset.h"
#include "support/TestDatabases.h"
#include "support/VariantAssertions.h"

namespace fr {
namespace {

// RecNo at every record from the first, and RecNo once Eof.
std::vector<int> recordNumbers(TfrDataset& data) {
    std::vector<int> numbers;
    // The numbers are taken before each Next, so a range of three records gives 0, 1, 2 here.
    for (data.First(); !data.Eof(); data.Next())
        numbers.push_back(data.RecNo());
    // The number after the loop equals the count of records passed. An empty range skips the loop
    // and leaves just this one entry.
    numbers.push_back(data.RecNo());
    return numbers;
}

TEST(UserDatasetTest, ACountedDataSetHasItsCountOfRecords) {
    TfrUserDataset counted;
    counted.RangeEnd = reCount;
    counted.RangeEndCount = 3;
    EXPECT_EQ(recordNumbers(counted), std::vector<int>({0, 1, 2, 3}));
    counted.Next();
    EXPECT_EQ(counted.RecNo(), 3) << "nothing moves once Eof";
    // Prior from the end clears Eof and steps RecNo from 3 to 2. Of the three further calls below,
    // two reach 0 and the last changes nothing, because RecNo does not go below the first record.
    counted.Prior();
    EXPECT_FALSE(counted.Eof());
    EXPECT_EQ(counted.RecNo(), 2);
    counted.Prior();
    counted.Prior();
    counted.Prior();
    EXPECT_EQ(counted.RecNo(), 0);

    // With a count of zero, Eof already holds after First, so the loop in recordNumbers adds
    // nothing and the single 0 is the number read after it.
    counted.RangeEndCount = 0;
    EXPECT_EQ(recordNumbers(counted), std::vector<int>({0}));
}

TEST(UserDatasetTest, WithoutAnEndTestARangeToTheLastRecordIsEmptyAndACurrentOneHasOne) {
    TfrUserDataset endless;
    EXPECT_EQ(recordNumbers(endless), std::vector<int>({0}));
    // A range that ends at the current record needs no OnCheckEOF: record 0 is delivered, and the
    // next step ends the range at RecNo 1.
    endless.RangeEnd = reCurrent;
    EXPECT_EQ(recordNumbers(endless), std::vector<int>({0, 1}));
}

TEST(UserDatasetTest, TheHostFeedsRecordsThroughTheEvents) {
    const std::vector<const char*> names = {"Ann", "Bob", "Cy"};
    // Starts outside the names, so the loop below reads valid entries only if First has called
    // OnFirst.
    int at = -1;
    std::vector<std::string> seen;
    TfrUserDataset fed;
    fed.OnFirst = [&](TfrUserDataset&) { at = 0; };
    fed.OnNext = [&](TfrUserDataset&) { ++at; };
    fed.OnPrior = [&](TfrUserDataset&) { --at; };
    // The host's end test turns true at 3, one past the last name, so the loop body never indexes
    // the vector out of range.
    fed.OnCheckEOF = [&](TfrUserDataset&, bool& eof) {
        eof = at >= static_cast<int>(names.size());
    };
    for (fed.First(); !fed.Eof(); fed.Next())
        seen.emplace_back(names[static_cast<std::size_t>(at)]);
    EXPECT_EQ(seen, std::vector<std::string>({"Ann", "Bob", "Cy"}));
    EXPECT_EQ(fed.RecNo(), 3);
    fed.Prior();  // the host's record moved past the end, so it moves back
    EXPECT_EQ(at, 2);

    // The count and the host's end test both apply and the earlier one wins: a count of 2 stops
    // before the host's third record, while a count of 10 still stops at 3.
    fed.RangeEnd = reCount;
    fed.RangeEndCount = 2;
    EXPECT_EQ(recordNumbers(fed), std::vector<int>({0, 1, 2}));
    fed.RangeEndCount = 10;
    EXPECT_EQ(recordNumbers(fed), std::vector<int>({0, 1, 2, 3})) << "the host ends it early";
}

// Sets up a table of four rows, a platform data set that selects them in order and a report data
// set over it. Since items is declared before report, it is destroyed after it, so the report's
// pointer stays valid for the report's whole life.
class DBDataSetTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        database().exec("CREATE TABLE items (n integer)");
        for (int n : {10, 20, 30, 40})
            database().exec("INSERT INTO items VALUES (?)", {n});
        items.Name = "Items";
        items.setConnectionName(database().connectionName());
        items.setSql("SELECT n FROM items ORDER BY n");
        report.DataSet = &items;
    }
    void TearDown() override {
        // The query is closed before the base class tears down its own part.
        items.close();
        test::DatabaseTest::TearDown();
    }
    // The value of n at every record of the range.
    std::vector<int> values() {
        // Reads through items and not through report, so it also shows that moving the report
        // moves the platform data set. Afterwards items stays on the last record of the range.
        std::vector<int> found;
        for (report.First(); !report.Eof(); report.Next())
            found.push_back(items.fieldByName("n").value().toInt());
        return found;
    }
    int current() { return items.fieldByName("n").value().toInt(); }

    DataSet items;
    TfrDBDataSet report;
};

TEST_P(DBDataSetTest, RunsOverThePlatformDataSetsRecordsWithinItsRange) {
    report.Initialize();
    EXPECT_EQ(values(), std::vector<int>({10, 20, 30, 40}));
    EXPECT_EQ(report.RecNo(), 4);
    EXPECT_EQ(current(), 40) << "the last record stays current";
    // At Eof RecNo is 4 while items still stands on the fourth row. The first Prior therefore only
    // lowers RecNo to 3, and the second one moves items to 30.
    report.Prior();
    EXPECT_EQ(report.RecNo(), 3);
    EXPECT_EQ(current(), 40) << "leaving the end is no move";
    report.Prior();
    EXPECT_EQ(current(), 30);
    report.Next();
    report.Next();
    EXPECT_TRUE(report.Eof());
    EXPECT_EQ(current(), 40);

    // The range ends by count while items has rows left, and items must not run ahead: it stays on
    // 20, the second record.
    report.RangeEnd = reCount;
    report.RangeEndCount = 2;
    EXPECT_EQ(values(), std::vector<int>({10, 20}));
    EXPECT_EQ(report.RecNo(), 2);
    EXPECT_EQ(current(), 20);

    // Ranges from and to the record current when it is initialised.
    items.moveTo(1);
    // Initialize has to follow moveTo, because the record current at this moment, 20, is the one
    // that rbCurrent and reCurrent refer to below.
    report.Initialize();
    report.RangeBegin = rbCurrent;
    report.RangeEnd = reLast;
    EXPECT_EQ(values(), std::vector<int>({20, 30, 40}));
    EXPECT_EQ(values(), std::vector<int>({20, 30, 40})) << "First goes back to where it began";
    // The passes above left items on 40, yet the range ends at 20: the end is the record kept from
    // Initialize, not the one items stands on now.
    report.RangeBegin = rbFirst;
    report.RangeEnd = reCurrent;
    EXPECT_EQ(values(), std::vector<int>({10, 20}));
}

TEST_P(DBDataSetTest, ClosesOnlyWhatItOpened) {
    report.Initialize();
    EXPECT_TRUE(items.isActive());
    report.Finish();
    EXPECT_FALSE(items.isActive());

    // Here items is already open when Initialize runs, so Close must leave it open. In the first
    // half Initialize opened it, and Finish closed it again.
    items.open();
    report.Initialize();
    report.Close();
    EXPECT_TRUE(items.isActive()) << "the host opened it";
}

TEST_P(DBDataSetTest, FollowsItsDataSourceAndOutlivesThePlatformDataSet) {
    DataSet others;
    others.setConnectionName(database().connectionName());
    others.setSql("SELECT n FROM items WHERE n > 25 ORDER BY n");
    DataSource source;
    source.DataSet = &others;
    // The fixture has already set DataSet to items, so this also shows that a DataSource takes
    // precedence over DataSet.
    report.DataSource = &source;
    EXPECT_EQ(report.GetDataSet(), &others);
    report.Initialize();
    report.First();
    EXPECT_VARIANT_EQ(others.fieldByName("n").value(), Variant(30));
    report.Finish();

    auto gone = std::make_unique<DataSet>();
    // The source is cleared first, since it would otherwise still decide what GetDataSet returns.
    report.DataSource = nullptr;
    report.DataSet = gone.get();
    gone.reset();
    EXPECT_EQ(report.GetDataSet(), nullptr);
    // With its data set destroyed, the report must still accept Initialize and First, and it
    // behaves as an empty range.
    report.Initialize();
    report.First();
    EXPECT_TRUE(report.Eof());
}

FR_INSTANTIATE_DATABASE_TESTS(DBDataSetTest);

}  // namespace
}  // namespace fr
