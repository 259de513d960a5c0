#pragma once
// The preview's page layout: the zoom of the fit modes, how many pages go in a row, each
// page's rectangle in the page box before scrolling (kept in the page's PageRect), and
// finding pages by position. Rows go from top to bottom and the pages of a row share their
// top, so page tops never decrease in page order: the searches below rely on that, which
// keeps them logarithmic in the number of pages.

#include <cstdint>
#include <utility>

#include "platform/gdi/Geometry.h"

namespace fr {

class TfrEMFPages;
struct TfrPreparedPage;

// Zoom modes, numbered as TfrPreviewZoom: fixed scale, page width, whole page, two pages.
enum ZoomModeCode : std::uint8_t { zmFixed, zmPageWidth, zmWholePage, zmTwoPages };

// The smallest scale a fit mode gives, so a box narrower than its margins still shows pages.
constexpr double kMinimumFitZoom = 0.01;

// Pixels per report unit that mode gives for a page of width × height report units in a box
// of boxWidth × boxHeight pixels: zoom itself in the fixed mode and for a page of no size.
double ZoomForMode(std::uint8_t mode, double zoom, int boxWidth, int boxHeight, std::int32_t width,
                   std::int32_t height);

struct PageLayoutResult {
    int perRow = 1;
    // The right and bottom edges furthest out, in pixels.
    std::int64_t extentX = 0;
    std::int64_t extentY = 0;
};

// Lays the pages out at zoom for a box boxWidth pixels wide and writes every PageRect.
// Coordinates that would not fit 32 bits are held at the largest value.
PageLayoutResult LayOutPages(TfrEMFPages& pages, double zoom, std::uint8_t mode, int boxWidth);

// Pages from first up to (not including) last: those on the rows whose pages can reach the
// lines from top to bottom (layout coordinates); first == last when there are none.
std::pair<int, int> PagesBetween(const TfrEMFPages& pages, std::int64_t top, std::int64_t bottom);

// The first page whose rectangle holds point (left and top edges inside); -1 when none.
int PageContaining(const TfrEMFPages& pages, Point point);

// The first page whose rectangle has top < line < bottom; -1 when the line lies in a gap.
int PageAcross(const TfrEMFPages& pages, std::int64_t line);

// Where a page's objects go when its paper lies at paper, at zoom pixels per report unit:
// the paper itself for a page with the use-margins flag, else the printable area within the
// margins, to which such a page is stretched. The screen and the search draw into it alike.
Rect PageContentRect(const TfrPreparedPage& page, const Rect& paper, double zoom);

}  // namespace fr
