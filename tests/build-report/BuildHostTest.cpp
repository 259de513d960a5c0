// The host inside the test's process, where a test can look at windows: the pages shown in
// the preview window, dialog pages without a display, the command line and the database
// addresses it takes, and the progress line.
#include <QApplication>
#include <QTimer>

#include "BuildHost.h"
#include "BuildOptions.h"
#include "DatabaseAddress.h"
#include "TerminalProgress.h"
#include "build-report/BuildProgramFixture.h"
#include "document/TfrControl.h"
#include "preview/PreviewRegistration.h"
#include "preview/TfrPreviewForm.h"

namespace fr {
namespace {

using build::BuildHost;
using build::BuildOptions;
using build::DatabaseAddress;

// The message of the error that work raises; empty when it raises none.
template <typename Work>
std::string refusal(Work work) {
    try {
        // Only errors derived from Exception become text; one of another kind passes through and
        // fails the test. The tables below search for a reason that is not empty, so input
        // accepted without an error fails their check as well.
        work();
    } catch (const Exception& error) {
        return error.what();
    }
    return {};
}

class BuildHostTest : public test::BuildProgramTest {
protected:
    void SetUp() override {
        RegisterPreview();
        BuildProgramTest::SetUp();
    }

    // Runs the host on options; its messages are kept in messages().
    int runHost(BuildOptions options) {
        // The host writes to a temporary file that the C library removes when it is closed. The
        // rewind has to stand between the host's writing and the reading below: it goes back to
        // the start and is the switch C demands between output and input on one stream.
        std::FILE* stream = std::tmpfile();
        const int status = BuildHost(std::move(options), stream).run();
        std::rewind(stream);
        messages_.clear();
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
            messages_.append(buffer, n);
        std::fclose(stream);
        return status;
    }
    const std::string& messages() const { return messages_; }

private:
    std::string messages_;
};

TEST_F(BuildHostTest, ShowOpensThePagesInThePreviewWindowUntilItIsClosed) {
    TfrPage& page = newPage();
    band(page, kBandMasterData, 36, 600, "MasterData1", "3");
    memo(page, "Line", 36, 40, {"Line [LINE#]"});
    const std::string templateFile = folder.path("three.frf");
    writeTemplate(templateFile);

    // No window reports -1 pages, so a run that shows none fails below. Both results are declared
    // before the timer and outlive it, as its handler writes to them by reference.
    int shownPages = -1;
    QString caption;
    // The host returns only after its window is closed, so the test cannot close it after the
    // call. The timer is started before the run and fires inside the host's event loop every 10
    // ms; its handler reads the window first and then closes it.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<TfrPreviewForm*>(widget);
            // Other top-level widgets give a null pointer here, and a form that is hidden or
            // already closed must not overwrite the results.
            if (!window || !window->isVisible()) continue;
            shownPages = window->pageCount();
            caption = window->windowTitle();
            window->close();
        }
    });
    closer.start();
    BuildOptions options;
    options.templateFile = QString::fromStdString(templateFile);
    options.show = true;
    EXPECT_EQ(runHost(options), 0) << messages();
    // One page per record of the counted data set: each fills most of its page.
    EXPECT_EQ(shownPages, 3);
    EXPECT_EQ(caption, "Preview");
    EXPECT_EQ(messages(), "");
}

TEST_F(BuildHostTest, ADialogPageWithoutADisplayEndsWithAMessageInsteadOfWaiting) {
    test::TestEditControl::Register();
    TfrPage& dialog = test::addPage(report);
    // Type 1 makes this a dialog page, and the edit gives it something to ask. The second page is
    // an ordinary one with a title band, so the refusal comes from the dialog and not from an
    // empty report.
    dialog.Type = 1;
    test::add<test::TestEditControl>(dialog, "Edit1").SetBounds(10, 10, 100, 20);
    TfrPage& page = newPage();
    band(page, kBandReportTitle, 36, 40, "ReportTitle1");
    const std::string templateFile = folder.path("dialog.frf");
    writeTemplate(templateFile);

    BuildOptions options;
    options.templateFile = QString::fromStdString(templateFile);
    options.outputFile = QString::fromStdString(folder.path("dialog.frp"));
    EXPECT_EQ(runHost(options), 1);
    EXPECT_NE(messages().find("dialog.frf: the template asks its questions in dialog windows, "
                              "and there is no display to show them on"),
              std::string::npos)
        << messages();
    // A refused run must leave no output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(folder.path("dialog.frp")));
}

TEST(BuildOptionsTest, TheCommandLineIsReadOrRefusedWithTheReason) {
    // Both ways of giving a value appear: as the next argument, as after -o, and joined with "=",
    // as in --database=db.sqlite.
    const BuildOptions options = build::ParseBuildOptions(
        {"report.frf", "-o", "out.frp", "--database=db.sqlite", "--dataset",
         "Form2.Orders=SELECT * FROM orders WHERE kind = 'a=b'", "--variable", "Year = 2026",
         "--show"});
    EXPECT_EQ(options.templateFile, "report.frf");
    EXPECT_EQ(options.outputFile, "out.frp");
    EXPECT_EQ(options.database, "db.sqlite");
    EXPECT_TRUE(options.show);
    ASSERT_EQ(options.dataSets.size(), 1u);
    // Split at the first "=": the query keeps its own.
    EXPECT_EQ(options.dataSets[0].path, "Form2.Orders");
    EXPECT_EQ(options.dataSets[0].sql, "SELECT * FROM orders WHERE kind = 'a=b'");
    ASSERT_EQ(options.variables.size(), 1u);
    EXPECT_EQ(options.variables[0].name, "Year");
    // "Year = 2026" is split into "Year " and " 2026": the name is trimmed, the expression keeps
    // its space.
    EXPECT_EQ(options.variables[0].expression, " 2026");

    // A template alone is refused, since neither an output file nor --show tells what to do with
    // it. The data set names fail for an empty part (A..B), for a fourth part (A.B.C.D) and for a
    // repetition, where A and a count as the same name.
    const std::vector<std::pair<QStringList, std::string>> refused = {
        {{}, "no template named"},
        {{"report.frf"}, "nothing to do"},
        {{"a.frf", "b.frf", "--show"}, "one template at a time"},
        {{"report.frf", "-o"}, "-o needs a value"},
        {{"report.frf", "--show", "--dataset", "Orders"}, "--dataset needs NAME=VALUE"},
        {{"report.frf", "--show", "--database", "x", "--dataset", "A.B.C.D=SELECT 1"},
         "NAME, FORM.NAME or FORM.MODULE.NAME"},
        {{"report.frf", "--show", "--database", "x", "--dataset", "A..B=SELECT 1"},
         "NAME, FORM.NAME or FORM.MODULE.NAME"},
        {{"report.frf", "--show", "--database", "x", "--dataset", "A=SELECT 1", "--dataset",
          "a=SELECT 2"},
         "--dataset a is given twice"},
        {{"report.frf", "--show", "--variable", "Year="}, "--variable Year has no value"},
        {{"report.frf", "--show", "--colour"}, "unknown option --colour"},
    };
    for (const auto& [arguments, reason] : refused) {
        // C++17 does not let a lambda capture a structured binding, hence the plain reference.
        const QStringList& given = arguments;
        const std::string message = refusal([&] { build::ParseBuildOptions(given); });
        EXPECT_NE(message.find(reason), std::string::npos)
            << arguments.join(' ').toStdString() << ": " << message;
    }
}

TEST(DatabaseAddressTest, FilesAreSQLiteAndURLsNameTheirDriverAndServer) {
    struct Case {
        QString text;
        QString driver, database, host;
        int port;
        QString user, options;
    };
    // A plain path and a sqlite URL give the same read-only address. In the server URLs the path
    // loses its leading slash to become the database name, and -1 stands for a port not given.
    // Query items named host and port fill those fields, with %20 decoded to a space; sslmode and
    // connect_timeout are joined with ";" as connect options.
    const std::vector<Case> cases = {
        {"/data/shop.db", "QSQLITE", "/data/shop.db", "", -1, "", "QSQLITE_OPEN_READONLY"},
        {"sqlite:///data/shop.db", "QSQLITE", "/data/shop.db", "", -1, "", "QSQLITE_OPEN_READONLY"},
        {"postgresql://reporter@db.example.org:5433/shop", "QPSQL", "shop", "db.example.org", 5433,
         "reporter", ""},
        {"postgres://db.example.org/shop?sslmode=require&connect_timeout=5", "QPSQL", "shop",
         "db.example.org", -1, "", "sslmode=require;connect_timeout=5"},
        {"postgresql://reporter@/shop?host=/tmp/pg%20socket&port=5432", "QPSQL", "shop",
         "/tmp/pg socket", 5432, "reporter", ""},
        {"mysql://reporter@localhost/shop", "QMYSQL", "shop", "localhost", -1, "reporter", ""},
        {"odbc:///ShopDsn", "QODBC", "ShopDsn", "", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const DatabaseAddress address = build::ParseDatabaseAddress(c.text);
        EXPECT_EQ(address.driver, c.driver);
        EXPECT_EQ(address.databaseName, c.database);
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.user, c.user);
        EXPECT_EQ(address.connectOptions, c.options);
    }

    // The value a%3Bb decodes to a;b. As ";" separates the connect options, it would fall apart
    // into two, so it is refused.
    const std::vector<std::pair<QString, std::string>> refused = {
        {"postgresql://reporter:Secret1@db/shop", "holds a password"},
        {"postgresql://reporter@db/shop?password=Secret1", "holds a password"},
        {"oracle://db/shop", "names no known driver (\"oracle\")"},
        {"postgresql://db", "names no database"},
        {"postgresql://db/shop?port=abc", "no port number"},
        {"postgresql://db/shop?options=a%3Bb", "holds a \";\""},
    };
    for (const auto& [text, reason] : refused) {
        const QString& given = text;
        const std::string message = refusal([&] { build::ParseDatabaseAddress(given); });
        EXPECT_NE(message.find(reason), std::string::npos) << text.toStdString() << ": " << message;
        // The message may say what is wrong with the address but must not repeat the password.
        EXPECT_EQ(message.find("Secret1"), std::string::npos) << message;
    }
}

TEST(TerminalProgressTest, TheLineCountsPagesAndRecordsAndFillsTheBarInTheFinalPass) {
    using build::BuildProgress;
    using build::TerminalProgress;
    // In the counting pass the line has neither a total nor a bar.
    EXPECT_EQ(TerminalProgress::line(BuildProgress{true, 3, 0, 120}, 80),
              "Counting pages: page 3, 120 records read");
    // The bar has 24 places: page 3 of 12 fills 24 * 3 / 12 = 6 of them. A single record is
    // written in the singular.
    EXPECT_EQ(TerminalProgress::line(BuildProgress{false, 3, 12, 1}, 80),
              "Building [######..................] page 3 of 12, 1 record read");
    EXPECT_EQ(TerminalProgress::line(BuildProgress{false, 12, 12, 5}, 80),
              "Building [########################] page 12 of 12, 5 records read");
    // With a total of 0 the bar and the "of" part are left out.
    EXPECT_EQ(TerminalProgress::line(BuildProgress{false, 7, 0, 0}, 80),
              "Building page 7, 0 records read");
    // A narrow terminal cuts the line instead of wrapping it.
    EXPECT_EQ(TerminalProgress::line(BuildProgress{false, 7, 0, 0}, 13), "Building page");
}

}  // namespace
}  // namespace fr
