#include "preview/TfrPBox.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>

#include "document/TfrReport.h"
#include "platform/Rounding.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"
#include "platform/ui/ErrorMessage.h"
#include "preview/PageLayout.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPreviewForm.h"

namespace fr {
namespace {

const Color kDeskGrey = rgbColor(128, 128, 128);

Rect shifted(const TfrView::Rect& rect, std::int32_t dx, std::int32_t dy) {
    return rect.toCanvasRect().translated(dx, dy);
}

// A box pixel in layout coordinates (before scrolling), held within the 32-bit range.
Point unscrolled(const TfrPreviewForm& window, int x, int y) {
    return {saturate32(std::int64_t{x} - window.OffsetX),
            saturate32(std::int64_t{y} - window.OffsetY)};
}

// The point of a page in its report units, from a point in layout coordinates.
Point pageUnits(const TfrPreparedPage& page, Point p, double zoom) {
    const TfrView::Rect& rect = page.PageRect;
    return {roundHalfEven(static_cast<double>(std::int64_t{p.x} - rect.Left) / zoom),
            roundHalfEven(static_cast<double>(std::int64_t{p.y} - rect.Top) / zoom)};
}

// Releases a page's cached page object: drawn with its visible flag clear, the page only
// lets its objects go.
void release(TfrEMFPages& pages, int index, Canvas& canvas) {
    pages.PreparedPageAt(index).Visible = 0;
    pages.DrawPage(index, canvas, Rect{});
}

}  // namespace

TfrPBox::TfrPBox(TfrPreviewForm& window, QWidget* parent) : QWidget(parent), Window(&window) {
    setObjectName(QStringLiteral("PageBox"));
    setProperty("tag", 207);
    // Painting covers every pixel, so nothing need be erased before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(kDeskGrey));
    setPalette(colours);
}

void TfrPBox::keep(int index) {
    if (std::find(holding_.begin(), holding_.end(), index) == holding_.end())
        holding_.push_back(index);
}

void TfrPBox::ForgetPages() {
    failed_.clear();
    holding_.clear();
}

void TfrPBox::ReleaseAllPages() {
    ForgetPages();
    if (!Window->holdsPages()) return;
    TfrEMFPages& pages = *Window->HeldPages;
    RecordingCanvas none;
    for (int i = 0; i < pages.PageCount(); ++i)
        release(pages, i, none);
}

void TfrPBox::paintEvent(QPaintEvent*) {
    guarded(this, [this] { Paint(); });
}

void TfrPBox::Paint() {
    if (!Window->PaintEnabled) return;
    QPainter painter(this);
    PainterCanvas canvas(painter);
    const Rect client{0, 0, width(), height()};
    if (!Window->holdsPages()) {
        canvas.fillRect(client, Brush{BrushStyle::Solid, kColorBtnFace});
        return;
    }
    TfrEMFPages& pages = *Window->HeldPages;
    const std::int32_t dx = Window->OffsetX;
    const std::int32_t dy = Window->OffsetY;
    const std::int32_t limit = std::max(kViewLimit, height());

    const Region saved = canvas.clipRegion().value_or(Region(client));
    std::vector<int> visible;
    const auto [first, last] = PagesBetween(pages, -std::int64_t{dy}, std::int64_t{limit} - dy);
    // Pages past the end have gone with a change of the store.
    std::erase_if(holding_, [&](int i) { return i >= pages.PageCount(); });
    for (int i = first; i < last; ++i) {
        const Rect r = shifted(pages.PreparedPageAt(i).PageRect, dx, dy);
        if (r.top > limit || r.bottom < 0 || !canvas.rectVisible(r)) continue;
        visible.push_back(i);
        // The background fill leaves the page interiors alone.
        canvas.excludeClipRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    }
    for (int i : holding_) {
        if (!std::binary_search(visible.begin(), visible.end(), i))
            pages.PreparedPageAt(i).Visible = 0;
    }
    for (int i : visible)
        pages.PreparedPageAt(i).Visible = 1;

    canvas.fillRect(client, Brush{BrushStyle::Solid, kDeskGrey});
    canvas.setPen(Pen{PenStyle::Solid, 1, kBlack});
    canvas.setBrush(Brush{BrushStyle::Solid, kWhite});
    canvas.selectClipRegion(saved);
    for (int i : visible) {
        const Rect r = shifted(pages.PreparedPageAt(i).PageRect, dx, dy);
        canvas.rectangle(r);
        // One pixel outside the bottom and right edges.
        const std::array<Point, 3> shadow{Point{r.left + 1, r.bottom}, Point{r.right, r.bottom},
                                          Point{r.right, r.top + 1}};
        canvas.polyline(shadow);
    }

    // A damaged page still shows what could be read of it; its error is shown once.
    std::exception_ptr error;
    const auto attempt = [&](int i, auto&& draw) {
        try {
            draw();
        } catch (...) {
            if (!error && failed_.insert(i).second) error = std::current_exception();
        }
    };
    for (int i : visible) {
        const TfrPreparedPage& page = pages.PreparedPageAt(i);
        const Rect paper = shifted(page.PageRect, dx, dy);
        const Rect target = PageContentRect(page, paper, Window->Zoom);
        attempt(i, [&] { pages.DrawPage(i, canvas, target); });
    }
    for (int i : holding_) {
        if (!pages.PreparedPageAt(i).Visible) attempt(i, [&] { release(pages, i, canvas); });
    }
    holding_ = std::move(visible);
    if (over_) (*over_)(canvas);
    // A message box cannot open inside a paint event; it comes once the event is done.
    if (error) {
        QTimer::singleShot(0, this, [this, error] {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& shown) {
                ShowException(shown, this);
            }
        });
    }
}

void TfrPBox::PaintThen(const std::function<void(Canvas&)>& over) {
    over_ = &over;
    repaint();
    over_ = nullptr;
}

void TfrPBox::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (!Window->holdsPages()) return;
    if (SkipNextPress) {
        SkipNextPress = 0;
        return;
    }
    TfrEMFPages& pages = *Window->HeldPages;
    const Point p = unscrolled(*Window, x, y);
    if (button == Qt::LeftButton) {
        PressedPageNo = 0;
        const int i = PageContaining(pages, p);
        if (i >= 0) {
            PressedPageNo = i + 1;
            const Point units = pageUnits(pages.PreparedPageAt(i), p, Window->Zoom);
            Qt::CursorShape shape = cursor().shape();
            keep(i);
            // The report's OnObjectClick ran: no drag, no page change.
            if (pages.HitTest(i, units, true, shape)) return;
        }
        Dragging = 1;
        DragX = x;
        DragY = y;
        if (PressedPageNo != 0) Window->PageNo = PressedPageNo;
        Window->UpdatePageLabel();
    } else if (button == Qt::RightButton) {
        const QPoint global = mapToGlobal(QPoint(x, y));
        auto* panel = qobject_cast<TfrPreview*>(Window->PreviewPanel->parentWidget());
        if (panel && panel->PopupMenu) {
            panel->PopupMenu->popup(global);
        } else {
            Window->ProcMenu->popup(global);
        }
    }
}

void TfrPBox::MouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (!Window->holdsPages()) return;
    if (Dragging) {
        TfrPreviewForm::ScrollBarBy(*Window->HScrollBar, -(std::int64_t{x} - DragX));
        TfrPreviewForm::ScrollBarBy(*Window->VScrollBar, -(std::int64_t{y} - DragY));
        DragX = x;
        DragY = y;
        return;
    }
    if (!Window->ShownReport || !Window->ShownReport->OnMouseOverObject) return;
    TfrEMFPages& pages = *Window->HeldPages;
    const Point p = unscrolled(*Window, x, y);
    const int i = PageContaining(pages, p);
    // Over a gap the cursor stays as it was last set.
    if (i < 0) return;
    const Point units = pageUnits(pages.PreparedPageAt(i), p, Window->Zoom);
    Qt::CursorShape shape = Qt::ArrowCursor;
    keep(i);
    setCursor(pages.HitTest(i, units, false, shape) ? shape : Qt::ArrowCursor);
}

void TfrPBox::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    Dragging = 0;
}

void TfrPBox::DblClick() {
    Dragging = 0;
    SkipNextPress = 1;
    if (Window->holdsPages() && PressedPageNo != 0) {
        Window->PageNo = PressedPageNo;
        if (Window->N5->isVisible()) Window->EditBtnClick();
    }
}

void TfrPBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    guarded(this, [&] { MouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
}

void TfrPBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    guarded(this, [&] { MouseMove(event->modifiers(), at.x(), at.y()); });
}

void TfrPBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    guarded(this, [&] { MouseUp(event->button(), event->modifiers(), at.x(), at.y()); });
}

// A double click arrives as the double-click event followed by the press that came with
// it; that press is the one skipped.
void TfrPBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) guarded(this, [this] { DblClick(); });
    mousePressEvent(event);
}

}  // namespace fr
