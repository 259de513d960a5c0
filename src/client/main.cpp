// frprint: opens the prepared report file the command line names and shows its pages.
#include <memory>

#include "client/TForm1.h"
#include "document/TfrGlobals.h"
#include "document/TfrPrinter.h"
#include "platform/ui/Application.h"
#include "preview/PreviewRegistration.h"

namespace {

// The report library's units: the printer object first, then the library's start-up
// objects (with the preview's windows registered for them); they end in reverse order,
// while the application object still exists.
class ReportLibraryUnits {
public:
    ReportLibraryUnits() {
        fr::StartReportPrinter();
        fr::RegisterPreview();
        fr::TfrGlobals::startUnit();
    }
    ~ReportLibraryUnits() {
        fr::TfrGlobals::endUnit();
        fr::EndReportPrinter();
    }
    ReportLibraryUnits(const ReportLibraryUnits&) = delete;
    ReportLibraryUnits& operator=(const ReportLibraryUnits&) = delete;
};

}  // namespace

int main(int argc, char** argv) {
    fr::Application application(argc, argv);
    ReportLibraryUnits units;
    int result = 0;
    {
        fr::TForm1 mainWindow(fr::TForm1::commandLineParameters());
        mainWindow.show();
        result = fr::Application::exec();
    }
    return result;
}
