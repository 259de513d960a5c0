/*
 * Keeps a window's bounds and maximized state in the registry and brings them back onto a screen
 * that exists now. save and restore each open the key afresh and share the section name, so both
 * must be given the same formClass. restore passes what it reads through placedOnScreen before
 * touching the window. Coordinates are handled in 64 bits on the way, because stored values may be
 * any integer.
 */
#include "platform/ui/WindowPositionStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "platform/registry/RegistryIniFile.h"

namespace fr {
namespace {

// The shared area in pixels, 0 when the two lie apart. Right and bottom are taken as start plus
// size because QRect's own right() is one pixel less. A window at x 1900, 100 wide, shares 20
// columns with a screen 1920 wide at 0.
long long overlap(const QRect& screen, long long x, long long y, long long width,
                  long long height) {
    long long left = std::max<long long>(x, screen.left());
    long long right = std::min<long long>(x + width, screen.left() + screen.width());
    long long top = std::max<long long>(y, screen.top());
    long long bottom = std::min<long long>(y + height, screen.top() + screen.height());
    return std::max(0LL, right - left) * std::max(0LL, bottom - top);
}

// std::clamp needs low <= high, so a high below low is raised to low, which then is the result.
int clamped(long long value, long long low, long long high) {
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

}  // namespace

WindowPositionStore::WindowPositionStore(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::string WindowPositionStore::section(std::string_view formClass) const {
    return "Form\\" + std::string(formClass);
}

QRect WindowPositionStore::placedOnScreen(long long x, long long y, long long width,
                                          long long height, const QRect& current) {
    if (width < 1) width = current.width();
    if (height < 1) height = current.height();
    // The primary screen stands unless some screen shares more than 0 pixels; on a tie the earlier
    // screen in the list wins.
    const QScreen* chosen = QGuiApplication::primaryScreen();
    long long best = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        long long shared = overlap(screen->availableGeometry(), x, y, width, height);
        if (shared > best) {
            best = shared;
            chosen = screen;
        }
    }
    if (chosen == nullptr) return current;
    QRect area = chosen->availableGeometry();
    if (area.isEmpty()) return current;
    // The size is cut first because the furthest allowed left and top depend on it. On a 1920 by
    // 1040 area at 0,0 a stored 800 by 600 window at 3000,100 goes to left 1920 - 800 = 1120, top
    // 100.
    int w = clamped(width, 1, area.width());
    int h = clamped(height, 1, area.height());
    int left = clamped(x, area.left(), static_cast<long long>(area.left()) + area.width() - w);
    int top = clamped(y, area.top(), static_cast<long long>(area.top()) + area.height() - h);
    return {left, top, w, h};
}

void WindowPositionStore::save(const QWidget& window, std::string_view formClass) const {
    QRect bounds(window.pos(), window.size());
    bool maximized = window.isMaximized();
    if (maximized && window.normalGeometry().isValid()) {
        // normalGeometry is the client area; the stored position is the frame's.
        QPoint frame = window.geometry().topLeft() - window.pos();
        // With a frame offset of 8,31 a normal client area at 108,131 is stored as position
        // 100,100, which is what move expects in restore.
        bounds = window.normalGeometry().translated(-frame);
    }
    RegistryIniFile ini(keyPath_);
    std::string name = section(formClass);
    ini.writeInteger(name, "XPosition", bounds.x());
    ini.writeInteger(name, "YPosition", bounds.y());
    ini.writeInteger(name, "Width", bounds.width());
    ini.writeInteger(name, "Height", bounds.height());
    ini.writeBool(name, "Maximized", maximized);
}

void WindowPositionStore::restore(QWidget& window, std::string_view formClass) const {
    RegistryIniFile ini(keyPath_);
    std::string name = section(formClass);
    // A stored true does not maximize a normal window; it merely lets one that is maximized
    // already stay so.
    bool stayMaximized = ini.readBool(name, "Maximized", true) && window.isMaximized();
    QRect current(window.pos(), window.size());
    int width = ini.readInteger(name, "Width", current.width());
    int height = ini.readInteger(name, "Height", current.height());
    int y = ini.readInteger(name, "YPosition", current.y());
    int x = ini.readInteger(name, "XPosition", current.x());
    QRect placed = placedOnScreen(x, y, width, height, current);
    placed.setSize(placed.size().boundedTo(window.maximumSize()).expandedTo(window.minimumSize()));
    // Bounds set on a maximized window would make it normal: set them first.
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    window.move(placed.topLeft());
    window.resize(placed.size());
    // Maximizing last leaves the bounds just set as those the window returns to when made normal.
    if (stayMaximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace fr
