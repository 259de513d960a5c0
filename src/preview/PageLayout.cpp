/*
 * Places the pages in rows and finds them again by position. LayOutPages uses the zoom as given,
 * so a fit mode's scale has to come from ZoomForMode first. It leaves its result in each page's
 * PageRect, which PagesBetween searches by top edge; PageContaining and PageAcross then test the
 * few pages it returns. The searches therefore need a layout made for the current pages and zoom.
 */
#include "preview/PageLayout.h"

#include <algorithm>
#include <cmath>

#include "document/TfrEMFPages.h"
#include "platform/Rounding.h"

namespace fr {
namespace {

constexpr int kGap = 10;

std::int32_t paperWidth(const TfrPreparedPage& page) {
    return page.Metrics[TfrPageMetrics::PaperWidthUnits];
}

std::int32_t paperHeight(const TfrPreparedPage& page) {
    return page.Metrics[TfrPageMetrics::PaperHeightUnits];
}

// The caller has divided by size already; for size 0 that floating-point quotient is dropped here.
// A box narrower than its gaps gives a negative formula, which the minimum replaces.
double fitted(double zoom, double formula, std::int32_t size) {
    if (size <= 0) return zoom;
    return formula > kMinimumFitZoom ? formula : kMinimumFitZoom;
}

// Finds the longest run of consecutive pages that fits the box, gaps included. Pages 200 pixels
// wide in a 640 box move x from 10 to 220, 430 and 640, so three fit and the fourth ends the run.
// With mixed widths a row may still pass the box's edge, since the longest run sets the count for
// all rows.
int perRowAt(const TfrEMFPages& pages, double zoom, int boxWidth) {
    int best = 0;
    int run = 0;
    std::int64_t x = kGap;
    const int count = pages.PageCount();
    for (int p = 0; p < count; ++p) {
        const std::int64_t right = x + roundHalfEven(paperWidth(*pages.PageList[p]) * zoom) + kGap;
        if (right > boxWidth) {
            // This page starts no run of its own.
            best = std::max(best, run);
            run = 0;
            x = kGap;
        } else {
            x = right;
            ++run;
            // A run is otherwise recorded when a page overflows, so one that reaches the last page
            // must be recorded here.
            if (p == count - 1) best = std::max(best, run);
        }
    }
    return best == 0 ? 1 : best;
}

std::int64_t top(const TfrEMFPages& pages, int index) {
    return pages.PageList[index]->PageRect.Top;
}

// The first index from lo up to hi at which holds is true; it is false before and true after
// that index. hi when it holds nowhere.
template <typename Holds>
int firstWhere(int lo, int hi, Holds holds) {
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (holds(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

}  // namespace

double ZoomForMode(std::uint8_t mode, double zoom, int boxWidth, int boxHeight, std::int32_t width,
                   std::int32_t height) {
    // The 20 is a gap on both sides, the 30 adds one between two pages. A box 820 wide and a page
    // of 800 units give 800 / 800 = 1.0.
    switch (mode) {
        case zmPageWidth:
            return fitted(zoom, (boxWidth - 20.0) / width, width);
        case zmWholePage:
            return fitted(zoom, (boxHeight - 20.0) / height, height);
        case zmTwoPages:
            return fitted(zoom, (boxWidth - 30.0) / (2.0 * width), width);
        default:
            return zoom;
    }
}

PageLayoutResult LayOutPages(TfrEMFPages& pages, double zoom, std::uint8_t mode, int boxWidth) {
    PageLayoutResult result;
    result.perRow = perRowAt(pages, zoom, boxWidth);
    if (mode == zmWholePage) result.perRow = 1;
    if (mode == zmTwoPages) result.perRow = 2;

    const int count = pages.PageCount();
    std::int64_t y = kGap;
    for (int first = 0; first < count; first += result.perRow) {
        const int end = std::min(count, first + result.perRow);
        std::int64_t x = kGap;
        std::int64_t rowHeight = 0;
        for (int p = first; p < end; ++p) {
            TfrPreparedPage& page = *pages.PageList[p];
            const std::int64_t pw = roundHalfEven(paperWidth(page) * zoom);
            const std::int64_t ph = roundHalfEven(paperHeight(page) * zoom);
            // A single column is centred: a 600-pixel page in a 1000 box starts at 200. One as
            // wide as the box or wider starts at the gap, so its left edge stays reachable.
            const std::int64_t left = result.perRow == 1 && pw < boxWidth ? (boxWidth - pw) / 2 : x;
            // Only the stored rectangle is held to 32 bits; y and the extents go on in 64. Held
            // tops still never decrease, as the searches need.
            page.PageRect = {saturate32(left), saturate32(y), saturate32(left + pw),
                             saturate32(y + ph)};
            result.extentX = std::max(result.extentX, left + pw);
            result.extentY = std::max(result.extentY, y + ph);
            rowHeight = std::max(rowHeight, ph);
            x += pw + kGap;
        }
        y += rowHeight + kGap;
    }
    return result;
}

// With row tops 10, 10, 320, 320 and both lines at 330, the first search gives 4, the step back to
// the row's start gives 2, and the result is {2, 4}. For lines at 315, between the rows, it is {0,
// 2}: the row above is returned though its pages may end earlier, so callers check the rectangles.
std::pair<int, int> PagesBetween(const TfrEMFPages& pages, std::int64_t from, std::int64_t to) {
    const int count = pages.PageCount();
    // The first page below the line from, then back to the first page of the row before it:
    // rows further up end above that row's top.
    int first = firstWhere(0, count, [&](int i) { return top(pages, i) > from; });
    if (first > 0) {
        const std::int64_t rowTop = top(pages, first - 1);
        first = firstWhere(0, first - 1, [&](int i) { return top(pages, i) >= rowTop; });
    }
    const int last = firstWhere(first, count, [&](int i) { return top(pages, i) > to; });
    return {first, last};
}

int PageContaining(const TfrEMFPages& pages, Point point) {
    const auto [first, last] = PagesBetween(pages, point.y, point.y);
    for (int p = first; p < last; ++p) {
        const TfrView::Rect& r = pages.PageList[p]->PageRect;
        if (point.x >= r.Left && point.x < r.Right && point.y >= r.Top && point.y < r.Bottom)
            return p;
    }
    return -1;
}

int PageAcross(const TfrEMFPages& pages, std::int64_t line) {
    const auto [first, last] = PagesBetween(pages, line, line);
    // Pages of a row can differ in height, so the line may pass below one and still cross the
    // next.
    for (int p = first; p < last; ++p) {
        const TfrView::Rect& r = pages.PageList[p]->PageRect;
        if (r.Top < line && line < r.Bottom) return p;
    }
    return -1;
}

Rect PageContentRect(const TfrPreparedPage& page, const Rect& paper, double zoom) {
    if (page.UseMargins) return paper;
    using M = TfrPageMetrics;
    const TfrPageMetrics& m = page.Metrics;
    // Margins come from files: sums in 64 bits, so no value of them overflows.
    const auto at = [zoom](std::int32_t origin, std::int64_t units) {
        return saturate32(std::int64_t{origin} +
                          roundHalfEven64(static_cast<double>(units) * zoom));
    };
    // With paper.left 100, offset 18, left margin 36 and zoom 0.5 the left edge is 100 + 27 = 127.
    // A printable width of 576 less two margins of 36 leaves 504 units, so the right edge is 127 +
    // 252 = 379.
    const std::int32_t left = at(paper.left, std::int64_t{m[M::OffsetXUnits]} + page.LeftMargin);
    const std::int32_t top = at(paper.top, std::int64_t{m[M::OffsetYUnits]} + page.TopMargin);
    const std::int64_t width =
        std::int64_t{m[M::PrintableWidthUnits]} - page.LeftMargin - page.RightMargin;
    const std::int64_t height =
        std::int64_t{m[M::PrintableHeightUnits]} - page.TopMargin - page.BottomMargin;
    return {left, top, at(left, width), at(top, height)};
}

}  // namespace fr
