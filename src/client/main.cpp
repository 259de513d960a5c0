// frprint: opens the prepared report file the command line names and shows its pages.
#include "client/TForm1.h"
#include "platform/ui/Application.h"
#include "preview/ReportLibraryUnits.h"

int main(int argc, char** argv) {
    fr::Application application(argc, argv);
    fr::ReportLibraryUnits units;
    int result = 0;
    {
        fr::TForm1 mainWindow(fr::TForm1::commandLineParameters());
        mainWindow.show();
        result = fr::Application::exec();
    }
    return result;
}
