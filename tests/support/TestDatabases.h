#pragma once
// The databases the data tests run on: SQLite in a file of a fresh folder, and the private
// PostgreSQL server that scripts/test-database.sh starts, each test in a schema of its own.
// A test that needs one and cannot get it fails where the databases are required
// (FRPRINT_REQUIRE_DATABASES=1, as scripts/test.sh sets it) and is skipped with the reason
// elsewhere; it never passes without it.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <string>

namespace fr::test {

enum class TestDatabaseKind { SQLite, PostgreSQL };

bool databasesRequired();

class TestDatabase {
public:
    // A fresh database on a Qt SQL connection of its own; none, with the reason in missing.
    static std::unique_ptr<TestDatabase> create(TestDatabaseKind kind, std::string& missing);
    // Drops what the test made and removes the connection: the data sets on it must be
    // closed (or gone) by then.
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    TestDatabaseKind kind() const { return kind_; }
    const QString& connectionName() const { return connection_; }
    // The first text on SQLite, the second on PostgreSQL.
    QString pick(const QString& sqlite, const QString& postgres) const {
        return kind_ == TestDatabaseKind::SQLite ? sqlite : postgres;
    }
    // Runs a statement with values bound to its ? placeholders; a failure fails the test.
    void exec(const QString& sql, const QVariantList& values = {});
    // A further connection of the same kind that cannot connect; removed with the database.
    QString addBrokenConnection();
    // What another process needs to reach the same data: the SQLite file, or on PostgreSQL
    // the schema the test's tables are in (the server is the environment's, see above).
    QString sqliteFile() const;
    const QString& schema() const { return schema_; }

private:
    TestDatabase(TestDatabaseKind kind, QString connection);

    TestDatabaseKind kind_;
    QString connection_;
    QString schema_;                         // PostgreSQL
    std::unique_ptr<QTemporaryDir> folder_;  // SQLite
    QString broken_;
};

// Tests over each database: SetUp makes the database or ends the test (failed where the
// databases are required, skipped elsewhere).
class DatabaseTest : public ::testing::TestWithParam<TestDatabaseKind> {
protected:
    void SetUp() override;
    void TearDown() override { database_.reset(); }
    TestDatabase& database() { return *database_; }

private:
    std::unique_ptr<TestDatabase> database_;
};

std::string databaseKindName(const ::testing::TestParamInfo<TestDatabaseKind>& info);

}  // namespace fr::test

#define FR_INSTANTIATE_DATABASE_TESTS(suite)                                              \
    INSTANTIATE_TEST_SUITE_P(Databases, suite,                                            \
                             ::testing::Values(::fr::test::TestDatabaseKind::SQLite,      \
                                               ::fr::test::TestDatabaseKind::PostgreSQL), \
                             ::fr::test::databaseKindName)
