/*
 * Drives a report build as one straight sequence in which a failing step throws, and run() turns
 * the exception into a message and status 1. The template is read and checked first, then the
 * database, the data sets and the variables are set up, and only then does the report run. During
 * the run the report calls back with its page number, and the callback adds the record count of
 * the data sets for the terminal. Pages are written or shown only after the checks that follow the
 * run.
 */
#include "BuildHost.h"

#include <QFile>
#include <QSqlDatabase>
#include <exception>
#include <optional>

#include "DatabaseAddress.h"
#include "ReportDataSets.h"
#include "TerminalProgress.h"
#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/TfrControl.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/ui/ErrorMessage.h"
#include "platform/ui/StandardDialogs.h"

namespace fr::build {
namespace {

std::string local(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// The library's texts end lines with carriage returns; the terminal wants line feeds.
std::string lines(std::string_view utf8) {
    return messageText(utf8).toStdString();
}

// A dialog page that would open its window while the report is built.
bool asksInAWindow(const TfrReport& report) {
    for (const auto& page : report.Pages->PageList) {
        // Only visible pages of Type 1 are searched, and one without a TfrControl does not count,
        // so such a template still builds without a display.
        if (page->Type != 1 || !page->Visible) continue;
        for (const auto& object : page->ObjectList) {
            if (dynamic_cast<const TfrControl*>(object.get())) return true;
        }
    }
    return false;
}

void readTemplate(TfrReport& report, const QString& fileName) {
    FileStream file(local(fileName), FileStream::Mode::Read);
    const std::string message = report.ReadTemplate(file);
    // ReadTemplate hands its failure back as text; throwing it here lets run() report it like the
    // other errors.
    if (!message.empty()) throw Exception(fileName.toStdString() + ": " + lines(message));
    if (report.Pages->PageCount() == 0)
        throw Exception(fileName.toStdString() + ": the template holds no pages");
}

// Removes the build's database connection when the run ends, after its data sets.
class Connection {
public:
    void open(const QString& text) {
        OpenDatabase(ParseDatabaseAddress(text), BuildHost::kConnectionName);
        // Set only once OpenDatabase has returned: when that throws, it has already removed the
        // connection itself, and the destructor must not do so again.
        open_ = true;
    }
    ~Connection() {
        if (open_) QSqlDatabase::removeDatabase(BuildHost::kConnectionName);
    }

private:
    bool open_ = false;
};

}  // namespace

void BuildHost::say(const std::string& utf8) const {
    std::fprintf(messages_, "frprint-build: %s\n", utf8.c_str());
    std::fflush(messages_);
}

int BuildHost::run() {
    try {
        return build();
    } catch (const std::exception& failure) {
        say(failure.what());
        return 1;
    }
}

int BuildHost::build() {
    const CodePage& codePage = CodePage::ansi();
    // Declared before the data sets and the report, so it is destroyed after both; Qt wants no
    // query left on a connection that is removed.
    Connection connection;
    ReportDataSets data("Form1");
    TfrReport report(&data.form());
    report.Name = "Report1";

    readTemplate(report, options_.templateFile);
    if (asksInAWindow(report) && !DialogsHaveDisplay())
        throw Exception(options_.templateFile.toStdString() +
                        ": the template asks its questions in dialog windows, and there is "
                        "no display to show them on; run frprint-build on a desktop");

    // The connection must be open before the loop below, because add() opens each query on it at
    // once.
    if (options_.database) connection.open(*options_.database);
    for (const DataSetOption& dataSet : options_.dataSets)
        data.add(dataSet.path, dataSet.sql, kConnectionName);
    for (const VariableOption& variable : options_.variables) {
        report.Dictionary->VariableList.set(codePage.fromUnicode(variable.name),
                                            Variant(codePage.fromUnicode(variable.expression)));
    }

    // The terminal shows the progress; the progress window stays closed.
    TerminalProgress progress(messages_);
    report.ShowProgress = false;
    report.OnProgress = [&](std::int32_t page) {
        const bool counting = report.FinalPass == 0;
        // The total is passed on only in the final pass of a double-pass report; while counting,
        // or with a single pass, the callback gives 0 instead.
        const bool finalOfTwo = !counting && report.SavedDoublePass != 0;
        progress.update({counting, page, finalOfTwo ? TotalPageCount : 0, data.recordsRead()});
    };
    const bool finished = report.BuildReport();
    progress.finish();
    report.OnProgress = nullptr;
    // Asked before the finished flag, so a recorded error is reported with its own text even if
    // BuildReport also returned false.
    if (ErrorRecorded)
        throw Exception("the build stopped with an error:\n" + lines(codePage.toUtf8(ErrorText)));
    if (!finished) throw Exception("the build was cancelled in a dialog window");

    if (options_.outputFile) report.WritePreparedFile(local(*options_.outputFile));
    if (options_.show) {
        // An empty report is no failure: the user gets a message and the status stays 0.
        if (report.EMFPages->PageCount() == 0) {
            say("the report has no pages to show");
        } else {
            report.ShowPreview();
        }
    }
    // Reached only on success; after an exception the destructor of data closes the queries.
    data.close();
    return 0;
}

}  // namespace fr::build
