#include "preview/PreviewRegistration.h"

#include <memory>

#include "document/ReportPreviewWindows.h"
#include "document/ReportProgressWindow.h"
#include "preview/PreviewWindows.h"
#include "preview/TfrProgressForm.h"

namespace fr {

void RegisterPreview() {
    // Holds nothing of its own: one for the whole run.
    static PreviewWindowsOfReports windows;
    PreviewWindows = &windows;
    MakeProgressWindow = []() -> std::unique_ptr<ReportProgressWindow> {
        return std::make_unique<TfrProgressForm>();
    };
}

}  // namespace fr
