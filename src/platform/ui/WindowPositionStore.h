#pragma once
// Where a window was: its left, top, width, height and maximized state, kept under
// HKEY_CURRENT_USER\Software\ReportLib in the section "Form\" followed by the window's
// class name (values "XPosition", "YPosition", "Width", "Height", "Maximized").
// Positions are the window frame's; sizes are the client area's, as QWidget has them.

#include <QRect>
#include <string>
#include <string_view>

class QWidget;

namespace fr {

class WindowPositionStore {
public:
    explicit WindowPositionStore(std::string keyPath = "Software\\ReportLib");

    // A maximized window keeps the bounds it has when it is made normal again.
    // Raises RegistryError naming the file when the values cannot be written.
    void save(const QWidget& window, std::string_view formClass) const;

    // "Maximized" (default true) false makes the window normal; a maximized window stays
    // so. The bounds are read with the window's own as defaults and then moved and cut so
    // that the window lies wholly on a screen: stored values of a screen that is gone, or
    // damaged ones, never put it out of sight.
    void restore(QWidget& window, std::string_view formClass) const;

    // The bounds moved and cut to lie within the available area of the screen they
    // overlap most (else the primary one); a width or height below 1 takes current's.
    static QRect placedOnScreen(long long x, long long y, long long width, long long height,
                                const QRect& current);

private:
    std::string section(std::string_view formClass) const;

    std::string keyPath_;
};

}  // namespace fr
