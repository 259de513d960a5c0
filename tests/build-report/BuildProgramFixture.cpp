/*
 * Starts frprint-build as a child process in a fixed environment and passes data between it and
 * the test's report through files. A test fills report, saves it with writeTemplate, gives that
 * file and databaseArgument to runBuild, and then loads the result with readPrepared into the same
 * report. tableName supplies the table names for the queries of that run.
 */
#include "build-report/BuildProgramFixture.h"

#include <QProcess>
#include <QUrl>
#include <QUrlQuery>
#include <cstdlib>

#include "platform/FileStream.h"

namespace fr::test {

BuildRun BuildProgramTest::runBuild(const QStringList& arguments, const QProcessEnvironment& extra,
                                    int timeoutMs) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    environment.insert("FRPRINT_CODEPAGE", "1252");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Inserted last, so that a caller's variable overrides one set above.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(FRPRINT_BUILD_PROGRAM, arguments);
    BuildRun run;
    if (!process.waitForStarted()) {
        run.errors = "frprint-build did not start: " + process.errorString().toStdString();
        return run;
    }
    run.finished = process.waitForFinished(timeoutMs);
    if (!run.finished) {
        process.kill();
        // The second wait lets the killed process end, so that its exit status is final before it
        // is read.
        process.waitForFinished();
    }
    // A killed or crashed process has no exit code of its own; -1 stands for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput().toStdString();
    run.errors = process.readAllStandardError().toStdString();
    return run;
}

void BuildProgramTest::writeTemplate(const std::string& fileName) {
    MemoryStream stream;
    report.SaveTemplate(stream);
    FileStream file(fileName, FileStream::Mode::Create);
    file.write(stream.view().data(), stream.view().size());
    file.flush();
}

void BuildProgramTest::readPrepared(const std::string& fileName) {
    report.ReadPreparedFile(fileName);
}

QString BuildProgramTest::databaseArgument(const TestDatabase& db) {
    if (db.kind() == TestDatabaseKind::SQLite) return db.sqliteFile();
    QUrl url;
    url.setScheme("postgresql");
    url.setUserName(QString::fromLocal8Bit(std::getenv("FRPRINT_TEST_PGSQL_USER")));
    // The empty host keeps the "//user@" part of the URL, while the real host, which may be a
    // socket folder, travels in the query.
    url.setHost("");
    url.setPath("/" + QString::fromLocal8Bit(std::getenv("FRPRINT_TEST_PGSQL_DATABASE")));
    QUrlQuery query;
    query.addQueryItem("host", QString::fromLocal8Bit(std::getenv("FRPRINT_TEST_PGSQL_HOST")));
    query.addQueryItem("port", QString::fromLocal8Bit(std::getenv("FRPRINT_TEST_PGSQL_PORT")));
    url.setQuery(query);
    return url.toString();
}

QString BuildProgramTest::tableName(const TestDatabase& db, const QString& table) {
    return db.kind() == TestDatabaseKind::SQLite ? table : db.schema() + "." + table;
}

}  // namespace fr::test
