// What frprint-build does when it cannot build: every kind of failure ends the program with a
// non-zero status and the database's, the reader's or the build's own text on standard
// error, and an output file from before stays as it was.
#include <functional>

#include "build-report/BuildProgramFixture.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

using test::BuildRun;

// Adds a ready-made template to the build fixture, so that a case need only spell out what makes
// it fail.
class BuildErrorsTest : public test::BuildProgramTest {
protected:
    // A template of one page whose title prints the text.
    std::string titleTemplate(const std::string& text) {
        // The page joins whatever the report already holds, so a case can add pages of its own
        // before calling this.
        TfrPage& page = newPage();
        band(page, kBandReportTitle, 36, 40, "ReportTitle1");
        memo(page, "Title", 36, 40, {text});
        const std::string fileName = folder.path("title.frf");
        writeTemplate(fileName);
        return fileName;
    }
};

// One row of the table: how to provoke a failure and what the program must then answer.
struct ErrorCase {
    const char* name;
    // The arguments after the template and -o OUT.
    std::function<QStringList(QString& templateFile)> arguments;
    // 1 in every case but the last, where the options do not go together and the usage text is
    // printed with status 2.
    int exitCode;
    std::vector<std::string> said;  // in the message
    std::string secret = {};        // never in it
};

// Runs the program once per case, always with an output file already in place, and checks status,
// messages and the files left behind. All cases share one fixture, so the loop resets what an
// earlier case could have left in the report.
TEST_F(BuildErrorsTest, EachFailureEndsWithItsTextAndKeepsTheOldOutput) {
    const std::vector<ErrorCase> cases = {
        {"a template that cannot be read",
         [this](QString& templateFile) {
             // This file is never written; the path alone is passed on.
             templateFile = QString::fromStdString(folder.path("missing.frf"));
             return QStringList{};
         },
         1,
         {"Cannot open file", "missing.frf", "No such file or directory"}},
        {"a template of a later version",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(folder.path("later.frf"));
             // The length is given because the literal contains zero bytes; without it the string
             // would end after the first byte.
             test::putFile(templateFile.toStdString(), std::string("\x19\x00\x00", 3));
             return QStringList{};
         },
         1,
         {"later.frf: Unsupported template format"}},
        {"a dialog page with window controls of a class the program does not have",
         [this](QString& templateFile) {
             // Registered in the test's own process, which can then save the control; the program
             // started by runBuild does not know the class. The dialog page must be added before
             // titleTemplate writes the file.
             test::TestEditControl::Register();
             TfrPage& dialog = test::addPage(report);
             dialog.Type = 1;
             test::add<test::TestEditControl>(dialog, "Edit1");
             templateFile = QString::fromStdString(titleTemplate("Title"));
             return QStringList{};
         },
         1,
         {"title.frf: Report contains the following non-plugged components:\n"
          "TfrTestEditControl\n"}},
        {"a database file that does not exist",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(titleTemplate("Title"));
             // The query needs no table, which leaves the missing file as the only obstacle.
             return QStringList{"--database", QString::fromStdString(folder.path("no.db")),
                                "--dataset", "Items=SELECT 1"};
         },
         1,
         {"Cannot open database", "no.db", "there is no such file"}},
        {"a database server that cannot be reached",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(titleTemplate("Title"));
             // libpq takes a host that begins with a slash as a socket directory, so this fails
             // locally without any network. The default port, 5432, appears in the socket's name
             // in the expected text.
             return QStringList{"--database", "postgresql://nobody@/reports?host=" +
                                                  QString::fromStdString(folder.path("no-server"))};
         },
         1,
         // Ours, then libpq's own words about the socket it tried.
         {"Cannot open QPSQL database \"reports\" as nobody on ", "no-server/.s.PGSQL.5432"}},
        {"a query the database refuses",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(titleTemplate("Title"));
             // The database opens and has a table, so the failure comes from the query, which
             // names a different one.
             database()->exec("CREATE TABLE items (id integer)");
             return QStringList{"--database", database()->sqliteFile(), "--dataset",
                                "Items=SELECT id FROM nosuch"};
         },
         1,
         {"Data set \"Items\"", "no such table: nosuch"}},
        {"a calculation error recorded by the build",
         [this](QString& templateFile) {
             // The template itself loads; the bracketed expression fails when the title is
             // calculated. The object named in the expected message is the memo that titleTemplate
             // creates.
             templateFile = QString::fromStdString(titleTemplate("[1 div 0]"));
             return QStringList{};
         },
         1,
         {"the build stopped with an error:\nAn error occured during calculating\n[1 div 0]\n\n"
          "Report: Report1\nObject: Title\n\nDivision by zero"}},
        {"a password on the command line",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(titleTemplate("Title"));
             return QStringList{"--database", "postgresql://reporter:s3cret-W0rd@/reports"};
         },
         1,
         {"holds a password", "PGPASSWORD"},
         "s3cret-W0rd"},
        {"a password in the environment, and a server that cannot be reached",
         [this](QString& templateFile) {
             // The URL carries a user but no password. The one in the environment must not show up
             // in the connection error.
             templateFile = QString::fromStdString(titleTemplate("Title"));
             return QStringList{"--database", "postgresql://reporter@/reports?host=" +
                                                  QString::fromStdString(folder.path("no-server"))};
         },
         1,
         {"Cannot open QPSQL database"},
         "env-S3cret"},
        {"the preview window without a display",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(titleTemplate("Title"));
             return QStringList{"--show"};
         },
         1,
         {"--show needs a display"}},
        {"data sets without a database",
         [this](QString& templateFile) {
             templateFile = QString::fromStdString(titleTemplate("Title"));
             return QStringList{"--dataset", "Items=SELECT 1"};
         },
         2,
         {"data sets need a database (--database)", "usage: frprint-build TEMPLATE"}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the dialog page of an earlier case would be saved into the templates of the
        // later ones, which would then fail for the wrong reason.
        report.Pages->ClearPages();
        QString templateFile;
        // Must run before the command line is put together, as it also sets templateFile.
        const QStringList extra = c.arguments(templateFile);
        // A fatal assertion inside a helper leaves only that helper, so the test has to stop
        // itself here.
        if (HasFatalFailure()) return;
        const std::string output = folder.path("old.frp");
        // Written afresh for each case, so the comparison after the run does not depend on the
        // case before.
        test::putFile(output, "the pages of an earlier build");
        QProcessEnvironment environment;
        // Set for every run. It has to stay equal to the secret of the environment case, or that
        // check would pass without testing anything.
        environment.insert("FRPRINT_DATABASE_PASSWORD", "env-S3cret");
        const BuildRun run = runBuild(
            QStringList{templateFile, "-o", QString::fromStdString(output)} + extra, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        for (const std::string& text : c.said)
            EXPECT_NE(run.errors.find(text), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("frprint-build: "), std::string::npos) << run.errors;
        // Both streams are searched, since a secret in ordinary output would be as bad as one in
        // the message.
        if (!c.secret.empty()) {
            EXPECT_EQ(run.errors.find(c.secret), std::string::npos) << run.errors;
            EXPECT_EQ(run.output.find(c.secret), std::string::npos) << run.output;
        }
        EXPECT_EQ(test::fileText(output), "the pages of an earlier build");
        // Also catches an empty no.db, which SQLite creates by default when it opens a missing
        // file.
        for (const std::string& entry : folder.entries()) {
            EXPECT_TRUE(entry == "old.frp" || entry.ends_with(".frf"))
                << entry << ": no half-written file is left";
        }
    }
}

}  // namespace
}  // namespace fr
