#pragma once
// The progress window as the report library uses it. The window itself belongs to the
// preview, which registers it in ProgressWindow; with none registered, long work shows no
// progress. Texts are bytes of the ANSI code page.

#include <string>

namespace fr {

class ReportProgressWindow {
public:
    virtual ~ReportProgressWindow() = default;

    // The caption the progress texts begin with, such as "Printing page:".
    virtual std::string BaseCaption() const = 0;
    // Shows a progress text.
    virtual void SetLabel1(const std::string& text) = 0;
};

// Not owned here; none until the preview registers its window.
inline ReportProgressWindow* ProgressWindow = nullptr;

}  // namespace fr
