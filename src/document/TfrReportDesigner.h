#pragma once
// What report objects need of a report designer, the window in which a template page is
// edited: the page it shows, whose selected objects its popup menus act on, and the two
// notifications around every change made from them. No designer exists here: DesignerType
// stays empty and ActiveDesigner none, so every operation that needs one does nothing.

#include <functional>
#include <memory>

namespace fr {

class TfrPage;
class TfrView;

class TfrReportDesigner {
public:
    virtual ~TfrReportDesigner() = default;

    // Called before and after every change a popup item makes to the objects of Page.
    virtual void BeforeChange() = 0;
    virtual void AfterChange() = 0;

    // Shows the window modally; returns when it is closed.
    virtual void ShowModal() {}
    // The user changed the page being designed.
    virtual bool Modified() const { return false; }

    // The page being designed (not owned); none while there is none.
    TfrPage* Page = nullptr;
};

// Makes the designer window that EditPageInDesigner shows; never set here.
using DesignerFactory = std::function<std::unique_ptr<TfrReportDesigner>()>;
inline DesignerFactory DesignerType;
// The open designer (not owned), or none.
inline TfrReportDesigner* ActiveDesigner = nullptr;
// Band captions are drawn as tabs outside their bands.
inline bool BandCaptionTabs = true;

// The page ActiveDesigner shows; none without a designer.
inline TfrPage* DesignerPage() {
    return ActiveDesigner ? ActiveDesigner->Page : nullptr;
}

// Whether object is one of the objects of the designer's page. Menu items check it before
// they touch the object they were made for, which may be gone by the time they are clicked.
bool OnDesignerPage(const TfrView* object);

}  // namespace fr
