// Editing a prepared page in the report designer: the page's objects become the template's
// only page while the designer shows them, and the template comes back afterwards.
#include <QApplication>

#include "document/CurrentState.h"
#include "document/TfrLocale.h"
#include "document/TfrPage.h"
#include "document/TfrPages.h"
#include "document/TfrReport.h"
#include "document/TfrReportDesigner.h"
#include "platform/MemoryStream.h"
#include "platform/ui/StandardDialogs.h"

namespace fr {
namespace {

constexpr std::int32_t kSaveChangesId = 55306;
constexpr std::int32_t kConfirmCaptionId = 55006;

// The hourglass while the page is made ready.
class WaitCursor {
public:
    WaitCursor() : active_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { end(); }
    void end() {
        if (active_) QApplication::restoreOverrideCursor();
        active_ = false;
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_;
};

}  // namespace

void TfrReport::EditPageInDesigner(std::int32_t index) {
    if (!DesignerType) return;
    TfrPreparedPage& record = EMFPages->PreparedPageAt(index);
    WaitCursor waiting;
    const std::unique_ptr<TfrReportDesigner> designer = DesignerType();
    if (!designer) return;
    TfrReportDesigner* const previous = ActiveDesigner;
    if (previous) previous->Page = nullptr;
    MemoryStream saved;
    SaveTemplate(saved);
    // Whatever happens, the page goes back to its prepared page, the template comes back
    // and the designer before this one is the active one again.
    struct Back {
        TfrReport& report;
        TfrPreparedPage& record;
        MemoryStream& saved;
        TfrReportDesigner* previous;
        bool lent = false;
        void returnPage() {
            std::vector<std::unique_ptr<TfrPage>>& pages = report.Pages->PageList;
            if (lent && !pages.empty()) {
                record.CachedPage = std::move(pages.front());
                pages.erase(pages.begin());
            }
            lent = false;
        }
        ~Back() {
            returnPage();
            report.Pages->PageList.clear();
            saved.setPosition(0);
            try {
                report.LoadTemplate(saved);
            } catch (...) {
                // The error that ended the edit goes on.
            }
            ActiveDesigner = previous;
            if (previous)
                previous->Page = report.Pages->PageCount() > 0 ? &report.Pages->PageAt(0) : nullptr;
        }
    } back{*this, record, saved, previous};

    ActiveDesigner = designer.get();
    Pages->ClearPages();
    EMFPages->UnpackPage(index);
    Pages->PageList.push_back(std::move(record.CachedPage));
    back.lent = true;
    designer->Page = Pages->PageList.front().get();
    CurrentReport = this;
    waiting.end();

    designer->ShowModal();
    const bool modified = designer->Modified();
    back.returnPage();
    if (modified &&
        MessageBox(ResourceString(kSaveChangesId) + "?", ResourceString(kConfirmCaptionId),
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        EMFPages->PackPage(index);
}

}  // namespace fr
