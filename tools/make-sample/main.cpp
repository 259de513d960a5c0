// make-sample FILE: writes the bundled sample report, then reads it back and parses every
// object of every page, so a build whose writer and reader disagree fails here.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "SampleReport.h"
#include "document/PageStreamEntry.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "platform/Exception.h"
#include "platform/printing/NoPrintSystem.h"
#include "platform/printing/PlatformPrinter.h"

namespace {

// Must equal the number of pages fillSampleReport appends, or the check fails.
constexpr int kSamplePages = 4;

void checkSample(const std::string& fileName) {
    fr::TfrReport report;
    report.ReadPreparedFile(fileName);
    // Checked before the loop, which indexes pages up to this count.
    if (report.EMFPages->PageCount() != kSamplePages)
        throw fr::Exception("the sample reads back with another page count");
    for (int i = 0; i < kSamplePages; ++i) {
        fr::MemoryStream& stream = report.EMFPages->PreparedPageAt(i).PageStream;
        // Reading starts at the version, which precedes the entries; each entry then begins where
        // the previous one ended, until the stream is used up.
        stream.setPosition(0);
        fr::ReadPageStreamVersion(stream);
        int objects = 0;
        for (; stream.position() < stream.size(); ++objects)
            fr::ReadObjectEntry(stream);
        if (objects == 0) throw fr::Exception("a sample page reads back empty");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample FILE\n");
        return 2;
    }
    // A build has no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    // The printer is installed before the report library's start-up calls, and the two shutdown
    // calls at the end run in reverse order of their starts.
    fr::installPrinter(
        std::make_unique<fr::PlatformPrinter>(std::make_unique<fr::NoPrintSystem>()));
    fr::StartReportPrinter();
    fr::TfrGlobals::startUnit();
    int result = 0;
    // The report lives inside this block, so it is destroyed before the shutdown calls below, even
    // when an exception ends the work early. A failure in writing or checking gives exit code 1;
    // wrong usage gives 2.
    try {
        fr::TfrReport report;
        fr::sample::fillSampleReport(report);
        report.WritePreparedFile(argv[1]);
        checkSample(argv[1]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "make-sample: %s: %s\n", argv[1], failure.what());
        result = 1;
    }
    fr::TfrGlobals::endUnit();
    fr::EndReportPrinter();
    return result;
}
