// Seeds of the picture decoders, written by the test fixtures' own writers, and damaged
// variants of them made at the fields each format's reader trusts.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "FuzzSeeds.h"
#include "HostileVariants.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace {

using fr::fuzz::Bytes;
using fr::fuzz::Field;
using fr::fuzz::Seeds;
using enum fr::fuzz::FieldRole;

using fr::fuzz::u16At;
using fr::fuzz::u32At;

QImage transparentCorner(int size) {
    // The conversion comes first because a format without an alpha channel could not hold the
    // transparent pixel.
    QImage image = fr::test::quadrants(size, size).convertToFormat(QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    return image;
}

// The fields of a device-independent bitmap's header at at (info or core header).
std::vector<Field> dibFields(std::size_t at, bool core, const std::string& prefix = "") {
    // The core header keeps width and height in two bytes each, so height lies at 6 rather than 8.
    // It has no compression or colours-used field.
    if (core) {
        return {{prefix + "width", at + 4, 2, Size},
                {prefix + "height", at + 6, 2, Size},
                {prefix + "bit-count", at + 10, 2, Code}};
    }
    // Offsets count from the header, not the file. In a BMP file the header starts at 14, which
    // puts width at 18, height at 22 and bit-count at 28.
    return {
        {prefix + "header-size", at, 4, Size},      {prefix + "width", at + 4, 4, Size},
        {prefix + "height", at + 8, 4, Size},       {prefix + "bit-count", at + 14, 2, Code},
        {prefix + "compression", at + 16, 4, Code}, {prefix + "colours-used", at + 32, 4, Size}};
}

Field named(const std::vector<Field>& fields, const char* name) {
    // Compares the full name, so a field made with a prefix is found only with it, as in
    // "dib.width".
    auto found = std::find_if(fields.begin(), fields.end(),
                              [&](const Field& field) { return field.name == name; });
    if (found == fields.end()) throw std::logic_error(std::string("no field ") + name);
    return *found;
}

std::vector<Field> only(const std::vector<Field>& fields,
                        std::initializer_list<const char*> names) {
    // Keeps the order of names, which is also the order the variants are added in.
    std::vector<Field> out;
    for (const char* name : names)
        out.push_back(named(fields, name));
    return out;
}

// Width and height set to a size the decoders' bounds still allow, over the few bytes
// of a small picture.
Bytes withDimensions(Bytes bytes, const Field& width, const Field& height, std::uint32_t w,
                     std::uint32_t h) {
    // Each value is cut to its field's width and stored in its byte order: 8000 in a two-byte
    // big-endian field becomes 0x1F, 0x40.
    return fr::fuzz::withField(fr::fuzz::withField(std::move(bytes), width, w), height, h);
}

// Where each JPEG segment with a length starts (its 0xFF), in order.
std::vector<std::pair<std::uint8_t, std::size_t>> jpegSegments(const Bytes& jpeg) {
    std::vector<std::pair<std::uint8_t, std::size_t>> segments;
    // Skips the start marker, which has no length. The walk ends at the end marker too, as the two
    // bytes left there cannot hold a marker and a length.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const std::uint8_t marker = jpeg[at + 1];
        segments.emplace_back(marker, at);
        // The length counts its own two bytes but not the marker's: a length of 67 puts the next
        // segment at at + 69.
        std::size_t next = at + 2 + fr::fuzz::fieldValue(jpeg, {"", at + 2, 2, Size, true});
        // A scan's length covers only its header. Without stepping over the data behind it, the
        // walk would stop there and the later scans of a progressive picture would not be found.
        if (marker == 0xDA) {
            // Entropy-coded data runs to the next marker that is not a stuffed zero or a restart.
            while (next + 1 < jpeg.size() && !(jpeg[next] == 0xFF && jpeg[next + 1] != 0 &&
                                               (jpeg[next + 1] < 0xD0 || jpeg[next + 1] > 0xD7)))
                ++next;
        }
        at = next;
    }
    return segments;
}

std::size_t jpegSegment(const Bytes& jpeg, std::uint8_t marker, int occurrence = 1) {
    for (const auto& [found, at] : jpegSegments(jpeg)) {
        // The count goes down only on a matching marker, so occurrence 2 returns the second such
        // segment.
        if (found == marker && --occurrence == 0) return at;
    }
    throw std::logic_error("no JPEG segment " + std::to_string(marker));
}

Field bigEndian(const std::string& name, std::size_t at, int width) {
    // JPEG stores its two-byte numbers high byte first, unlike the bitmap, icon and metafile
    // fields here.
    return {name, at, width, Size, true};
}

// A metafile's records: each one's type (function) and where it starts.
using Records = std::vector<std::pair<std::uint32_t, std::size_t>>;

Records emfRecords(const Bytes& emf) {
    Records records;
    // Each record starts with its type and then its size in bytes, which leads to the next one.
    for (std::size_t at = 0; at + 8 <= emf.size(); at += u32At(emf, at + 4)) {
        records.emplace_back(u32At(emf, at), at);
        // A size of zero would keep the walk at the same record for ever.
        if (u32At(emf, at + 4) == 0) break;
    }
    return records;
}

// Those of a placeable Windows metafile.
Records wmfRecords(const Bytes& wmf) {
    Records records;
    // The records follow a 22-byte placeable header and an 18-byte metafile header, so they start
    // at 40. Their sizes count 16-bit words: a size of 5 moves on by 10 bytes.
    for (std::size_t at = 22 + 18; at + 6 <= wmf.size(); at += 2 * u32At(wmf, at)) {
        records.emplace_back(u16At(wmf, at + 4), at);
        if (u32At(wmf, at) == 0) break;
    }
    return records;
}

std::size_t first(const Records& records, std::uint32_t type) {
    // Types can repeat, and the earliest record in the file wins. Reordering the calls that build
    // a metafile can therefore change which record is damaged.
    for (const auto& [found, at] : records) {
        if (found == type) return at;
    }
    throw std::logic_error("no metafile record " + std::to_string(type));
}

// The placeable header's checksum made right again, so a changed header field gets past it.
Bytes withPlaceableChecksum(Bytes wmf) {
    // The checksum is the exclusive or of the ten 16-bit words in bytes 0 to 19, and is stored
    // right behind them at 20. An input too short for these fields throws.
    std::uint32_t checksum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        checksum ^= u16At(wmf, 2 * i);
    return fr::fuzz::withField(std::move(wmf), {"checksum", 20, 2}, checksum);
}

}  // namespace

FRPRINT_FUZZ_SEEDS(bitmap) {
    using fr::fuzz::addCuts;
    using fr::fuzz::addHostileVariants;
    using fr::test::writeBmp;
    // Five pixels make rows that need padding to four bytes: 5 bytes become 8 at 8 bits, and 15
    // become 16 at 24 bits.
    QImage image = fr::test::quadrants(5, 3);
    Seeds seeds;
    std::map<int, Bytes> byDepth;
    for (int bits : {4, 8, 16, 24, 32}) {
        byDepth[bits] = writeBmp(image, {bits, false, false, false, {}});
        seeds.push_back({"bmp" + std::to_string(bits), byDepth[bits]});
    }
    const Bytes core = writeBmp(image, {8, true, true, false, {}});
    const Bytes masks = writeBmp(image, {16, true, false, true, {}});
    // Nine pixels at one bit each need one bit more than a full byte.
    QImage mono(9, 2, QImage::Format_RGB32);
    mono.fill(Qt::white);
    const Bytes one = writeBmp(mono, {1, false, false, false, {}});
    seeds.push_back({"bmp8-core", core});
    seeds.push_back({"bmp16-565-top-down", masks});
    seeds.push_back({"bmp1", one});

    const Bytes& bmp8 = byDepth[8];
    const Bytes& bmp24 = byDepth[24];
    const Bytes& bmp32 = byDepth[32];
    const std::vector<Field> info = dibFields(14, false);
    std::vector<Field> header = only(info, {"header-size", "width", "height", "bit-count"});
    // This field belongs to the file header and counts from the start of the file, so the default
    // origin of 0 is right.
    header.push_back({"bits-offset", 10, 4, Offset});
    addHostileVariants(seeds, "bmp8", bmp8, header);
    addHostileVariants(seeds, "bmp32", bmp32, only(info, {"bit-count"}));
    // The masks follow the 14-byte file header and the 40-byte info header, so the red one lies at
    // 54.
    addHostileVariants(
        seeds, "bmp16-565-top-down", masks,
        {named(info, "height"), named(info, "compression"), {"red-mask", 54, 4, Code}});
    // The core flag must match the picture: with the info layout, height would be written two
    // bytes too far on.
    addHostileVariants(seeds, "bmp8-core", core, dibFields(14, true));
    addHostileVariants(seeds, "bmp1", one, only(info, {"colours-used"}));
    // Cut inside the header, the colour table and the last row.
    addCuts(seeds, "bmp8", bmp8, {20, 14 + 40 + 6, bmp8.size() - 1});
    addCuts(seeds, "bmp24", bmp24, {bmp24.size() - 1});
    // Core colour entries take three bytes, so 10 bytes past the 12-byte header is one byte into
    // the fourth entry.
    addCuts(seeds, "bmp8-core", core, {14 + 12 + 10, core.size() - 1});
    // Huge dimensions within the bounds, over the rows of a 5 × 3 picture.
    const Field width = named(info, "width");
    const Field height = named(info, "height");
    // At one byte a pixel, these dimensions call for 64 MiB of rows, while the file holds 24 bytes
    // of them.
    seeds.push_back({"bmp8.huge-8192x8192", withDimensions(bmp8, width, height, 8192, 8192)});
    // The cast stores the negative height as 0xFFFF8001, which a BMP reader takes as 32767 rows
    // from the top down. At 6144 bytes a row that is about 201 million bytes.
    seeds.push_back({"bmp24.huge-2048x-32767", withDimensions(bmp24, width, height, 2048,
                                                              static_cast<std::uint32_t>(-32767))});
    return seeds;
}

FRPRINT_FUZZ_SEEDS(jpeg) {
    using fr::test::writeJpeg;
    // 24 by 16 pixels cover several 8 by 8 blocks, so the scans hold more than a single block.
    QImage image = fr::test::quadrants(24, 16);
    const Bytes baseline = writeJpeg(image, 80);
    const Bytes progressive = writeJpeg(image, 50, true);
    const Bytes gray = writeJpeg(image, 90, false, true);
    Seeds seeds{
        {"jpeg-baseline", baseline}, {"jpeg-progressive", progressive}, {"jpeg-gray", gray}};

    // A baseline picture has its frame header under 0xC0. jpegSegment() throws if the writer
    // leaves out one of these segments.
    const std::size_t sof = jpegSegment(baseline, 0xC0);
    const std::size_t dqt = jpegSegment(baseline, 0xDB);
    const std::size_t dht = jpegSegment(baseline, 0xC4);
    const std::size_t sos = jpegSegment(baseline, 0xDA);
    // Height comes before width in a frame header: after the marker, the length and one precision
    // byte, height is at 5, width at 7 and the component count at 9.
    const Field height = bigEndian("sof.height", sof + 5, 2);
    const Field width = bigEndian("sof.width", sof + 7, 2);
    fr::fuzz::addHostileVariants(seeds, "jpeg-baseline", baseline,
                                 {bigEndian("sof.length", sof + 2, 2),
                                  height,
                                  width,
                                  {"sof.components", sof + 9, 1, Size},
                                  bigEndian("dqt.length", dqt + 2, 2),
                                  bigEndian("dht.length", dht + 2, 2),
                                  bigEndian("sos.length", sos + 2, 2)});
    // A progressive frame header has the marker 0xC2, so a search for 0xC0 would throw here.
    const std::size_t sof2 = jpegSegment(progressive, 0xC2);
    // The second scan is reached only because jpegSegments() steps over the data of the first.
    const std::size_t scan2 = jpegSegment(progressive, 0xDA, 2);
    fr::fuzz::addHostileVariants(
        seeds, "jpeg-progressive", progressive,
        {bigEndian("sof.height", sof2 + 5, 2), bigEndian("sof.width", sof2 + 7, 2),
         bigEndian("scan2.length", scan2 + 2, 2)});
    // A gray picture has one component, so the hostile value 1 equals the present one and adds no
    // variant.
    const std::size_t graySof = jpegSegment(gray, 0xC0);
    fr::fuzz::addHostileVariants(seeds, "jpeg-gray", gray,
                                 {{"sof.components", graySof + 9, 1, Size}});
    // Cut inside the first scan's data, before the end marker, and inside a later scan.
    fr::fuzz::addCuts(seeds, "jpeg-baseline", baseline,
                      {(sos + baseline.size()) / 2, baseline.size() - 2});
    // A scan header takes at most 16 bytes with its marker, so a cut 20 bytes on lies behind it.
    fr::fuzz::addCuts(seeds, "jpeg-progressive", progressive, {scan2 + 20});
    // The two-byte fields can hold 8000, so the dimensions are stored uncut.
    seeds.push_back(
        {"jpeg-baseline.huge-8000x8000", withDimensions(baseline, width, height, 8000, 8000)});
    return seeds;
}

FRPRINT_FUZZ_SEEDS(icon) {
    using fr::test::writeIco;
    const Bytes ico32 = writeIco({{transparentCorner(16), 32}});
    const Bytes ico4 = writeIco({{transparentCorner(8), 4}});
    // Two entries of different size and depth give the reader a choice, and make the second
    // entry's offset worth damaging.
    const Bytes two = writeIco({{transparentCorner(4), 8}, {transparentCorner(6), 24}});
    Seeds seeds{{"ico32", ico32}, {"ico4", ico4}, {"ico8-24", two}};
    // The directory and its entry, the entry's bitmap header, the second of two entries.
    fr::fuzz::addHostileVariants(
        seeds, "ico32", ico32,
        {{"count", 4, 2, Size}, {"entry-size", 14, 4, Size}, {"entry-offset", 18, 4, Offset}});
    // The directory starts with 6 bytes, and an entry holds its image's position 12 bytes in, so
    // the first one is at 18. Reading it from the file keeps the header fields right if the writer
    // moves the image.
    const std::size_t dib = u32At(ico4, 18);
    const std::vector<Field> header = dibFields(dib, false, "dib.");
    fr::fuzz::addHostileVariants(
        seeds, "ico4", ico4,
        only(header, {"dib.header-size", "dib.width", "dib.height", "dib.bit-count"}));
    // The second entry follows the 6-byte start and one 16-byte entry, so its offset field is at
    // 34.
    fr::fuzz::addHostileVariants(seeds, "ico8-24", two,
                                 {{"type", 2, 2, Code}, {"entry2-offset", 6 + 16 + 12, 4, Offset}});
    // Cut inside the directory, the bitmap header, the colour rows and the mask.
    fr::fuzz::addCuts(seeds, "ico32", ico32, {10, u32At(ico32, 18) + 20, ico32.size() - 1});
    // Past the 40-byte header and 16 colours of four bytes each, four more bytes make up one row
    // of eight 4-bit pixels. The cut leaves that row and nothing after it.
    fr::fuzz::addCuts(seeds, "ico4", ico4, {dib + 40 + 16 * 4 + 4});
    // An icon's bitmap height covers the colour rows and the mask together, so a picture 8192 high
    // is stored as 16384.
    seeds.push_back(
        {"ico4.huge-8192x8192", withDimensions(ico4, named(header, "dib.width"),
                                               named(header, "dib.height"), 8192, 2 * 8192)});
    return seeds;
}

FRPRINT_FUZZ_SEEDS(metafile) {
    using fr::test::EmfWriter;
    using fr::test::WmfWriter;
    QImage image = fr::test::quadrants(4, 2);
    // Pens, brushes and fonts are created under a handle before they are selected. The first
    // stretchDIBits and the first selectClipRects are the ones damaged below, so a call of the
    // same kind put before them would move the damage.
    auto emf = EmfWriter({0, 0, 5000, 3000})
                   .setMapMode(8)
                   .setWindowOrg(0, 0)
                   .setWindowExt(1000, 600)
                   .setViewportExt(189, 113)
                   .createPen(1, 1, 3, 0x0000FF)
                   .createBrush(2, 2, 0x00FF00, 3)
                   .createFont(3, -40, QStringLiteral("Arial"), 700, true, true, 450)
                   .selectObject(1)
                   .selectObject(2)
                   .selectObject(3)
                   .saveDc()
                   .intersectClip({10, 10, 900, 500})
                   .excludeClip({20, 20, 40, 40})
                   .rectangle({0, 0, 100, 100})
                   .ellipse({100, 0, 200, 100})
                   .roundRect({200, 0, 300, 100}, 20, 20)
                   .polygon({{0, 0}, {50, 50}, {0, 50}})
                   .polyline16({{0, 0}, {9, 9}, {0, 9}})
                   .polyPolygon16({{{0, 0}, {5, 0}, {5, 5}}, {{6, 6}, {8, 6}, {8, 8}}})
                   .moveTo(0, 0)
                   .lineTo(500, 500)
                   .setTextColor(0xFF0000)
                   .setBkMode(2)
                   .setTextAlign(24)
                   .textW(10, 300, QStringLiteral("Text"), 4, {0, 250, 400, 350}, {20, 20, 20, 20})
                   .textA(10, 400, "Bytes")
                   .restoreDc(-1)
                   .selectClipRects({{0, 0, 50, 50}, {60, 60, 90, 90}})
                   .stretchDIBits({300, 300, 400, 360}, image)
                   .stretchDIBits({0, 0, 4, 2}, image, 8)
                   .bitBlt({0, 0, 4, 2}, 0xCC0020, image)
                   .bitBlt({0, 0, 50, 50}, 0xF00021)
                   .stretchBlt({0, 0, 40, 20}, image)
                   .selectClipRects({})
                   .setMapMode(2)
                   .rectangle({0, 0, 100, -100})
                   .deleteObject(1)
                   .finish();
    // The create calls here name no handle. Objects are selected by the slot they got in order of
    // creation: pen 0, brush 1, font 2.
    auto wmf = WmfWriter({0, 0, 2000, 1000}, 1440)
                   .setWindowOrg(0, 0)
                   .setWindowExt(2000, 1000)
                   .createPen(0, 10, 0x0000FF)
                   .createBrush(0, 0x00FF00)
                   .createFont(-100, "Courier New", 700, 900)
                   .selectObject(0)
                   .selectObject(1)
                   .selectObject(2)
                   .saveDc()
                   .intersectClip({0, 0, 1000, 1000})
                   .rectangle({0, 0, 500, 500})
                   .ellipse({500, 0, 1000, 500})
                   .polygon({{0, 0}, {100, 100}, {0, 100}})
                   .polyline({{0, 0}, {50, 50}})
                   .moveTo(0, 0)
                   .lineTo(100, 200)
                   .restoreDc()
                   .setTextColor(0x000000)
                   .setBkMode(1)
                   .setTextAlign(0)
                   .textOut(10, 10, "Hello")
                   .extTextOut(10, 200, "World", 6, {0, 150, 500, 300})
                   .stretchDib({600, 600, 800, 700}, image)
                   .deleteObject(0)
                   .finish();
    // The empty metafiles come from writers with no drawing calls, so a player meets a file with
    // nothing to draw.
    Seeds seeds{{"emf", emf},
                {"wmf", wmf},
                {"emf-empty", EmfWriter().finish()},
                {"wmf-empty", WmfWriter().finish()}};

    // The header's sizes, then the counts, offsets and handles inside records the player
    // reads after libuemf has checked them.
    const auto records = emfRecords(emf);
    const std::size_t polyPolygon = first(records, 91);
    const std::size_t text = first(records, 84);
    const std::size_t dib = first(records, 81);
    // The offset in the record counts from the record's own start, so dib is added to find the
    // bitmap header in the file.
    const std::size_t bmi = dib + u32At(emf, dib + 48);
    const std::size_t clip = first(records, 75);
    // These fields need no name, since withDimensions() uses only their place and width.
    const Field dibWidth{"", bmi + 4, 4};
    const Field dibHeight{"", bmi + 8, 4};
    // The string and bitmap offsets take their record's start as origin. The "back" value is then
    // 48 for both, the place of the offset field inside its own record, and "end" is the distance
    // from the record to the end of the file.
    fr::fuzz::addHostileVariants(seeds, "emf", emf,
                                 {{"header-size", 4, 4, Size},
                                  {"length", 48, 4, Size},
                                  {"polypolygon16.points", polyPolygon + 28, 4, Size},
                                  {"exttextoutw.chars", text + 44, 4, Size},
                                  {"exttextoutw.string", text + 48, 4, Offset, false, text},
                                  {"stretchdibits.bmi-offset", dib + 48, 4, Offset, false, dib},
                                  {"stretchdibits.bits-size", dib + 60, 4, Size},
                                  {"extselectcliprgn.rects", clip + 24, 4, Size},
                                  {"restoredc.relative", first(records, 34) + 8, 4, Size}});
    // A frame, and a bitmap in a record, of huge dimensions over the same few bytes.
    seeds.push_back(
        {"emf.huge-frame", withDimensions(emf, {"", 32, 4}, {"", 36, 4}, 0x7FFFFFFF, 0x7FFFFFFF)});
    // Only the bitmap header inside the record changes. The record's size and the amount of pixel
    // data stay as they were.
    seeds.push_back(
        {"emf.stretchdibits.huge-8192x8192", withDimensions(emf, dibWidth, dibHeight, 8192, 8192)});
    // The first cut falls inside the header, the second halfway through the text record's string
    // offset at 48, and the third inside the 20-byte closing record.
    fr::fuzz::addCuts(seeds, "emf", emf, {60, text + 50, emf.size() - 10});

    const auto calls = wmfRecords(wmf);
    // The bitmap header lies 28 bytes into this record, after its size, function and parameters.
    // The huge variant below counts from there.
    const std::size_t stretch = first(calls, 0x0F43);
    // The placeable header's fields with the checksum made right, then the checksum itself.
    Seeds placeable;
    // These variants go into a list of their own so that the checksum can be corrected before they
    // join the seeds.
    fr::fuzz::addHostileVariants(placeable, "wmf", wmf, {{"inch", 14, 2, Size}});
    for (fr::fuzz::Seed& seed : placeable) {
        // The variant cut inside "inch" has 15 bytes and no checksum field. Correcting it would
        // throw, so only full-length variants are changed.
        if (seed.bytes.size() == wmf.size()) seed.bytes = withPlaceableChecksum(seed.bytes);
        seeds.push_back(std::move(seed));
    }
    // The checksum variants are added uncorrected, as a wrong checksum is their point. The other
    // fields lie behind the placeable header and do not affect its checksum.
    fr::fuzz::addHostileVariants(seeds, "wmf", wmf,
                                 {{"checksum", 20, 2, Code},
                                  {"length", 28, 4, Size},
                                  {"polygon.count", first(calls, 0x0324) + 6, 2, Size},
                                  {"exttextout.count", first(calls, 0x0A32) + 10, 2, Size},
                                  {"restoredc.relative", first(calls, 0x0127) + 6, 2, Size}});
    // Width and height are 4 and 8 bytes into the bitmap header, which makes them 32 and 36 bytes
    // into the record.
    seeds.push_back(
        {"wmf.stretchdib.huge-8192x8192",
         withDimensions(wmf, {"", stretch + 28 + 4, 4}, {"", stretch + 28 + 8, 4}, 8192, 8192)});
    // The cuts fall halfway through the length field at 28, right after the bitmap's width and
    // height, and in the middle of the 6-byte closing record.
    fr::fuzz::addCuts(seeds, "wmf", wmf, {30, stretch + 40, wmf.size() - 3});
    return seeds;
}
