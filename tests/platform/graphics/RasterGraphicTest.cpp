/*
 * Loads bitmaps, icons and JPEG images from files built in memory and compares what they decode to
 * with the image each file was built from. Damaged copies have header fields overwritten, the end
 * cut off or the data spoiled; loading them must raise and must not leave a half-loaded graphic.
 * The stream tests check that a graphic takes exactly the count of bytes it is told to and writes
 * the same bytes back. The last test puts a graphic into a Picture and checks that a copy shares
 * nothing with it.
 */
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "support/Bytes.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

using test::BmpOptions;

// The caller has to name the graphic type, since the bytes alone cannot tell the compiler which
// one to make.
template <typename G>
G loaded(const std::vector<std::uint8_t>& bytes) {
    G graphic;
    graphic.loadFromBytes(bytes);
    return graphic;
}

// Two colours for the 1-bit case, the four quadrants for the others.
QImage fixtureFor(int bitCount) {
    if (bitCount > 1) return test::quadrants(7, 4);
    QImage image(7, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// The sizes are compared first because the loops read both images by the expected one's
// coordinates. Pixels are compared as QRgb values, so the two images may differ in format. A
// failed ASSERT leaves only this helper; the calling test goes on.
void expectSamePixels(const QImage& actual, const QImage& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

TEST(BitmapTest, DecodesEveryDepthAndRowOrder) {
    struct Case {
        int bits;
        bool topDown;
        bool core;
        bool masks565;
    };
    // Width 7 leaves padding at the end of every row of every depth.
    const Case cases[] = {
        {1, false, false, false},  {1, true, false, false},   {4, false, false, false},
        {4, false, true, false},   {8, false, false, false},  {8, true, false, false},
        {8, false, true, false},   {16, false, false, false}, {16, true, false, true},
        {24, false, false, false}, {24, true, false, false},  {24, false, true, false},
        {32, false, false, false}, {32, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << c.topDown << ", core "
                                        << c.core << ", 5-6-5 " << c.masks565);
        // The options are filled by position, so this order has to follow the members of
        // BmpOptions.
        BmpOptions options{c.bits, c.topDown, c.core, c.masks565, {}};
        // The same upright picture is expected whichever way the rows are stored, so a reader that
        // ignored the row order would show it upside down and fail.
        QImage expected = fixtureFor(c.bits);
        Bitmap bitmap = loaded<Bitmap>(test::writeBmp(expected, options));
        EXPECT_EQ(bitmap.width(), 7);
        EXPECT_EQ(bitmap.height(), 4);
        expectSamePixels(bitmap.image(), expected);
    }
}

TEST(BitmapTest, RowsStartWhereTheFileHeaderSays) {
    QImage expected = test::quadrants(4, 2);
    auto bytes = test::writeBmp(expected);
    // Four spare bytes between header and rows, as some writers leave.
    bytes.insert(bytes.begin() + 54, {0xEE, 0xEE, 0xEE, 0xEE});
    // Byte 10 begins the little-endian offset of the rows. The headers take 14 + 40 = 54 bytes and
    // the spare ones 4, so it becomes 58, which fits in the low byte. Rows read from 54 would
    // begin with the 0xEE filler.
    bytes[10] = 58;
    expectSamePixels(loaded<Bitmap>(bytes).image(), expected);
}

TEST(GraphicTest, WritesBackTheBytesItWasLoadedFrom) {
    auto bmp = test::writeBmp(test::quadrants(3, 3), {8, false, false, false, {}});
    // Bytes after the bitmap belong to it too: the record gave their count.
    bmp.push_back(0x99);
    MemoryStream stream;
    stream.writeU8(0x11);
    stream.write(bmp.data(), bmp.size());
    stream.writeU8(0x22);
    // The bitmap lies between two marker bytes. Loading starts after the first and must stop
    // before the second, at 1 + the bitmap's size.
    stream.setPosition(1);

    Bitmap bitmap;
    bitmap.loadFromStream(stream, static_cast<std::int64_t>(bmp.size()));
    EXPECT_EQ(stream.position(), static_cast<std::int64_t>(1 + bmp.size()));
    MemoryStream out;
    bitmap.saveToStream(out);
    // The extra 0x99 comes back as well, which a bitmap encoded afresh from its pixels would not
    // give.
    EXPECT_EQ(out.bytes(), bmp);
}

TEST(GraphicTest, NoBytesMakeAnEmptyGraphicOfEveryKind) {
    QImage image = test::quadrants(2, 2);
    const std::pair<GraphicKind, std::vector<std::uint8_t>> cases[] = {
        {GraphicKind::Bitmap, test::writeBmp(image)},
        {GraphicKind::Icon, test::writeIco({{image.convertToFormat(QImage::Format_ARGB32), 32}})},
        {GraphicKind::Jpeg, test::writeJpeg(image)}};
    for (const auto& [kind, bytes] : cases) {
        auto graphic = Picture::makeGraphic(kind);
        graphic->loadFromBytes(bytes);
        // The graphic must hold a picture first; otherwise the checks below would pass on one that
        // was never filled.
        EXPECT_EQ(graphic->width(), 2);
        MemoryStream none;
        // A count of zero is not an error, even on an empty stream: it clears the graphic, which
        // then saves as no bytes at all.
        graphic->loadFromStream(none, 0);
        EXPECT_TRUE(graphic->isEmpty());
        EXPECT_EQ(graphic->width(), 0);
        EXPECT_TRUE(graphic->toImage24().isNull());
        MemoryStream out;
        graphic->saveToStream(out);
        EXPECT_EQ(out.size(), 0);
    }
}

// Works on its own copy, so the sound file can serve for the next case. The new bytes replace old
// ones without changing the length, and must fit between the given offset and the end.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, std::size_t at,
                                  std::vector<std::uint8_t> with) {
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

TEST(BitmapTest, DamagedFilesRaiseAndKeepThePreviousPicture) {
    auto good = test::writeBmp(test::quadrants(4, 4));
    auto truncated = good;
    truncated.pop_back();
    // Numbers are little-endian. The 14-byte file header is followed by the info header, with its
    // own size at 14, the width at 18, the bits per pixel at 28 and the compression at 30. The
    // width {0, 0, 0x10, 0} is thus 0x100000 = 1,048,576 pixels, and {0xFF, 0x7F, 0, 0} is 32,767.
    const std::vector<std::uint8_t> damaged[] = {
        truncated,                                    // one row byte missing
        patched(good, 0, {'X', 'M'}),                 // no BMP signature
        patched(good, 28, {7, 0}),                    // 7 bits per pixel
        patched(good, 30, {1, 0, 0, 0}),              // run-length compression
        patched(good, 18, {0, 0, 0, 0}),              // zero width
        patched(good, 18, {0, 0, 0x10, 0}),           // a million pixels wide on 48 bytes
        patched(good, 18, {0xFF, 0x7F, 0, 0}),        // wider than any bitmap may be
        patched(good, 14, {0xFF, 0xFF, 0xFF, 0xFF}),  // a header larger than the file
        {'B', 'M', 1, 2},                             // a file header alone
    };
    // One bitmap goes through all the damaged files. It must still hold the good bytes and width
    // after each, so a load may replace the old picture only once the new one has proved readable.
    Bitmap bitmap = loaded<Bitmap>(good);
    for (const auto& bytes : damaged) {
        EXPECT_THROW(bitmap.loadFromBytes(bytes), InvalidGraphic) << test::hex(bytes);
        EXPECT_EQ(bitmap.bytes(), good);
        EXPECT_EQ(bitmap.width(), 4);
    }
    // The loop above has shown that these bytes raise; here the wording of the message is
    // compared.
    try {
        bitmap.loadFromBytes(truncated);
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
}

TEST(GraphicTest, AStreamShorterThanTheCountRaisesAStreamError) {
    MemoryStream stream(test::writeBmp(test::quadrants(2, 2)));
    Bitmap bitmap;
    // One byte more than the stream holds. This is the stream's error and not InvalidGraphic, and
    // neither the position nor the graphic may change.
    EXPECT_THROW(bitmap.loadFromStream(stream, stream.size() + 1), StreamReadError);
    EXPECT_EQ(stream.position(), 0);
    EXPECT_TRUE(bitmap.isEmpty());
}

TEST(JpegImageTest, DecodesWhatLibjpegEncoded) {
    struct Case {
        bool progressive;
        bool grayscale;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "progressive " << c.progressive << ", grey " << c.grayscale);
        QImage source = test::quadrants(32, 16);
        JpegImage jpeg =
            loaded<JpegImage>(test::writeJpeg(source, 100, c.progressive, c.grayscale));
        ASSERT_EQ(jpeg.width(), 32);
        ASSERT_EQ(jpeg.height(), 16);
        // Quadrant centres, away from the blurred edges.
        for (QPoint p : {QPoint(8, 4), QPoint(24, 4), QPoint(8, 12), QPoint(24, 12)}) {
            QColor want(source.pixel(p));
            if (c.grayscale) {
                // Qt's own grey conversion gives the value to expect, and a grey JPEG must decode
                // to it in all three channels.
                int grey = qRed(source.convertToFormat(QImage::Format_Grayscale8).pixel(p));
                want = QColor(grey, grey, grey);
            }
            QColor got(jpeg.image().pixel(p));
            // JPEG is lossy even at quality 100, so each channel may be off by up to 6.
            EXPECT_NEAR(got.red(), want.red(), 6);
            EXPECT_NEAR(got.green(), want.green(), 6);
            EXPECT_NEAR(got.blue(), want.blue(), 6);
        }
        // The 24-bit form is RGB888 for the grey JPEG too, whatever format it was decoded to.
        EXPECT_EQ(jpeg.toImage24().format(), QImage::Format_RGB888);
    }
}

TEST(JpegImageTest, DamagedDataRaisesAJpegError) {
    auto good = test::writeJpeg(test::quadrants(64, 64), 90);
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2);
    auto corrupted = good;
    // In JPEG data 0xFF introduces a marker, so a run of 40 in the middle of the file breaks up
    // the compressed data.
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 40; ++i)
        corrupted[i] = 0xFF;
    auto huge = good;
    // The frame header's height and width (after FF C0, length and precision).
    for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            // Both numbers are stored high byte first, so the header now claims 65,520 × 65,520
            // pixels over the data of a 64 × 64 image.
            huge[i + 5] = 0xFF, huge[i + 6] = 0xF0, huge[i + 7] = 0xFF, huge[i + 8] = 0xF0;
            break;
        }
    }
    for (const auto& bytes : {truncated, corrupted, huge, std::vector<std::uint8_t>{1, 2, 3}}) {
        JpegImage jpeg;
        try {
            jpeg.loadFromBytes(bytes);
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const JpegError& error) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // that the message begins with the prefix.
            EXPECT_EQ(std::string(error.what()).rfind("JPEG error #", 0), 0u) << error.what();
        }
        EXPECT_TRUE(jpeg.isEmpty());
    }
}

// Only the top left pixel is transparent. Tests read it for the transparency and another pixel,
// such as (5, 5), for the fill colour.
QImage withTransparentCorner(int size, QRgb fill = qRgba(0, 0, 255, 255)) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(fill);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    return image;
}

TEST(IconTest, TransparencyComesFromAlphaOrFromTheMask) {
    // The 32-bit image can carry its transparency in the alpha channel; the lower depths have none
    // and depend on the icon's mask.
    for (int bits : {32, 24, 8, 4}) {
        SCOPED_TRACE(testing::Message() << bits << " bits");
        Icon icon = loaded<Icon>(test::writeIco({{withTransparentCorner(16), bits}}));
        ASSERT_EQ(icon.width(), 16);
        EXPECT_EQ(qAlpha(icon.image().pixel(0, 0)), 0);
        EXPECT_EQ(icon.image().pixel(5, 5), qRgba(0, 0, 255, 255));
        // The printer's form shows the transparent corner as white paper.
        QImage printed = icon.toImage24();
        EXPECT_EQ(printed.format(), QImage::Format_RGB888);
        EXPECT_EQ(printed.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(printed.pixel(5, 5), qRgb(0, 0, 255));
    }
}

TEST(IconTest, ShowsTheImageNearestTheStandardSizeWithTheMostColours) {
    // Size counts before depth: the 16 and 48 pixel images lose although they have 32 bits. The
    // image to be chosen comes last, so taking the first of the right size would give the red one.
    auto icon = loaded<Icon>(test::writeIco({{withTransparentCorner(16), 32},
                                             {withTransparentCorner(32, qRgb(255, 0, 0)), 4},
                                             {withTransparentCorner(48), 32},
                                             {withTransparentCorner(32), 24}}));
    EXPECT_EQ(icon.width(), 32);
    // Of the two 32 × 32 images the blue one of 24 bits, not the red one of 4.
    EXPECT_EQ(icon.image().pixel(5, 5), qRgba(0, 0, 255, 255));
}

TEST(IconTest, DamagedIconsRaise) {
    auto good = test::writeIco({{withTransparentCorner(16), 32}});
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.end() - 100);
    // The type is at 2, the number of images at 4 and the first entry's image offset at 18. 0x7FFF
    // asks for 32,767 entries of 16 bytes each. The offset 0xFFFFFFF0 is so high that adding an
    // image size of 16 or more in 32 bits would wrap round to a small number and seem to lie
    // inside the file.
    const std::vector<std::uint8_t> damaged[] = {
        patched(good, 2, {2, 0}),                     // a cursor, not an icon
        patched(good, 4, {0, 0}),                     // no images
        patched(good, 4, {0xFF, 0x7F}),               // more entries than bytes
        patched(good, 18, {0xF0, 0xFF, 0xFF, 0xFF}),  // image outside the file
        truncated,
    };
    for (const auto& bytes : damaged) {
        Icon icon;
        EXPECT_THROW(icon.loadFromBytes(bytes), InvalidGraphic) << bytes.size() << " bytes";
        EXPECT_TRUE(icon.isEmpty());
    }
}

TEST(PictureTest, HoldsOneGraphicAndCopiesDeeply) {
    Picture picture;
    EXPECT_TRUE(picture.isEmpty());
    EXPECT_EQ(picture.kind(), GraphicKind::None);
    picture.setGraphic(Picture::makeGraphic(GraphicKind::Bitmap));
    EXPECT_EQ(picture.kind(), GraphicKind::Bitmap);
    EXPECT_TRUE(picture.isEmpty());  // a graphic, but an empty one
    picture.graphic()->loadFromBytes(test::writeBmp(test::quadrants(5, 3)));
    EXPECT_FALSE(picture.isEmpty());

    Picture copy = picture;
    // Emptying the original after the copy was made shows that the two share no data: the copy
    // keeps its 5 × 3 pixels.
    picture.graphic()->loadFromBytes({});
    EXPECT_EQ(copy.width(), 5);
    EXPECT_EQ(copy.height(), 3);
    EXPECT_NE(copy.graphic(), picture.graphic());

    copy.assign(Picture());
    EXPECT_EQ(copy.kind(), GraphicKind::None);
    // Bytes 1 to 4 give the kind of the same number; 0, and 5 and 6 beyond the range, give the
    // kind numbered 0.
    for (int byte = 0; byte < 7; ++byte) {
        GraphicKind kind = graphicKindFromByte(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(static_cast<int>(kind), byte >= 1 && byte <= 4 ? byte : 0);
    }
}

}  // namespace
}  // namespace fr
