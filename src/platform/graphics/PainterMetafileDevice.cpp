/*
 * Draws metafile shapes, text and images with a QPainter it borrows. The constructor saves the
 * painter's state and fixes a base clip that setClip later narrows but cannot widen; the
 * destructor restores that state. The outlined and filled shapes hand their pen and brush to use()
 * before they draw, so no pen or brush has to be set in advance. Text changes more of the painter,
 * such as its font, clip and transform, and so wraps its work in a save and restore of its own.
 */
#include "platform/graphics/PainterMetafileDevice.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <cstdlib>

namespace fr {
namespace {

// A style number outside 1 to 5 draws as a solid line.
Qt::PenStyle penStyle(std::uint32_t style) {
    switch (style) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        case 5:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

Qt::BrushStyle hatchStyle(std::uint32_t hatch) {
    switch (hatch) {
        case 0:
            return Qt::HorPattern;
        case 1:
            return Qt::VerPattern;
        case 2:
            return Qt::FDiagPattern;
        case 3:
            return Qt::BDiagPattern;
        case 4:
            return Qt::CrossPattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

}  // namespace

PainterMetafileDevice::PainterMetafileDevice(QPainter& painter, const QRect& dest)
    : painter_(painter) {
    painter_.save();
    // The base clip is the part of dest inside the clip the painter came with, or the whole of
    // dest when clipping was off. The painter's clip has to be read here, before the next lines
    // replace it.
    base_ = painter_.hasClipping() ? painter_.clipRegion() & QRegion(dest) : QRegion(dest);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setClipRegion(base_);
}

PainterMetafileDevice::~PainterMetafileDevice() {
    painter_.restore();
}

// Each call starts again from base_ and not from the clip set before, so a later region may be
// larger than an earlier one and still stays inside dest. Null brings back base_ alone.
void PainterMetafileDevice::setClip(const QRegion* region) {
    painter_.setClipRegion(region ? base_ & *region : base_);
}

void PainterMetafileDevice::use(const MetafilePen& pen, const MetafileBrush& brush) {
    if (pen.isNull()) {
        painter_.setPen(Qt::NoPen);
    } else {
        QPen qpen(toQColor(pen.color));
        // The style is kept at whatever width results below: style 1 with width 5 gives a dashed
        // line one pixel wide, style 0 with width 5 a solid line five units wide with round caps
        // and joins.
        qpen.setStyle(penStyle(pen.style));
        // Styled pens and the zero-width pen are one pixel wide whatever the scale.
        if (pen.width <= 1 || pen.style != 0) {
            qpen.setWidth(0);
            qpen.setCosmetic(true);
        } else {
            qpen.setWidth(pen.width);
            qpen.setCapStyle(Qt::RoundCap);
            qpen.setJoinStyle(Qt::RoundJoin);
        }
        painter_.setPen(qpen);
    }
    if (brush.isNull()) {
        painter_.setBrush(Qt::NoBrush);
    } else {
        // Style 2 takes the hatch pattern in the brush's colour; another style that is not null
        // fills solid and leaves the hatch number unread.
        painter_.setBrush(QBrush(toQColor(brush.color),
                                 brush.style == 2 ? hatchStyle(brush.hatch) : Qt::SolidPattern));
    }
}

void PainterMetafileDevice::polyline(const std::vector<QPoint>& points, const MetafilePen& pen) {
    if (points.size() < 2 || pen.isNull()) return;
    use(pen, MetafileBrush{1, kBlack, 0});
    std::vector<QPoint> path(points);
    // GDI leaves the last point out: stop one pixel short along the last segment.
    QPoint& end = path.back();
    // The longer axis of the last segment decides which coordinate is pulled back, and a tie goes
    // to x. From (0,0) to (10,3) d is (10,3), so the end becomes (9,3). A segment of no length has
    // sign 0 and stays as it is.
    QPoint d = end - path[path.size() - 2];
    if (std::abs(d.x()) >= std::abs(d.y()))
        end.rx() -= sign(d.x());
    else
        end.ry() -= sign(d.y());
    painter_.drawPolyline(path.data(), static_cast<int>(path.size()));
}

// The outlines go into one path and are filled together, so the fill rule works across them: with
// odd-even filling, a square inside a larger one leaves a hole. Drawn one by one they would cover
// each other.
void PainterMetafileDevice::polygons(const std::vector<std::vector<QPoint>>& outlines,
                                     const MetafilePen& pen, const MetafileBrush& brush,
                                     bool winding) {
    use(pen, brush);
    QPainterPath path;
    path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const auto& outline : outlines) {
        QPolygon polygon(static_cast<int>(outline.size()));
        for (std::size_t i = 0; i < outline.size(); ++i)
            polygon[static_cast<int>(i)] = outline[i];
        // addPolygon does not join the last point to the first, so the subpath is closed to give
        // the pen that edge too.
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    painter_.drawPath(path);
}

void PainterMetafileDevice::rectangle(const QRect& r, const MetafilePen& pen,
                                      const MetafileBrush& brush) {
    if (r.isEmpty()) return;
    use(pen, brush);
    // With a pen, drawRect outlines a rectangle one pixel wider and higher than its size, so r is
    // shrunk by one: a width of 10 becomes 9 and a thin outline covers 10 columns. Without a pen
    // nothing is added at the edge, so the brush must fill the unshrunk r.
    if (pen.isNull())
        painter_.fillRect(r, painter_.brush());
    else
        painter_.drawRect(r.adjusted(0, 0, -1, -1));
}

void PainterMetafileDevice::ellipse(const QRect& r, const MetafilePen& pen,
                                    const MetafileBrush& brush) {
    if (r.isEmpty()) return;
    use(pen, brush);
    painter_.drawEllipse(r.adjusted(0, 0, -1, -1));
}

void PainterMetafileDevice::roundRect(const QRect& r, QSize corner, const MetafilePen& pen,
                                      const MetafileBrush& brush) {
    if (r.isEmpty()) return;
    use(pen, brush);
    // The corner is the full width and height of the corner's ellipse while Qt takes radii, so a
    // corner of 20 by 10 becomes 10 and 5.
    painter_.drawRoundedRect(r.adjusted(0, 0, -1, -1), corner.width() / 2.0, corner.height() / 2.0);
}

void PainterMetafileDevice::fillRect(const QRect& r, Color color) {
    painter_.fillRect(r, toQColor(color));
}

// Places the string around its reference point. The painter is moved and turned so that the point
// is the origin, and x and baseline are then offsets from it worked out from the alignment bits
// and the font's metrics.
void PainterMetafileDevice::text(const MetafileText& text, const LogFont& font) {
    QFont qfont(font.faceName);
    // The sign of the height is dropped, so -16 and 16 both give 16 pixels, and 0 stands for 12.
    // The weight below is held to 1 to 1000, the range QFont accepts, with 0 read as 400.
    qfont.setPixelSize(std::max(1, std::abs(font.height == 0 ? 12 : font.height)));
    qfont.setWeight(
        static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 1, 1000)));
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    QFontMetrics metrics(qfont);

    painter_.save();
    // The rectangle is filled and used as clip before the translation and rotation, because its
    // coordinates are not relative to the reference point and it does not turn with the text.
    if (text.options & 2) painter_.fillRect(text.rect, toQColor(text.background));
    if (text.options & 4) painter_.setClipRect(text.rect, Qt::IntersectClip);
    painter_.translate(text.reference);
    // Escapement counts tenths of a degree counterclockwise, whereas QPainter turns clockwise for
    // positive angles: 900 becomes -90 degrees.
    if (font.escapement != 0) painter_.rotate(-font.escapement / 10.0);

    int width = 0;
    if (text.advances.empty()) {
        width = metrics.horizontalAdvance(text.text);
    } else {
        for (int a : text.advances)
            width += a;
    }
    int x = 0;
    // Centring is the value 6, which contains the bit for right alignment, so it has to be tested
    // first. A width of 100 starts at -50 when centred, at -100 when right-aligned and at 0
    // otherwise.
    if ((text.align & 6) == 6)
        x = -width / 2;
    else if (text.align & 2)
        x = -width;
    // The same pattern holds for the vertical bits: 24 contains 8 and is tested first. With an
    // ascent of 12 and a descent of 3, the baseline lies at 12 for top, 0 for baseline and -3 for
    // bottom alignment.
    int baseline = metrics.ascent();  // TA_TOP
    if ((text.align & 24) == 24)
        baseline = 0;
    else if (text.align & 8)
        baseline = -metrics.descent();
    if (text.opaqueBackground)
        painter_.fillRect(QRect(x, baseline - metrics.ascent(), width, metrics.height()),
                          toQColor(text.background));
    painter_.setFont(qfont);
    painter_.setPen(toQColor(text.color));
    if (text.advances.empty()) {
        painter_.drawText(x, baseline, text.text);
    } else {
        // Each UTF-16 unit is drawn on its own and x then moves by its advance; units beyond the
        // end of the advances leave x where it is.
        for (qsizetype i = 0; i < text.text.size(); ++i) {
            painter_.drawText(x, baseline, QString(text.text[i]));
            if (static_cast<std::size_t>(i) < text.advances.size())
                x += text.advances[static_cast<std::size_t>(i)];
        }
    }
    painter_.restore();
}

void PainterMetafileDevice::image(const QRect& target, const QImage& image, const QRect& source) {
    painter_.drawImage(target, image, source);
}

}  // namespace fr
