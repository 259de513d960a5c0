/*
 * Stores a picture object and draws it inside its frame. The record part is written with a
 * reserved end offset that is filled in afterwards, and reading uses that offset both to bound the
 * graphic's bytes and to find where to go on. Painting computes a target rectangle from the flags
 * and the scaled frame, then hands it to the drawing call that suits the screen or the printer. An
 * empty picture shows a text instead, but only outside DocumentMode.
 */
#include "document/TfrPictureView.h"

#include <limits>
#include <string>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {

namespace {

// String-table id of the text an empty picture shows in a designer.
constexpr std::int32_t kEmptyPictureTextId = 55228;

}  // namespace

TfrPictureView::TfrPictureView() {
    ObjectType = kPictureObject;
    Flags = kFlagStretched | kFlagKeepAspect;
    BaseName = "Picture";
    // The constants are shared, so each new picture sets the same four values again; they match
    // the codes of BlobType.
    if (ScriptConstants) {
        ScriptConstants->set("btBMP", 0);
        ScriptConstants->set("btJPG", 1);
        ScriptConstants->set("btICO", 2);
        ScriptConstants->set("btWMF", 3);
    }
}

void TfrPictureView::ReadRecord(Stream& stream) {
    TfrView::ReadRecord(stream);
    const std::uint8_t kind = stream.readU8();
    // Records before version 2.1 have no blob type.
    if (RecordMajor * 10 + RecordMinor > 10) BlobType = stream.readU8();
    const std::int64_t end = stream.readI32();
    const std::int64_t start = stream.position();
    // The record's length is not stored otherwise: an end outside what is left of the
    // stream would read another object's bytes or none at all.
    if (end < start || end > stream.size()) {
        throw FormatError("The picture data of " + (Name.empty() ? BaseName : Name) + " ends at " +
                          std::to_string(end) + ", outside its record (" + std::to_string(start) +
                          " to " + std::to_string(stream.size()) + ")");
    }
    // The new graphic replaces the old one before its bytes are read, so a failed load does not
    // bring the former picture back. With no graphic for the kind, the bytes are skipped by the
    // reposition below.
    Picture.setGraphic(fr::Picture::makeGraphic(graphicKindFromByte(kind)));
    if (Graphic* graphic = Picture.graphic()) graphic->loadFromStream(stream, end - start);
    // A decoder may stop before the last byte of its data; the stored end decides where reading
    // goes on.
    stream.setPosition(end);
}

void TfrPictureView::WriteRecord(Stream& stream) {
    TfrView::WriteRecord(stream);
    stream.writeU8(static_cast<std::uint8_t>(Picture.kind()));
    stream.writeU8(BlobType);
    const std::int64_t offsetAt = stream.position();
    // Placeholder for the end offset. For an empty picture the end equals the position right after
    // this field, which ReadRecord accepts as zero bytes.
    stream.writeI32(0);
    if (const Graphic* graphic = Picture.graphic()) graphic->saveToStream(stream);
    const std::int64_t end = stream.position();
    // The end offset is 32 bits; a stream beyond that could not be read back.
    if (end > std::numeric_limits<std::int32_t>::max()) throw StreamWriteError();
    stream.setPosition(offsetAt);
    stream.writeI32(static_cast<std::int32_t>(end));
    stream.seek(0, SeekOrigin::End);
}

// Works in 64 bits, because differences and sums of 32-bit coordinates can overflow, and saturates
// only the result. Width and height start as the frame's, and each case replaces just what
// differs.
fr::Rect TfrPictureView::GraphicRect(const Graphic& graphic) const {
    const std::int64_t frameLeft = FrameRect.Left;
    const std::int64_t frameTop = FrameRect.Top;
    const std::int64_t frameWidth = std::int64_t{FrameRect.Right} - FrameRect.Left;
    const std::int64_t frameHeight = std::int64_t{FrameRect.Bottom} - FrameRect.Top;
    std::int64_t width = frameWidth;
    std::int64_t height = frameHeight;
    bool center = (Flags & kFlagCenter) != 0;
    if (Flags & kFlagStretched) {
        if (Flags & kFlagKeepAspect) {
            const double kx = Width / static_cast<double>(graphic.width());
            const double ky = Height / static_cast<double>(graphic.height());
            // The smaller factor wins, so the graphic fits both ways. A 100 by 100 graphic in a
            // 200 by 100 frame has kx = 2 and ky = 1: the width becomes 100, the height stays 100,
            // and centring puts it from 50 to 150.
            if (kx >= ky) {
                width = roundHalfEven(graphic.width() * ky);
            } else {
                height = roundHalfEven(graphic.height() * kx);
            }
        } else {
            center = false;
        }
    } else {
        // The graphic's pixels count as report units.
        width = roundHalfEven(graphic.width() * DeviceScaleX);
        height = roundHalfEven(graphic.height() * DeviceScaleY);
    }
    std::int64_t left = frameLeft;
    std::int64_t top = frameTop;
    if (center) {
        // The difference is negative for a graphic larger than the frame: 150 wide in 100 shifts
        // left by 25 and reaches 25 past the right edge.
        left += (frameWidth - width) / 2;
        top += (frameHeight - height) / 2;
    }
    return {saturate32(left), saturate32(top), saturate32(left + width), saturate32(top + height)};
}

void TfrPictureView::DrawGraphic(fr::Canvas& canvas, const fr::Rect& rect,
                                 const Graphic& graphic) const {
    if (ToPrinter) {
        graphic.drawOnPrinter(canvas, rect);
    } else {
        graphic.draw(canvas, rect);
    }
}

void TfrPictureView::Paint(fr::Canvas& canvas) {
    PrepareDraw(canvas);
    // Must live until Paint returns: GraphicRect and the drawing below work with the scaled
    // geometry.
    DeviceGeometryGuard device(*this);
    PaintBackground();
    if (!Picture.isEmpty()) {
        const Graphic& graphic = *Picture.graphic();
        DrawGraphic(canvas, GraphicRect(graphic), graphic);
    } else if (!DocumentMode) {
        // A designer's placeholder; its bitmap is not among this program's resources.
        fr::Font font;
        font.name = "Arial";
        font.size = 8;
        font.color = kBlack;
        font.charset = ReportCharset;
        canvas.setFont(font);
        canvas.extTextOut(saturate32(std::int64_t{Left} + 20), saturate32(std::int64_t{Top} + 3),
                          TextOutOption::Clipped, FrameRect.toCanvasRect(),
                          ResourceString(kEmptyPictureTextId));
    }
    // Drawn last, so that the frame lines lie over the background and the graphic.
    PaintFrame();
}

}  // namespace fr
