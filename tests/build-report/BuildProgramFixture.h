#pragma once
// frprint-build run as a user runs it: a template made in the test with the project's own
// template writer, the program started as a process on it, and the prepared file it wrote
// read back with the project's reader, object by object (ReportBuildTest::printed).

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

#include "building/ReportBuildFixture.h"
#include "support/TempFolder.h"

namespace fr::test {

struct BuildRun {
    bool finished = false;  // ended by itself before the time allowed
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

class BuildProgramTest : public ReportBuildTest {
protected:
    // Runs frprint-build with the arguments in the C locale, with code page 1252 and no
    // display (extra holds further variables); it is killed after timeoutMs.
    static BuildRun runBuild(const QStringList& arguments,
                             const QProcessEnvironment& extra = QProcessEnvironment(),
                             int timeoutMs = 120000);

    // Writes the template pages made so far into a template file.
    void writeTemplate(const std::string& fileName);
    // Replaces the prepared pages by those of the file (then printed() reads them).
    void readPrepared(const std::string& fileName);

    // The --database argument that reaches db from another process: its SQLite file, or a
    // URL of the test server (the tables lie in db's schema on PostgreSQL).
    static QString databaseArgument(const TestDatabase& db);
    // A table name of db as another connection names it.
    static QString tableName(const TestDatabase& db, const QString& table);

    TempFolder folder;
};

}  // namespace fr::test
