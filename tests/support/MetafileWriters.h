#pragma once
// Writers of metafiles for fixtures: an enhanced metafile (EMF) and a placeable Windows
// metafile (WMF), record by record through libuemf's record builders, so the bytes are
// laid out by a hand other than the reader's. Colours are 0x00BBGGRR.

#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace fr::test {

struct IntRect {
    std::int32_t left, top, right, bottom;
};
struct IntPoint {
    std::int32_t x, y;
};

class EmfWriter {
public:
    // frame in hundredths of a millimetre; the reference device has 96 pixels per inch
    // (960 × 960 pixels on 254 × 254 mm).
    explicit EmfWriter(IntRect frame = {0, 0, 2540, 2540});

    EmfWriter& setMapMode(std::uint32_t mode);
    EmfWriter& setWindowOrg(std::int32_t x, std::int32_t y);
    EmfWriter& setWindowExt(std::int32_t cx, std::int32_t cy);
    EmfWriter& setViewportOrg(std::int32_t x, std::int32_t y);
    EmfWriter& setViewportExt(std::int32_t cx, std::int32_t cy);
    EmfWriter& saveDc();
    EmfWriter& restoreDc(std::int32_t relative = -1);

    EmfWriter& createPen(std::uint32_t handle, std::uint32_t style, std::int32_t width,
                         std::uint32_t color);
    EmfWriter& createBrush(std::uint32_t handle, std::uint32_t style, std::uint32_t color,
                           std::int32_t hatch = 0);
    EmfWriter& createFont(std::uint32_t handle, std::int32_t height, const QString& face,
                          std::int32_t weight = 400, bool italic = false, bool underline = false,
                          std::int32_t escapement = 0, std::uint8_t charset = 1);
    EmfWriter& selectObject(std::uint32_t handle);
    EmfWriter& deleteObject(std::uint32_t handle);

    EmfWriter& setTextColor(std::uint32_t color);
    EmfWriter& setBkColor(std::uint32_t color);
    EmfWriter& setBkMode(std::uint32_t mode);
    EmfWriter& setTextAlign(std::uint32_t align);
    EmfWriter& setPolyFillMode(std::uint32_t mode);

    EmfWriter& moveTo(std::int32_t x, std::int32_t y);
    EmfWriter& lineTo(std::int32_t x, std::int32_t y);
    EmfWriter& rectangle(IntRect r);
    EmfWriter& ellipse(IntRect r);
    EmfWriter& roundRect(IntRect r, std::int32_t cx, std::int32_t cy);
    EmfWriter& polygon(const std::vector<IntPoint>& points);
    EmfWriter& polyline(const std::vector<IntPoint>& points);
    EmfWriter& polygon16(const std::vector<IntPoint>& points);
    EmfWriter& polyline16(const std::vector<IntPoint>& points);
    EmfWriter& polyPolygon16(const std::vector<std::vector<IntPoint>>& polygons);

    EmfWriter& intersectClip(IntRect r);
    EmfWriter& excludeClip(IntRect r);
    // A clip region of device rectangles (RGN_COPY); none resets the clip.
    EmfWriter& selectClipRects(const std::vector<IntRect>& rects);

    EmfWriter& textW(std::int32_t x, std::int32_t y, const QString& text, std::uint32_t options = 0,
                     IntRect clip = {0, 0, 0, 0}, const std::vector<std::uint32_t>& dx = {});
    EmfWriter& textA(std::int32_t x, std::int32_t y, const std::string& bytes,
                     std::uint32_t options = 0, IntRect clip = {0, 0, 0, 0});

    EmfWriter& stretchDIBits(IntRect dest, const QImage& image, int bitCount = 24);
    // A source-less BitBlt (PATCOPY, BLACKNESS, WHITENESS) or one with image as source.
    EmfWriter& bitBlt(IntRect dest, std::uint32_t rop, const QImage& image = {});
    EmfWriter& stretchBlt(IntRect dest, const QImage& image);

    // Any record bytes as they stand (damaged ones too).
    EmfWriter& raw(std::vector<std::uint8_t> record);
    // A libuemf record (freed here).
    EmfWriter& record(char* uemfRecord);

    // The file: the header with its sizes filled in, the records, the end record.
    std::vector<std::uint8_t> finish() const;

private:
    IntRect frame_;
    std::vector<std::uint8_t> records_;
    std::uint32_t count_ = 0;
    std::uint32_t handles_ = 1;
};

class WmfWriter {
public:
    // bbox in logical units, inch of them to the inch.
    explicit WmfWriter(IntRect bbox = {0, 0, 1440, 1440}, std::uint16_t inch = 1440);

    WmfWriter& setWindowOrg(std::int16_t x, std::int16_t y);
    WmfWriter& setWindowExt(std::int16_t cx, std::int16_t cy);
    WmfWriter& saveDc();
    WmfWriter& restoreDc(std::int16_t relative = -1);
    // Objects take the lowest free slot of the table, as the reader assigns them.
    WmfWriter& createPen(std::uint16_t style, std::uint16_t width, std::uint32_t color);
    WmfWriter& createBrush(std::uint16_t style, std::uint32_t color, std::uint16_t hatch = 0);
    WmfWriter& createFont(std::int16_t height, const std::string& face, std::int16_t weight = 400,
                          std::int16_t escapement = 0);
    WmfWriter& selectObject(std::uint16_t index);
    WmfWriter& deleteObject(std::uint16_t index);
    WmfWriter& setTextColor(std::uint32_t color);
    WmfWriter& setBkMode(std::uint16_t mode);
    WmfWriter& setTextAlign(std::uint16_t align);
    WmfWriter& moveTo(std::int16_t x, std::int16_t y);
    WmfWriter& lineTo(std::int16_t x, std::int16_t y);
    WmfWriter& rectangle(IntRect r);
    WmfWriter& ellipse(IntRect r);
    WmfWriter& polygon(const std::vector<IntPoint>& points);
    WmfWriter& polyline(const std::vector<IntPoint>& points);
    WmfWriter& intersectClip(IntRect r);
    WmfWriter& textOut(std::int16_t x, std::int16_t y, const std::string& bytes);
    WmfWriter& extTextOut(std::int16_t x, std::int16_t y, const std::string& bytes,
                          std::uint16_t options = 0, IntRect clip = {0, 0, 0, 0});
    WmfWriter& stretchDib(IntRect dest, const QImage& image);
    WmfWriter& raw(std::vector<std::uint8_t> record);
    WmfWriter& record(char* uwmfRecord);

    // Placeable header (with its checksum), metafile header, records, end record.
    std::vector<std::uint8_t> finish() const;

private:
    IntRect bbox_;
    std::uint16_t inch_;
    std::vector<std::uint8_t> records_;
    std::uint16_t objects_ = 0;
    std::uint32_t largest_ = 0;
};

}  // namespace fr::test
