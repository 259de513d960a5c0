#include "preview/PreviewRegistration.h"

#include <memory>

#include "document/ReportProgressWindow.h"
#include "preview/TfrProgressForm.h"

namespace fr {

void RegisterPreview() {
    MakeProgressWindow = []() -> std::unique_ptr<ReportProgressWindow> {
        return std::make_unique<TfrProgressForm>();
    };
}

}  // namespace fr
