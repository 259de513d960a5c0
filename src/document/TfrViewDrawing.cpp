// The drawing services every kind's Paint is built from: placement by BandAlign, scaling to
// device pixels and back, background and frame. Sizes come from files and may be anything:
// sums and products are taken in 64 bits or doubles and saturate at the 32-bit range.

#include <algorithm>

#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrPage.h"
#include "document/TfrReportDesigner.h"
#include "document/TfrView.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {

namespace {

std::int32_t add(std::int64_t a, std::int64_t b) {
    return saturate32(a + b);
}

// The page whose content area and objects placement goes by: the page drawn, or in design
// mode the designer's page (none without a designer).
const TfrPage* referencePage() {
    return DocumentMode ? CurrentPage : DesignerPage();
}

// More one-pixel lines than this make no visible difference on any device, but a
// damaged frame width would otherwise make millions of them.
constexpr std::int32_t kMaxStyledFrameLines = 4096;

bool framed(std::uint16_t frameTyp, std::uint16_t side) {
    return (frameTyp & side) != 0;
}

// Frame styles above psDouble name no pen: they draw solid.
PenStyle penStyleOf(std::uint16_t frameStyle) {
    if (frameStyle >= psDash && frameStyle <= psDashDotDot) {
        return static_cast<PenStyle>(frameStyle);
    }
    return PenStyle::Solid;
}

}  // namespace

void TfrView::Paint(fr::Canvas& canvas) {
    (void)canvas;
}

void TfrView::PrepareDraw(fr::Canvas& canvas) {
    Canvas = &canvas;
    CurrentObject = this;
    if (!CurrentPage) return;
    const TfrPage* page = referencePage();
    if (!page) return;
    const std::int64_t left = page->ContentLeft();
    const std::int64_t right = page->ContentRight();
    switch (BandAlign) {
        case baLeft:
            if (const TfrView* n = FindLeftNeighbour()) {
                // When the neighbour ends beyond the content area there is no width that fits;
                // the object keeps its own rather than a negative one.
                Left = add(n->Left, n->Width);
            } else {
                Left = saturate32(left);
            }
            break;
        case baRight:
            if (const TfrView* m = FindRightNeighbour()) {
                Left = saturate32(std::int64_t{m->Left} - Width - 1);
            } else {
                Left = saturate32(right - Width);
            }
            break;
        case baCenter:
            Left = saturate32(left + (right - left - Width) / 2);
            break;
        case baWidth:
            if (!DocumentMode) {
                // On a designer's page a cross band gives the width, any other the page's.
                const TfrBandView* band = BandUnderObject();
                if (band && band->IsCrossBand()) {
                    Left = band->Left;
                    Width = band->Width;
                } else {
                    Left = saturate32(left);
                    Width = saturate32(right - left);
                }
            } else if (!CurrentBand) {
                // While a band is built the building engine sizes the object.
                Left = saturate32(left);
                Width = saturate32(right - left - 1);
            }
            break;
        case baBottom:
            if (!DocumentMode) {
                if (const TfrBandView* band = BandUnderObject()) {
                    Top = saturate32(std::int64_t{band->Top} + band->Height - Height);
                }
            }
            break;
        case baTop:
            if (!DocumentMode) {
                if (const TfrBandView* band = BandUnderObject()) Top = band->Top;
            }
            break;
        case baRest: {
            const TfrView* n = FindLeftNeighbour();
            Left = n ? add(n->Left, n->Width) : saturate32(left);
            const TfrView* m = FindRightNeighbour();
            // No rest of the row is left when the left neighbour ends beyond it.
            Width = saturate32(std::max<std::int64_t>(0, (m ? m->Left : right) - Left));
            break;
        }
        default:  // baNone
            break;
    }
}

namespace {

// The objects of the row that could be a neighbour: same Top, not a band, aligned to the
// side searched for, on that side of view. Among equal Left the left search keeps the first
// in the page's list, the right search the last. While a band is built, view stands at the
// band's position and the objects of bands keep band-relative Tops; in a stretching band an
// object at view's own Top counts as on the row too.
TfrView* findNeighbour(const TfrView& view, bool toTheLeft) {
    const TfrPage* page = referencePage();
    if (!page) return nullptr;
    const TfrBand* band = DocumentMode ? CurrentBand : nullptr;
    const TfrBand* noneBand = page->BandSlots[22].get();
    const bool loose = band && BandStretches(*band);
    TfrView* best = nullptr;
    for (const auto& owned : page->ObjectList) {
        TfrView* o = owned.get();
        std::int64_t row = view.Top;
        if (band && o->OwnerBand != noneBand) row -= BandTop(*band);
        const bool onRow = o->Top == row || (loose && o->Top == view.Top);
        if (!onRow || o->ObjectType == kBandObject) continue;
        if (toTheLeft) {
            if (o->BandAlign != baLeft || o->Left >= view.Left) continue;
            if (!best || o->Left > best->Left) best = o;
        } else {
            if (o->BandAlign != baRight || o->Left <= view.Left) continue;
            if (!best || o->Left <= best->Left) best = o;
        }
    }
    return best;
}

}  // namespace

TfrView* TfrView::FindLeftNeighbour() const {
    return findNeighbour(*this, true);
}

TfrView* TfrView::FindRightNeighbour() const {
    return findNeighbour(*this, false);
}

std::int32_t TfrView::DeviceRight() const {
    const double sum = static_cast<double>(SavedGeometry.Left) + SavedGeometry.Width;
    return roundHalfEven(sum * DeviceScaleX + DeviceOffsetX);
}

std::int32_t TfrView::DeviceBottom() const {
    const double sum = static_cast<double>(SavedGeometry.Top) + SavedGeometry.Height;
    return roundHalfEven(sum * DeviceScaleY + DeviceOffsetY);
}

void TfrView::ScaleToDevice() {
    SavedGeometry = {Left, Top, Width, Height, GapX, GapY, FrameWidth};
    if (!DocumentMode) {
        DeviceScaleX = 1.0;
        DeviceScaleY = 1.0;
        DeviceOffsetX = 0;
        DeviceOffsetY = 0;
    }
    const double sx = DeviceScaleX;
    const double sy = DeviceScaleY;
    const double fw = SavedGeometry.FrameWidth;
    const std::int32_t a = roundHalfEven(fw * sx / 2);
    const std::int32_t b = roundHalfEven(fw * sy / 2);
    const std::int32_t e = roundHalfEven((fw * sx - 1) / 2);
    const std::int32_t f = roundHalfEven((fw * sy - 1) / 2);
    std::int32_t r;
    std::int32_t bottom;
    if (sx == 1.0 && sy == 1.0) {
        // Report units as they are, as while building: the same values without the rounding
        // of each product.
        Left = add(SavedGeometry.Left, DeviceOffsetX);
        Top = add(SavedGeometry.Top, DeviceOffsetY);
        GapX = add(SavedGeometry.GapX, a);
        GapY = add(SavedGeometry.GapY, b / 2);
        r = saturate32(std::int64_t{SavedGeometry.Left} + SavedGeometry.Width + DeviceOffsetX);
        bottom = saturate32(std::int64_t{SavedGeometry.Top} + SavedGeometry.Height + DeviceOffsetY);
    } else {
        Left = add(roundHalfEven(SavedGeometry.Left * sx), DeviceOffsetX);
        Top = add(roundHalfEven(SavedGeometry.Top * sy), DeviceOffsetY);
        Width = roundHalfEven(SavedGeometry.Width * sx);
        Height = roundHalfEven(SavedGeometry.Height * sy);
        FrameWidth = static_cast<float>(fw * sx);
        GapX = add(roundHalfEven(SavedGeometry.GapX * sx), a);
        GapY = add(roundHalfEven(SavedGeometry.GapY * sy), b / 2);
        r = DeviceRight();
        bottom = DeviceBottom();
    }
    FrameRect.Left = framed(FrameTyp, kFrameLeft) ? add(Left, e) : Left;
    FrameRect.Top = framed(FrameTyp, kFrameTop) ? add(Top, f) : Top;
    FrameRect.Right = framed(FrameTyp, kFrameRight) ? add(std::int64_t{r} - a, 1) : add(r, 1);
    FrameRect.Bottom =
        framed(FrameTyp, kFrameBottom) ? add(std::int64_t{bottom} - b, 1) : add(bottom, 1);
}

void TfrView::RestoreGeometry() {
    Left = SavedGeometry.Left;
    Top = SavedGeometry.Top;
    Width = SavedGeometry.Width;
    Height = SavedGeometry.Height;
    FrameWidth = SavedGeometry.FrameWidth;
    GapX = SavedGeometry.GapX;
    GapY = SavedGeometry.GapY;
}

void TfrView::PaintBackground() {
    if (DrawingSuppressed || !Canvas) return;
    const Color fill = FillColor == kNoColor ? kWhite : FillColor;
    Canvas->setBackgroundMode(BackgroundMode::Opaque);
    Canvas->setBackgroundColor(fill);
    Canvas->setBrush(Brush{BrushStyle::Solid, fill});
    if (!DocumentMode) {
        Canvas->fillRect(FrameRect.toCanvasRect());
        return;
    }
    if (FillColor == kNoColor) return;
    Canvas->fillRect(fr::Rect{Left, Top, DeviceRight(), DeviceBottom()});
}

namespace {

// One framed side from (x1, y1) to (x2, y2), end point not drawn, in the pen set up by
// PaintFrame (pen.width is round(FrameWidth), at least 0).
void drawFrameSide(Canvas& canvas, Pen pen, std::uint16_t frameStyle, Color fillColor, Point from,
                   Point to) {
    const bool vertical = from.x == to.x;
    auto line = [&](std::int64_t offset) {
        const std::int32_t dx = vertical ? saturate32(offset) : 0;
        const std::int32_t dy = vertical ? 0 : saturate32(offset);
        canvas.moveTo(add(from.x, dx), add(from.y, dy));
        canvas.lineTo(add(to.x, dx), add(to.y, dy));
    };
    if (pen.style == PenStyle::Solid && frameStyle != psDouble) {
        line(0);
        return;
    }
    if (pen.style == PenStyle::Solid) {
        const Color frameColor = pen.color;
        const std::int64_t w = pen.width;
        line(-w);
        pen.color = fillColor;
        canvas.setPen(pen);
        line(0);
        pen.color = frameColor;
        canvas.setPen(pen);
        line(w);
        return;
    }
    // Styled pens are one pixel wide: a wider frame is that many parallel lines, their gaps
    // in the fill colour. A width that rounds to 0 still draws one, as a solid pen does.
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackgroundColor(fillColor);
    canvas.setBrush(Brush{BrushStyle::Solid, fillColor});
    const std::int32_t n = std::clamp(pen.width, 1, kMaxStyledFrameLines);
    const std::int32_t restoreWidth = pen.width;
    pen.width = 1;
    canvas.setPen(pen);
    for (std::int32_t i = 0; i < n; ++i) {
        line(std::int64_t{i} - n / 2);
    }
    pen.width = restoreWidth;
    canvas.setPen(pen);
}

}  // namespace

void TfrView::PaintFrame() {
    if (DrawingSuppressed || !Canvas) return;
    if (DocumentMode && (FrameTyp & kFrameAllSides) == 0) return;
    fr::Canvas& canvas = *Canvas;
    canvas.setBrush(Brush{BrushStyle::Solid, canvas.state().brush.color});
    if (!DocumentMode && Width > 0 && Height > 0) {
        canvas.setPen(Pen{PenStyle::Solid, 1, kBlack});
        const std::int64_t x = Left, y = Top, w = Width, h = Height;
        const std::int64_t marks[8][4] = {
            {x, y + 3, x, y},
            {x, y, x + 4, y},
            {x, y + h - 3, x, y + h},
            {x, y + h, x + 4, y + h},
            {x + w - 3, y, x + w, y},
            {x + w, y, x + w, y + 4},
            {x + w - 3, y + h, x + w, y + h},
            {x + w, y + h, x + w, y + h - 4},
        };
        for (const auto& m : marks) {
            canvas.moveTo(saturate32(m[0]), saturate32(m[1]));
            canvas.lineTo(saturate32(m[2]), saturate32(m[3]));
        }
    }
    Pen pen;
    pen.style = penStyleOf(FrameStyle);
    pen.color = FrameColor;
    // A negative width (a damaged file) draws as the thinnest line.
    pen.width = std::max(0, roundHalfEven(FrameWidth));
    canvas.setPen(pen);
    const std::int32_t r = DeviceRight();
    const std::int32_t b = DeviceBottom();
    const Point topLeft{Left, Top}, topRight{r, Top}, bottomLeft{Left, b}, bottomRight{r, b};
    struct Side {
        std::uint16_t bit;
        Point from, to;
    };
    const Side sides[] = {{kFrameRight, topRight, bottomRight},
                          {kFrameLeft, topLeft, bottomLeft},
                          {kFrameBottom, bottomLeft, bottomRight},
                          {kFrameTop, topLeft, topRight}};
    for (const Side& side : sides) {
        if (framed(FrameTyp, side.bit)) {
            drawFrameSide(canvas, pen, FrameStyle, FillColor, side.from, side.to);
        }
    }
}

Region TfrView::FrameRegion(bool grow) const {
    const double fw = FrameWidth;
    const bool isDouble = FrameStyle == psDouble;
    const std::int64_t out = roundHalfEven(isDouble ? fw * 1.5 : fw / 2);
    const std::int64_t in = roundHalfEven(isDouble ? (fw - 1) / 2 + fw : (fw - 1) / 2);
    std::int64_t l = framed(FrameTyp, kFrameLeft) ? Left - out : Left;
    std::int64_t t = framed(FrameTyp, kFrameTop) ? Top - out : Top;
    std::int64_t r = std::int64_t{Left} + Width + 1 + (framed(FrameTyp, kFrameRight) ? in : 0);
    std::int64_t b = std::int64_t{Top} + Height + 1 + (framed(FrameTyp, kFrameBottom) ? in : 0);
    const std::int64_t margin = grow ? 10 : 0;
    return Region(fr::Rect{saturate32(l - margin), saturate32(t - margin), saturate32(r + margin),
                           saturate32(b + margin)});
}

}  // namespace fr
