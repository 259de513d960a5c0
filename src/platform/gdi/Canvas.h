#pragma once
// A canvas is a device context: the one drawing protocol of the system. Report objects,
// pages, the page box and metafile playback draw only through it and never know what is
// behind it: PainterCanvas renders on a QPainter (window, image, printer, PDF writer),
// RecordingCanvas records every call to replay or enumerate it later (our metafile).
//
// It keeps the platform's pixel rules: a line's end point is not drawn; Rectangle, FillRect
// and Ellipse exclude their right and bottom edges; pens wider than one pixel have round
// caps; styled pens are one pixel wide with the platform's dash patterns, their gaps filled
// with the background colour when the background mode is opaque; lines and fills are not
// antialiased. Coordinates are logical units, turned into device pixels by the transform
// (identity unless set); clip regions are in device pixels.
//
// Text is code-page bytes or, for wide metafile records, UTF-16. The bytes are in the code
// page of the selected font's charset (the ANSI code page for the default charsets), as the
// platform decodes them, in output and extents alike. Fonts are mapped to installed faces
// through the font substitution table; heights follow the platform (negative: character
// height, positive: cell height), and metrics and extents are worked out from the face's
// own tables with the platform's rounding, so a recording canvas measures as a painting
// one does.

#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gdi/CanvasRecord.h"
#include "platform/gdi/CanvasState.h"

namespace fr {

class DeviceFont;
struct TextLayout;

// What a canvas draws on. Sizes are device pixels; 0 means unbounded (a recording).
struct DeviceInfo {
    DeviceKind kind = DeviceKind::Memory;
    std::int32_t pixelsPerInchX = 96;
    std::int32_t pixelsPerInchY = 96;
    std::int32_t widthPixels = 0;
    std::int32_t heightPixels = 0;
};

class Canvas {
public:
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // --- The device ---------------------------------------------------------------------
    const DeviceInfo& device() const { return device_; }
    DeviceKind kind() const { return device_.kind; }
    bool isPrinter() const { return device_.kind == DeviceKind::Printer; }
    bool isMetafile() const { return device_.kind == DeviceKind::Metafile; }
    std::int32_t pixelsPerInchX() const { return device_.pixelsPerInchX; }
    std::int32_t pixelsPerInchY() const { return device_.pixelsPerInchY; }

    // --- State (each setter is one record) ----------------------------------------------
    const CanvasState& state() const { return state_; }

    // Selecting a brush leaves the background colour and mode alone, as the device context
    // does (the platform's canvas class also set them from a solid brush: callers that rely
    // on that set them too).
    void setPen(const Pen& pen);
    void setBrush(const Brush& brush);
    void setFont(const LogFont& font);
    // The report font: its size in points through this device's pixels per inch, and its
    // colour as the text colour (what assigning the platform canvas's font did).
    void setFont(const Font& font);
    void setTextColor(Color color);
    void setBackgroundMode(BackgroundMode mode);
    void setBackgroundColor(Color color);
    void setTextAlign(std::uint32_t align);  // TextAlign flags
    // Extra logical units after every character of every text output and extent.
    void setTextCharacterExtra(std::int32_t extra);
    // breakExtra logical units spread over the next breakCount break characters (spaces)
    // of each output: each gets breakExtra / breakCount, the first breakExtra % breakCount
    // one more. (0, 0) ends it.
    void setTextJustification(std::int32_t breakExtra, std::int32_t breakCount);
    void setPenMode(PenMode mode);
    void setPolyFillMode(PolyFillMode mode);
    void setStretchMode(StretchMode mode);
    void setArcDirection(ArcDirection direction);
    // Logical units to device pixels (world and viewport transform in one). Font heights
    // and geometric pen widths scale with it; clip regions already set stay in place.
    void setTransform(const QTransform& transform);

    // SaveDC keeps the whole state and returns the new depth (1 for the first), or 0 when
    // the depth limit (kMaxSaveDepth) is reached. RestoreDC(level): a negative level is
    // relative (-1 the last save), a positive one absolute; false and no change when there
    // is no such save.
    static constexpr std::int32_t kMaxSaveDepth = 4096;
    std::int32_t saveDC();
    bool restoreDC(std::int32_t level = -1);

    // --- Clipping -----------------------------------------------------------------------
    // Rectangles are logical units; the region ones device pixels.
    void intersectClipRect(const Rect& rect);
    void excludeClipRect(const Rect& rect);
    // region none with Copy removes the clip region; with other modes none is ignored.
    void selectClipRegion(const std::optional<Region>& region, RegionMode mode = RegionMode::Copy);
    void offsetClipRegion(std::int32_t dx, std::int32_t dy);
    // The clip region set on the canvas (device pixels), none when there is none
    // (the platform's GetClipRgn).
    std::optional<Region> clipRegion() const;
    // The smallest rectangle around what can be drawn (logical units): the clip region cut
    // by the device and, on a window, by the area being painted.
    Rect clipBox() const;
    // Any part of rect (logical units) can be drawn.
    bool rectVisible(const Rect& rect) const;
    bool ptVisible(Point point) const;

    // --- Lines and shapes ---------------------------------------------------------------
    void moveTo(std::int32_t x, std::int32_t y);
    void lineTo(std::int32_t x, std::int32_t y);  // up to, not including, (x, y)
    Point currentPosition() const { return state_.position; }
    void polyline(std::span<const Point> points);
    void polylineTo(std::span<const Point> points);
    // counts: points of each figure, in order; figures beyond the points are dropped.
    void polyPolyline(std::span<const Point> points, std::span<const std::int32_t> counts);
    void polygon(std::span<const Point> points);
    void polyPolygon(std::span<const Point> points, std::span<const std::int32_t> counts);
    // Cubic Béziers: a start point then three points per curve (the To form starts at the
    // current position and moves it to the last point).
    void polyBezier(std::span<const Point> points);
    void polyBezierTo(std::span<const Point> points);
    // Outline with the pen, interior with the brush; (right, bottom) excluded.
    void rectangle(const Rect& rect);
    void roundRect(const Rect& rect, Size corner);
    void ellipse(const Rect& rect);
    // Arcs of the ellipse in rect from the ray through start to the ray through end, in the
    // arc direction; ArcTo draws a line from the current position first and moves it.
    void arc(const Rect& rect, Point start, Point end);
    void arcTo(const Rect& rect, Point start, Point end);
    void pie(const Rect& rect, Point start, Point end);
    void chord(const Rect& rect, Point start, Point end);
    // The interior of rect with the current brush (the platform canvas's FillRect) or with
    // brush; no outline; (right, bottom) excluded.
    void fillRect(const Rect& rect);
    void fillRect(const Rect& rect, const Brush& brush);
    void fillRegion(const Region& region, const Brush& brush);
    // A path in logical units: filled with the brush under the poly-fill mode, outlined
    // with the pen, or both.
    void fillPath(const QPainterPath& path);
    void strokePath(const QPainterPath& path);
    void strokeAndFillPath(const QPainterPath& path);
    void setPixel(std::int32_t x, std::int32_t y, Color color);

    // --- Images -------------------------------------------------------------------------
    // The source rectangle of image (top-down pixel rows) into dest (logical units; a dest
    // that runs right to left or bottom to top mirrors), combined by a RasterOp code under
    // the stretch mode. SrcCopy everywhere; the other codes on raster devices.
    void stretchDIBits(const Rect& dest, const QImage& image, const Rect& source,
                       std::uint32_t rop = RasterOp::SrcCopy);
    // The whole image into dest (the platform canvas's StretchDraw of a bitmap), or at its
    // own size with its top left corner at (x, y) (the platform canvas's Draw).
    void stretchDraw(const Rect& dest, const QImage& image);
    void draw(std::int32_t x, std::int32_t y, const QImage& image);
    // rect filled by a RasterOp code without source: PatCopy, PatInvert, DstInvert,
    // Blackness, Whiteness.
    void patBlt(const Rect& rect, std::uint32_t rop);

    // --- Text ---------------------------------------------------------------------------
    // The platform canvas's TextOut: ExtTextOut without options.
    void textOut(std::int32_t x, std::int32_t y, std::string_view bytes);
    // Text at (x, y) under the text alignment, in the text colour; an opaque background
    // mode fills the text box with the background colour. options are TextOutOption flags;
    // rect (logical units) is filled with the background colour for Opaque and cuts the
    // text for Clipped. dx: advance of each byte (8-bit text; the two bytes of a
    // double-byte character add up) or each UTF-16 unit, in logical units, x/y pairs with
    // Pdy; missing entries take the font's advances.
    void extTextOut(std::int32_t x, std::int32_t y, std::uint32_t options,
                    const std::optional<Rect>& rect, std::string_view bytes,
                    std::span<const std::int32_t> dx = {});
    void extTextOutW(std::int32_t x, std::int32_t y, std::uint32_t options,
                     const std::optional<Rect>& rect, std::u16string_view units,
                     std::span<const std::int32_t> dx = {});

    // Width and height of the text with the selected font, character extra and
    // justification (the platform's GetTextExtentPoint32); height is the font's height.
    Size textExtent(std::string_view bytes) const;
    Size textExtentW(std::u16string_view units) const;
    std::int32_t textWidth(std::string_view bytes) const { return textExtent(bytes).cx; }
    // textWidth of the one byte, remembered for the font, character extra and justification
    // it was measured with: layouts measure the same characters over and over.
    std::int32_t byteWidth(std::uint8_t byte) const;
    class ByteWidthTable;
    // byteWidth for many bytes: the state is checked once, when the table is made. The table
    // is valid while the canvas's state and the process's code page stay as they are.
    ByteWidthTable byteWidths() const;
    std::int32_t textHeight(std::string_view bytes) const { return textExtent(bytes).cy; }
    TextMetrics textMetrics() const;
    // The installed face the selected font resolves to (after substitution).
    QString resolvedFaceName() const;

    // --- Records ------------------------------------------------------------------------
    // Applies one record as if its call had been made: replaying a recording.
    void play(const CanvasRecord& record);

protected:
    explicit Canvas(const DeviceInfo& device);

    // Draws one record with the state as it stands. State records arrive after the state
    // has changed, drawing records before the current position moves. A backend that only
    // keeps the state (it is kept here) ignores state records.
    virtual void execute(const CanvasRecord& record) = 0;
    // The area being painted on a window, in device pixels; none for the whole device.
    virtual std::optional<Region> systemClip() const { return std::nullopt; }

    // For backends: the selected font at device size, and a text output laid out in device
    // pixels (glyph positions, box and bounds) with the state as it stands.
    const DeviceFont& deviceFont() const;
    TextLayout layoutText(const record::Text& text) const;
    // While a text record is executed: its layout, already worked out for its bounds.
    const TextLayout* textLayoutInPlay() const { return textLayoutInPlay_; }
    // The device pixels that can be drawn on: the clip region cut by the device and the
    // system clip; none for an unbounded device without clip.
    std::optional<Region> effectiveClip() const;

private:
    void applyState(const CanvasRecord& record);
    void advancePosition(const CanvasRecord& record);
    void playText(record::Text text);
    Rect toDeviceRect(const Rect& rect) const;

    DeviceInfo device_;
    CanvasState state_;
    std::vector<CanvasState> saved_;
    // The selected font at device size (none until used), and the last few realized on
    // this canvas: drawing code switches between a handful of fonts, object by object.
    mutable std::shared_ptr<const DeviceFont> deviceFont_;
    mutable std::vector<std::shared_ptr<const DeviceFont>> recentFonts_;
    // byteWidth's widths and what they were measured with (the font held, so that no other
    // font takes its place in memory, and the code page its bytes were decoded in).
    struct ByteWidths {
        std::shared_ptr<const DeviceFont> font;
        int codePage = 0;
        std::int32_t characterExtra = 0;
        std::int32_t breakExtra = 0;
        std::int32_t breakCount = 0;
        std::bitset<256> measured;
        std::array<std::int32_t, 256> widths{};
    };
    mutable ByteWidths byteWidths_;
    const TextLayout* textLayoutInPlay_ = nullptr;
};

class Canvas::ByteWidthTable {
public:
    std::int32_t operator()(std::uint8_t byte) const {
        if (!known_.measured[byte]) measure(byte);
        return known_.widths[byte];
    }

private:
    friend class Canvas;
    ByteWidthTable(const Canvas& canvas, ByteWidths& known) : canvas_(canvas), known_(known) {}
    void measure(std::uint8_t byte) const;

    const Canvas& canvas_;
    ByteWidths& known_;
};

}  // namespace fr
