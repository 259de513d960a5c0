#pragma once
// The progress window as the report library uses it: long work (printing, building) runs
// inside its modal loop and reports progress into its first line. The window belongs to the
// preview, which registers MakeProgressWindow before the start-up objects are made; they then
// make the one window, ProgressWindow, and free it at the end. With none registered, long
// work runs without a window. Texts are bytes of the ANSI code page.

#include <functional>
#include <memory>
#include <string>

namespace fr {

class TfrReport;

// The modal results the work and the window agree on.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class ReportProgressWindow {
public:
    virtual ~ReportProgressWindow() = default;

    // The work, called inside the modal loop with the window; it ends the loop by setting
    // the modal result.
    using Work = std::function<void(ReportProgressWindow& sender)>;

    virtual void SetCaption(const std::string& text) = 0;
    // The text the progress line begins with, such as "Printing page:".
    virtual std::string BaseCaption() const = 0;
    virtual void SetBaseCaption(const std::string& text) = 0;
    // Shows a progress text in the first line, and a text of the work in the second.
    virtual void SetLabel1(const std::string& text) = 0;
    virtual void SetLabel2(const std::string& text) = 0;
    // Kept for one RunModal only, so the window never calls into work that is gone.
    virtual void SetWorkHandler(Work work) = 0;
    // Shows the window modally, runs the work inside its loop and returns the modal result
    // it closed with. Cancel sets report's terminate flag; the window closes once the work
    // returns. Work that raises closes the window, and RunModal raises that error again
    // (once: the window shows nothing of it).
    virtual int RunModal(TfrReport& report) = 0;
    // Ends the modal loop with result once the work has returned (at once when idle).
    virtual void SetModalResult(int result) = 0;
    // The user cancelled the last RunModal (Cancel, Escape or closing the window), as
    // against work that stopped on its own.
    virtual bool CancelPressed() const { return false; }
};

// Not owned here; none until the start-up objects make it.
inline ReportProgressWindow* ProgressWindow = nullptr;

// Set by the preview at start-up: makes the progress window (the QApplication must exist).
inline std::unique_ptr<ReportProgressWindow> (*MakeProgressWindow)() = nullptr;

}  // namespace fr
