/*
 * Checks how metafiles in both forms, enhanced (EMF) and placeable (WMF), are measured, loaded and
 * saved. Writers build a sound file in memory; the tests load it as it is, read it out of a longer
 * stream, or first overwrite bytes at known offsets. A failed load must raise InvalidGraphic and
 * leave a new metafile empty, or the stream where it was.
 */
#include <gtest/gtest.h>
#include <uemf.h>

#include "platform/LittleEndian.h"
#include "platform/MemoryStream.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Metafile.h"
#include "support/MetafileWriters.h"

namespace fr {
namespace {

using test::EmfWriter;
using test::WmfWriter;

Metafile loaded(const std::vector<std::uint8_t>& bytes) {
    Metafile metafile;
    metafile.loadFromBytes(bytes);
    return metafile;
}

TEST(MetafileTest, SizeIsTheFrameAtScreenResolution) {
    // 5 cm × 2.54 cm: 188.976 and 96 pixels.
    Metafile emf = loaded(EmfWriter({100, 200, 5100, 2740}).rectangle({0, 0, 10, 10}).finish());
    EXPECT_TRUE(emf.isEnhanced());
    EXPECT_EQ(emf.width(), 189);
    EXPECT_EQ(emf.height(), 96);

    // A placeable metafile reports its box in its own units.
    Metafile wmf = loaded(WmfWriter({0, 0, 2880, 720}, 1440).rectangle({0, 0, 10, 10}).finish());
    EXPECT_FALSE(wmf.isEnhanced());
    EXPECT_EQ(wmf.width(), 2880);
    EXPECT_EQ(wmf.height(), 720);
    EXPECT_EQ(wmf.format().inch, 1440);
}

TEST(MetafileTest, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(mulDiv(5, 1, 2), 3);
    // -2.5 goes to -3, and 7 × 3 / -2 = -10.5 goes to -11. A zero divisor gives -1, and a quotient
    // too large for 32 bits is held at the largest value.
    EXPECT_EQ(mulDiv(-5, 1, 2), -3);
    EXPECT_EQ(mulDiv(7, 3, -2), -11);
    EXPECT_EQ(mulDiv(1, 1, 0), -1);
    EXPECT_EQ(mulDiv(0x7FFFFFFF, 4, 1), 0x7FFFFFFF);
}

TEST(MetafileTest, ReadsItsOwnLengthAndLeavesTheRest) {
    for (auto bytes : {EmfWriter().ellipse({0, 0, 5, 5}).finish(), WmfWriter().finish()}) {
        MemoryStream stream(bytes);
        stream.setPosition(stream.size());
        stream.write("tail", 4);
        stream.setPosition(0);
        Metafile metafile;
        // The limit takes in the four extra bytes too, so the end can only come from the length
        // the metafile itself declares.
        metafile.loadOwnLength(stream, stream.size());
        EXPECT_EQ(stream.position(), static_cast<std::int64_t>(bytes.size()));
        EXPECT_EQ(metafile.bytes(), bytes);

        // A limit short of the declared length is damage; the stream stays put.
        stream.setPosition(0);
        EXPECT_THROW(metafile.loadOwnLength(stream, static_cast<std::int64_t>(bytes.size()) - 2),
                     InvalidGraphic);
        EXPECT_EQ(stream.position(), 0);
    }
}

std::vector<std::uint8_t> with32(std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t v) {
    le::put32(bytes.data() + at, v);
    return bytes;
}
std::vector<std::uint8_t> with16(std::vector<std::uint8_t> bytes, std::size_t at, std::uint16_t v) {
    le::put16(bytes.data() + at, v);
    return bytes;
}

TEST(MetafileTest, DamagedMetafilesRaise) {
    auto emf = EmfWriter().rectangle({0, 0, 10, 10}).finish();
    std::size_t firstRecord = le::get32(emf.data() + 4);
    auto noEnd = emf;
    noEnd.resize(emf.size() - 20);  // drops the end record
    // Offset 48 holds the length the header declares. It follows the shortened data, or this would
    // be just another file longer than its bytes.
    le::put32(noEnd.data() + 48, static_cast<std::uint32_t>(noEnd.size()));
    auto wmf = WmfWriter().rectangle({0, 0, 10, 10}).finish();

    // The EMF signature is at 40, and a record's size follows its 4-byte type; a rectangle record
    // of 12 bytes leaves 4 for a box of 16. WMF records start at 40, after headers of 22 and 18
    // bytes. The checksum at 20 is the XOR of the words before it, so clearing the 1440 at 14 must
    // also take 1440 out of the checksum, or the case would test a wrong checksum again.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"no signature", with32(emf, 40, 0x12345678)},
        {"longer than its bytes", with32(emf, 48, static_cast<std::uint32_t>(emf.size() + 4))},
        {"record past the end", with32(emf, firstRecord + 4, 0x1000)},
        {"record size not a multiple of 4", with32(emf, firstRecord + 4, 22)},
        {"record size 0", with32(emf, firstRecord + 4, 0)},
        {"no end record", noEnd},
        {"rectangle record too short for its box", with32(emf, firstRecord + 4, 12)},
        {"wrong checksum", with16(wmf, 20, 0)},
        {"no units per inch", with16(with16(wmf, 14, 0), 20, le::get16(wmf.data() + 20) ^ 1440)},
        {"record past the end", with32(wmf, 40, 0x10000)},
        {"record of no size", with32(wmf, 40, 0)},
        {"neither form", {1, 2, 3, 4}},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        Metafile metafile;
        EXPECT_THROW(metafile.loadFromBytes(bytes), InvalidGraphic);
        EXPECT_TRUE(metafile.isEmpty());
    }
}

TEST(MetafileTest, RecordsOfUnknownTypesAreKeptForThePlayerToSkip) {
    std::vector<std::uint8_t> unknown(12, 0);
    le::put32(unknown.data(), 200);
    le::put32(unknown.data() + 4, 12);
    auto bytes = EmfWriter().raw(unknown).finish();
    Metafile metafile = loaded(bytes);
    // The header, the unknown record and the end record.
    EXPECT_EQ(metafile.format().records.size(), 3u);
    MemoryStream out;
    metafile.saveToStream(out);
    EXPECT_EQ(out.bytes(), bytes);
}

}  // namespace
}  // namespace fr
