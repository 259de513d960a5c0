// Reading 1,000,000 records of five columns (integer, text, float, date, memo) from SQLite:
// through a report data set and FieldValue, as a build reads its fields, against the same
// scrollable query read with QSqlQuery alone (and, for scale, forward only). Goal: at most
// 1.5 times the scrollable QSqlQuery.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BenchFolder.h"
#include "building/DataAccess.h"
#include "platform/CodePage.h"
#include "platform/data/DataSet.h"
#include "platform/data/TfrDBDataSet.h"

namespace {

using namespace fr;

// Compares two ways of walking one SQLite table. makeDatabase opens a named connection and fills
// the table; both benchmarks then refer to that connection by name, run the same query, read all
// five columns of each record and hand their count to countRecords. main therefore makes the table
// before the benchmarks run and drops the connection before it deletes the folder.
constexpr int kRecords = 1000000;
const QString kConnection = "bench";
// The loops read columns by index 0 to 4, so the list must keep five columns. The id column has no
// index, so both sides also pay for SQLite's sort.
const QString kQuery = "SELECT id, name, amount, day, notes FROM records ORDER BY id";

// The table, once per run, in the benchmark's folder.
void makeDatabase() {
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", kConnection);
    database.setDatabaseName(QString::fromStdString(bench::folder() + "/records.db"));
    QSqlQuery query(database);
    // The chain stops at the first step that fails. Row 400, for example, gets amount 100, day
    // 2024-02-05 (400 % 365 = 35 days on) and warehouse 12. The remainder signs survive arg
    // because a space follows them.
    const bool made =
        database.open() &&
        query.exec(
            "CREATE TABLE records (id integer, name varchar(40), amount double, "
            "day date, notes memo)") &&
        query.exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO records SELECT i, 'Customer ' || i, "
                           "i * 0.25, date('2024-01-01', '+' || (i % 365) || ' days'), "
                           "'Delivered to the warehouse ' || (i % 97) FROM n")
                       .arg(kRecords));
    if (!made) {
        std::fprintf(stderr, "cannot make the database: %s\n",
                     query.lastError().text().toUtf8().constData());
        std::exit(1);
    }
}

// The count passed in is that of the last iteration, as each pass starts again from zero.
void countRecords(benchmark::State& state, std::int64_t records) {
    if (records != kRecords) state.SkipWithError("not every record was read");
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void QSqlQueryAlone(benchmark::State& state) {
    const bool forwardOnly = state.range(0) != 0;
    std::int64_t records = 0;
    for (auto _ : state) {
        QSqlQuery query(QSqlDatabase::database(kConnection));
        // Qt wants this set before the query is executed.
        query.setForwardOnly(forwardOnly);
        query.exec(kQuery);
        records = 0;
        while (query.next()) {
            for (int i = 0; i < 5; ++i)
                benchmark::DoNotOptimize(query.value(i));
            ++records;
        }
    }
    countRecords(state, records);
}

void ReportDataSet(benchmark::State& state) {
    std::int64_t records = 0;
    for (auto _ : state) {
        // Declared before the report data set that points to it, so it is destroyed after it.
        DataSet data;
        data.setConnectionName(kConnection);
        data.setSql(kQuery);
        TfrDBDataSet report;
        report.DataSet = &data;
        report.Initialize();
        // The field pointers are fetched once per pass, which keeps the look-up out of the record
        // loop.
        std::array<Field*, 5> fields{};
        for (int i = 0; i < 5; ++i)
            fields[static_cast<std::size_t>(i)] = &data.field(i);
        records = 0;
        for (report.First(); !report.Eof(); report.Next()) {
            for (Field* field : fields)
                benchmark::DoNotOptimize(FieldValue(*field));
            ++records;
        }
        report.Finish();
    }
    countRecords(state, records);
}

BENCHMARK(QSqlQueryAlone)
    ->ArgName("forwardOnly")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(ReportDataSet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    fr::CodePage::setAnsi(1252);
    makeDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The queries and database handles were locals that are gone by now, as Qt requires before a
    // connection is removed.
    QSqlDatabase::removeDatabase(kConnection);
    std::filesystem::remove_all(fr::bench::folder());
    return 0;
}
