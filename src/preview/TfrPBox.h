#pragma once
// The page box: the surface of the preview window on which its pages appear. It paints the
// grey desk, a framed white sheet with a one-pixel shadow for each page in view and the
// page's content (drawn by the prepared-page store), and releases the content objects of
// pages that have left the view, so only pages in view hold live objects. With the mouse it
// passes clicks and mouse-over to the report's object events, drags the view, makes the
// pressed page current, opens the zoom menu on the right button and edits a page on a
// double click. Its window owns it and lays out the pages it paints.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace fr {

class Canvas;
class TfrPreviewForm;

class TfrPBox : public QWidget {
    Q_OBJECT

public:
    // Grey (128, 128, 128), in window's ScrollBox1.
    TfrPBox(TfrPreviewForm& window, QWidget* parent);

    // 1 while a left press that hit no object is held: the mouse then drags the view.
    std::uint8_t Dragging = 0;
    // Set by a double click, so the press delivered with it is ignored.
    std::uint8_t SkipNextPress = 0;
    // Last mouse position of a drag, in box pixels.
    std::int32_t DragX = 0;
    std::int32_t DragY = 0;
    // 1-based number of the page under the last left press; 0 when it lay on no page.
    std::int32_t PressedPageNo = 0;
    TfrPreviewForm* Window;  // the owner

    // Pages above a box's top by more than this, or below its bottom, are out of view:
    // 2,000 pixels, or the box's height when it is taller.
    static constexpr int kViewLimit = 2000;

    // Box pixels; Shift as Qt gives it.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();

    // Frees the cached page objects of all pages (the window's view reset) and forgets
    // which pages failed to draw, so their errors are shown again.
    void ReleaseAllPages();
    // The window's store changed hands: what the box knew of its pages is forgotten.
    void ForgetPages();
    // The pages the last painting found in view, in page order.
    const std::vector<int>& pagesInView() const { return holding_; }
    // Paints the whole box at once, then draws over it with over on the same canvas (box
    // pixels). Nothing remembers what over drew: the next painting of that area covers it.
    void PaintThen(const std::function<void(Canvas&)>& over);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Paint();
    // Also pages that a hit test unpacked: pages that may hold a cached page object.
    void keep(int index);

    // Pages that may hold a cached page object or have their visible flag set; every
    // other page has neither, so a painting need not look at them.
    std::vector<int> holding_;
    // Pages whose drawing raised and whose error was shown: they are drawn as far as they
    // can be, and their errors are not shown again until the view is reset.
    std::set<int> failed_;
    // Drawn over the painting while PaintThen runs.
    const std::function<void(Canvas&)>* over_ = nullptr;
};

}  // namespace fr
