/*
 * Gives each test a database of its own: a SQLite file in a temporary folder, or a new schema on a
 * PostgreSQL server named by environment variables. DatabaseTest::SetUp calls
 * TestDatabase::create, which returns an open connection or explains what is missing; the test
 * then fails or is skipped. Statements find the connection by its registered name, and the
 * destructor drops the schema and unregisters the connection.
 */
#include "support/TestDatabases.h"

#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdlib>

namespace fr::test {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The process id separates test binaries that run at the same time, and the counter separates
// names within one process, for example sqlite_4711_1 and then sqlite_4711_2.
QString uniqueName(const char* prefix) {
    static int counter = 0;
    return QString("%1_%2_%3").arg(prefix).arg(getpid()).arg(++counter);
}

// Shared by the working and the broken connection, which therefore differ in the database name
// alone.
void setPostgresOptions(QSqlDatabase& database, const QString& databaseName) {
    database.setHostName(QString::fromStdString(environment("FRPRINT_TEST_PGSQL_HOST")));
    database.setPort(std::atoi(environment("FRPRINT_TEST_PGSQL_PORT").c_str()));
    database.setUserName(QString::fromStdString(environment("FRPRINT_TEST_PGSQL_USER")));
    database.setDatabaseName(databaseName);
}

}  // namespace

bool databasesRequired() {
    return environment("FRPRINT_REQUIRE_DATABASES") == "1";
}

std::string databaseKindName(const ::testing::TestParamInfo<TestDatabaseKind>& info) {
    return info.param == TestDatabaseKind::SQLite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(TestDatabaseKind kind, QString connection)
    : kind_(kind), connection_(std::move(connection)) {}

std::unique_ptr<TestDatabase> TestDatabase::create(TestDatabaseKind kind, std::string& missing) {
    if (kind == TestDatabaseKind::SQLite) {
        if (!QSqlDatabase::isDriverAvailable("QSQLITE")) {
            missing =
                "The Qt SQLite driver (QSQLITE) is missing: install libqt6sql6-sqlite "
                "(scripts/deps.sh).";
            return nullptr;
        }
        // From here on an early return destroys made, whose destructor unregisters the connection.
        // The local QSqlDatabase is declared later and so is gone by then, as removeDatabase
        // requires.
        std::unique_ptr<TestDatabase> made(new TestDatabase(kind, uniqueName("sqlite")));
        made->folder_ = std::make_unique<QTemporaryDir>();
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", made->connection_);
        database.setDatabaseName(made->folder_->filePath("test.db"));
        if (!database.open()) {
            missing = "SQLite cannot open " + database.databaseName().toStdString() + ": " +
                      database.lastError().text().toStdString();
            return nullptr;
        }
        return made;
    }
    if (!QSqlDatabase::isDriverAvailable("QPSQL")) {
        missing =
            "The Qt PostgreSQL driver (QPSQL) is missing: install libqt6sql6-psql "
            "(scripts/deps.sh).";
        return nullptr;
    }
    if (environment("FRPRINT_TEST_PGSQL_HOST").empty()) {
        missing =
            "No test database: FRPRINT_TEST_PGSQL_HOST is not set. Run scripts/test.sh, or "
            "source scripts/test-database.sh and call start_test_database before ctest.";
        return nullptr;
    }
    std::unique_ptr<TestDatabase> made(new TestDatabase(kind, uniqueName("pgsql")));
    QSqlDatabase database = QSqlDatabase::addDatabase("QPSQL", made->connection_);
    setPostgresOptions(database,
                       QString::fromStdString(environment("FRPRINT_TEST_PGSQL_DATABASE")));
    if (!database.open()) {
        missing = "The test database on " + environment("FRPRINT_TEST_PGSQL_HOST") +
                  " cannot be reached: " + database.lastError().text().toStdString() +
                  ". Start it with start_test_database.";
        return nullptr;
    }
    // Stored before the statements run, so that the destructor also drops the schema when CREATE
    // succeeds but SET fails.
    made->schema_ = uniqueName("test");
    QSqlQuery query(database);
    // The search path lets tests name tables without the schema. It belongs to this session, so
    // another connection has to set it for itself.
    if (!query.exec("CREATE SCHEMA " + made->schema_) ||
        !query.exec("SET search_path TO " + made->schema_)) {
        missing = "The test database refuses a schema: " + query.lastError().text().toStdString();
        return nullptr;
    }
    return made;
}

TestDatabase::~TestDatabase() {
    {
        // The false keeps Qt from opening a closed connection. The block ends the handle's life
        // before removeDatabase, which must not run while a handle is in use. The SQLite folder
        // goes later still, with the members, after its file is closed.
        QSqlDatabase database = QSqlDatabase::database(connection_, false);
        if (!schema_.isEmpty() && database.isOpen())
            QSqlQuery(database).exec("DROP SCHEMA " + schema_ + " CASCADE");
        database.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    if (!broken_.isEmpty()) QSqlDatabase::removeDatabase(broken_);
}

void TestDatabase::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // PostgreSQL prepares no schema statements: those run as they stand.
    bool done = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
    // Values are bound by position, in the order of the ? placeholders. After a failed prepare the
    // query is not run, and its error is reported below.
    for (const QVariant& value : values)
        query.addBindValue(value);
    done = done && (values.isEmpty() || query.exec());
    // The failure is recorded but does not stop the test.
    if (!done) ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

QString TestDatabase::sqliteFile() const {
    // The folder exists for SQLite alone; on PostgreSQL the result is a null string.
    return folder_ ? folder_->filePath("test.db") : QString();
}

QString TestDatabase::addBrokenConnection() {
    broken_ = uniqueName("broken");
    if (kind_ == TestDatabaseKind::SQLite) {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", broken_);
        // SQLite creates a missing file but not a missing folder, so opening this path fails. The
        // connection is registered here without being opened.
        database.setDatabaseName(folder_->filePath("no-such-folder/test.db"));
    } else {
        QSqlDatabase database = QSqlDatabase::addDatabase("QPSQL", broken_);
        setPostgresOptions(database, "no_such_database");
    }
    return broken_;
}

void DatabaseTest::SetUp() {
    std::string missing;
    database_ = TestDatabase::create(GetParam(), missing);
    if (!database_) {
        // FAIL and GTEST_SKIP both return from SetUp, and GoogleTest then leaves out the test
        // body, so database() is not reached with a null pointer.
        if (databasesRequired()) FAIL() << missing;
        GTEST_SKIP() << missing;
    }
}

}  // namespace fr::test
