#include "preview/PreviewSearch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "document/TfrEMFPages.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/gdi/RecordingCanvas.h"
#include "preview/PageLayout.h"
#include "preview/TfrPBox.h"
#include "preview/TfrPreviewForm.h"
#include "preview/TfrPreviewSearchForm.h"

namespace fr {
namespace {

// The page box paints nothing while the search changes pages, and may again on every way
// out (unless the window went meanwhile).
class PaintPause {
public:
    explicit PaintPause(TfrPreviewForm& window) : window_(&window) { window.PaintEnabled = 0; }
    ~PaintPause() {
        if (window_) window_->PaintEnabled = 1;
    }
    PaintPause(const PaintPause&) = delete;
    PaintPause& operator=(const PaintPause&) = delete;

private:
    QPointer<TfrPreviewForm> window_;
};

// Drawn with its visible flag clear, a page only lets its objects go.
void release(TfrEMFPages& pages, int index) {
    pages.PreparedPageAt(index).Visible = 0;
    RecordingCanvas none;
    pages.DrawPage(index, none, Rect{});
}

}  // namespace

void PreviewSearch::FindBtnClick() {
    if (!window_.ShownReport || !window_.holdsPages()) return;
    QString text;
    bool caseSensitive = false;
    bool fromFirstPage = true;
    {
        const QPointer<TfrPreviewForm> alive(&window_);
        TfrPreviewSearchForm form;
        const bool accepted = form.exec() == QDialog::Accepted;
        // The window, its report or its pages may have gone while the dialog was open.
        if (!alive || !accepted || !window_.ShownReport || !window_.holdsPages()) return;
        text = form.Edit1->text();
        caseSensitive = form.CB1->isChecked();
        fromFirstPage = form.RB1->isChecked();
    }
    SearchCaseSensitive = caseSensitive ? 1 : 0;
    SearchText = SearchPattern(text, caseSensitive, CodePage::ansi()).text();
    if (fromFirstPage) {
        SearchPage = 0;
        SearchResume = 0;
    } else if (window_.PageNo - 1 != SearchPage) {
        SearchPage = window_.PageNo - 1;
        SearchResume = 0;
    }
    reported_.clear();
    FindNextText();
}

void PreviewSearch::FindNextKey() {
    if (SearchText.isEmpty()) return;
    if (window_.PageNo - 1 != SearchPage) {
        SearchPage = window_.PageNo - 1;
        SearchResume = 0;
    }
    FindNextText();
}

void PreviewSearch::FindNextText() {
    if (!window_.holdsPages()) return;
    const PaintPause pause(window_);
    SearchFound = 0;
    TfrEMFPages& pages = *window_.HeldPages;
    pattern_.emplace(SearchText, SearchCaseSensitive != 0, CodePage::ansi());
    std::exception_ptr damage;
    // Nothing to find: as if every page had been scanned.
    if (pattern_->empty() && SearchPage < pages.PageCount()) {
        SearchPage = pages.PageCount();
        SearchResume = 0;
    }
    while (SearchPage < pages.PageCount()) {
        RecordingCanvas metafile;
        drawPage(SearchPage, metafile, damage);
        const std::int32_t reached = ScanPageText(metafile);
        if (SearchFound) {
            if (!ShowHit(reached)) {
                // The window and this search are gone.
                if (damage) std::rethrow_exception(damage);
                return;
            }
            break;
        }
        release(pages, SearchPage);
        SearchResume = 0;
        ++SearchPage;
    }
    pattern_.reset();
    if (damage) std::rethrow_exception(damage);
}

void PreviewSearch::drawPage(int index, RecordingCanvas& metafile, std::exception_ptr& damage) {
    TfrEMFPages& pages = *window_.HeldPages;
    TfrPreparedPage& page = pages.PreparedPageAt(index);
    using M = TfrPageMetrics;
    const Rect paper{0, 0, page.Metrics[M::PaperWidthUnits], page.Metrics[M::PaperHeightUnits]};
    // Where the page box draws the objects too, so the hit's rectangle is where they show.
    const Rect target = PageContentRect(page, paper, 1.0);
    page.Visible = 1;
    // A damaged page stream raises once and keeps the objects read before the damage, so the
    // second drawing searches those; an object that fails at every drawing leaves the
    // records drawn before it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            pages.DrawPage(index, metafile, target);
            return;
        } catch (const std::exception&) {
            if (!damage && reported_.insert(index).second) damage = std::current_exception();
            if (attempt == 0) metafile.clear();
        }
    }
}

std::int32_t PreviewSearch::ScanPageText(const RecordingCanvas& metafile) {
    std::int32_t index = 0;
    for (const CanvasRecord& record : metafile.records()) {
        const int goOn = ScanTextRecord(record, index);
        ++index;
        if (!goOn) break;
    }
    return index;
}

int PreviewSearch::ScanTextRecord(const CanvasRecord& record, std::int32_t index) {
    const auto* text = std::get_if<record::Text>(&record);
    if (!text || index < SearchResume || !pattern_ || !pattern_->foundIn(*text)) return 1;
    HitRect = text->bounds;
    SearchFound = 1;
    return 0;
}

bool PreviewSearch::ShowHit(std::int32_t reached) {
    TfrPreviewForm& window = window_;
    TfrEMFPages* const pages = window.HeldPages.get();
    const int hitPage = SearchPage;
    const double zoom = window.Zoom;
    const auto scaled = [zoom](std::int64_t units) {
        return roundHalfEven(static_cast<double>(units) * zoom);
    };
    const std::int32_t hx = scaled(HitRect.left);
    const std::int32_t hy = scaled(HitRect.top);
    const std::int32_t w = scaled(std::int64_t{HitRect.right} - HitRect.left);
    const std::int32_t h = scaled(std::int64_t{HitRect.bottom} - HitRect.top);

    window.PageNo = hitPage + 1;
    window.UpdatePageLabel();
    const TfrView::Rect page = pages->PreparedPageAt(hitPage).PageRect;
    const std::int64_t boxWidth = window.PageBox->width();
    const std::int64_t boxHeight = window.PageBox->height();
    // The page's top 10 pixels below the view's top, or the hit's bottom at the box's bottom
    // when it lies lower.
    const std::int64_t top = std::int64_t{hy} + 10 > boxHeight - h
                                 ? std::int64_t{page.Top} + hy + h - boxHeight
                                 : std::int64_t{page.Top} - 10;
    window.VScrollBar->setValue(saturate32(top));
    // Likewise across: the hit's right edge at the box's right edge when it lies beyond.
    const std::int64_t left = std::int64_t{page.Left} + hx > boxWidth - w
                                  ? std::int64_t{page.Left} + hx + w - boxWidth
                                  : std::int64_t{page.Left} - 10;
    window.HScrollBar->setValue(saturate32(left));
    SearchResume = reached;
    // Scrolling makes the first page across the view's top current; the hit's page stays
    // current, so F3 goes on after the hit instead of starting that row again.
    if (window.PageNo != hitPage + 1) {
        window.PageNo = hitPage + 1;
        window.UpdatePageLabel();
    }

    const QPointer<TfrPreviewForm> alive(&window);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!alive) return false;
    window.PaintEnabled = 1;
    if (window.HeldPages.get() != pages || hitPage >= pages->PageCount()) return true;

    const TfrView::Rect shown = pages->PreparedPageAt(hitPage).PageRect;
    const Point at{saturate32(std::int64_t{shown.Left} + window.OffsetX + hx),
                   saturate32(std::int64_t{shown.Top} + window.OffsetY + hy)};
    const std::function<void(Canvas&)> mark = [&](Canvas& canvas) { markHit(canvas, at, w, h); };
    window.PageBox->PaintThen(mark);
    // A box that did not paint leaves the hit page out of view: it lets its objects go.
    const std::vector<int>& inView = window.PageBox->pagesInView();
    if (std::find(inView.begin(), inView.end(), hitPage) == inView.end()) release(*pages, hitPage);
    return true;
}

void PreviewSearch::markHit(Canvas& canvas, Point at, std::int32_t width,
                            std::int32_t height) const {
    if (height < 0) return;
    const std::int64_t boxWidth = window_.PageBox->width();
    const std::int64_t boxHeight = window_.PageBox->height();
    // Only rows and columns of the box are drawn: a huge rectangle costs no more than it.
    const auto across = [&](std::int64_t x) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(x, -1, boxWidth + 1));
    };
    const std::int32_t x0 = across(at.x);
    const std::int32_t x1 = across(std::int64_t{at.x} + width);
    const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t{at.y});
    const std::int64_t last = std::min<std::int64_t>(height, boxHeight - at.y);
    canvas.setPen(Pen{PenStyle::Solid, 1, kWhite});
    canvas.setPenMode(PenMode::XorPen);
    for (std::int64_t j = first; j <= last; ++j) {
        const auto y = static_cast<std::int32_t>(at.y + j);
        canvas.moveTo(x0, y);
        canvas.lineTo(x1, y);
    }
    canvas.setPenMode(PenMode::CopyPen);
}

}  // namespace fr
