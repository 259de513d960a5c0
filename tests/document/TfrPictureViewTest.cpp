// The picture object: its record part (graphic kind, blob type, end offset, the graphic's
// own bytes), the rectangle it draws its graphic in, and the screen and printer paths. The
// graphics are made by the tests' own writers.
#include <gtest/gtest.h>

#include "document/DrawingFixture.h"
#include "document/PageStreamEntry.h"
#include "document/TfrLineView.h"
#include "document/TfrPictureView.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/graphics/GraphicError.h"
#include "support/Bytes.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace fr {
namespace {

using test::quadrants;

std::vector<std::uint8_t> emfBytes() {
    // 100 × 50 pixels at the reference 96 pixels per inch: a red box on the whole frame.
    test::EmfWriter emf({0, 0, 2646, 1323});
    emf.createBrush(1, 0, 0x0000FF).selectObject(1).rectangle({0, 0, 100, 50});
    return emf.finish();
}

// Each graphic kind as a file of its own format.
std::vector<std::uint8_t> graphicFile(GraphicKind kind) {
    switch (kind) {
        case GraphicKind::Bitmap:
            return test::writeBmp(quadrants(8, 4));
        case GraphicKind::Jpeg:
            return test::writeJpeg(quadrants(16, 8));
        case GraphicKind::Icon:
            return test::writeIco({{quadrants(16, 16)}});
        case GraphicKind::Metafile:
            return emfBytes();
        case GraphicKind::None:
            break;
    }
    return {};
}

std::unique_ptr<Graphic> graphicOf(GraphicKind kind) {
    std::unique_ptr<Graphic> graphic = Picture::makeGraphic(kind);
    graphic->loadFromBytes(graphicFile(kind));
    return graphic;
}

class TfrPictureViewTest : public test::DrawingTest {
protected:
    // A page stream holding the objects, as the page writer writes it.
    static std::vector<std::uint8_t> pageStream(std::initializer_list<TfrView*> objects) {
        MemoryStream stream;
        WritePageStreamVersion(stream);
        for (TfrView* object : objects)
            WriteObjectEntry(stream, *object);
        return stream.takeBytes();
    }
    static std::unique_ptr<TfrPictureView> readPicture(Stream& stream) {
        std::unique_ptr<TfrView> object = ReadObjectEntry(stream);
        auto* picture = dynamic_cast<TfrPictureView*>(object.get());
        EXPECT_NE(picture, nullptr);
        object.release();
        return std::unique_ptr<TfrPictureView>(picture);
    }
};

TEST_F(TfrPictureViewTest, EveryGraphicKindWritesItsOwnBytesAndReadsBack) {
    for (GraphicKind kind :
         {GraphicKind::Bitmap, GraphicKind::Metafile, GraphicKind::Icon, GraphicKind::Jpeg}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TfrPictureView picture;
        picture.Name = "Picture1";
        picture.BlobType = 3;
        picture.Picture.setGraphic(graphicOf(kind));
        TfrLineView after;  // the entry that follows must start at the end offset
        after.Name = "Line1";
        MemoryStream stream(pageStream({&picture, &after}));
        ReadPageStreamVersion(stream);

        // Base record up to the picture part: version byte, type code, name, ... BandAlign.
        std::unique_ptr<TfrPictureView> read = readPicture(stream);
        EXPECT_EQ(read->BlobType, 3);
        ASSERT_EQ(read->Picture.kind(), kind);
        EXPECT_EQ(read->Picture.graphic()->bytes(), graphicFile(kind));
        EXPECT_EQ(ReadObjectEntry(stream)->Name, "Line1");
        EXPECT_EQ(stream.remaining(), 0);
    }
}

TEST_F(TfrPictureViewTest, TheEndOffsetFollowsTheGraphicBytes) {
    TfrPictureView picture;
    picture.Picture.setGraphic(graphicOf(GraphicKind::Bitmap));
    MemoryStream stream;
    picture.Compact = 1;
    picture.TfrView::WriteRecord(stream);
    const std::int64_t partStart = stream.position();
    stream.clear();
    picture.WriteRecord(stream);
    const std::vector<std::uint8_t>& written = stream.bytes();
    const auto at = static_cast<std::size_t>(partStart);
    const std::size_t size = graphicFile(GraphicKind::Bitmap).size();
    EXPECT_EQ(written[at], 1);      // bitmap
    EXPECT_EQ(written[at + 1], 0);  // BlobType
    MemoryViewStream offset({written.data() + at + 2, 4});
    EXPECT_EQ(offset.readI32(), static_cast<std::int32_t>(at + 6 + size));
    EXPECT_EQ(written.size(), at + 6 + size);
    EXPECT_EQ(stream.position(), stream.size());
}

TEST_F(TfrPictureViewTest, RecordsWithoutGraphicBytes) {
    // No graphic: kind 0 and an end offset right after the offset field; any kind with
    // such an offset is an empty graphic of that kind; a kind beyond 4 is no graphic and
    // its bytes are passed over.
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::vector<std::uint8_t> data;
        GraphicKind expected;
    };
    const Case cases[] = {
        {"no graphic", 0, {}, GraphicKind::None},
        {"an empty bitmap", 1, {}, GraphicKind::Bitmap},
        {"an empty metafile", 2, {}, GraphicKind::Metafile},
        {"an empty icon", 3, {}, GraphicKind::Icon},
        {"an empty JPEG image", 4, {}, GraphicKind::Jpeg},
        {"an unknown kind with bytes", 9, {1, 2, 3, 4, 5}, GraphicKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrPictureView base;
        base.Compact = 1;
        MemoryStream stream;
        WritePageStreamVersion(stream);
        stream.writeU8(kPictureObject);
        base.TfrView::WriteRecord(stream);
        stream.writeU8(c.kind);
        stream.writeU8(2);
        stream.writeI32(static_cast<std::int32_t>(stream.position() + 4 + c.data.size()));
        stream.write(c.data.data(), c.data.size());
        stream.writeU8(kPictureObject);  // one more, read from the end offset
        base.WriteRecord(stream);
        stream.setPosition(0);
        ReadPageStreamVersion(stream);
        std::unique_ptr<TfrPictureView> read = readPicture(stream);
        EXPECT_EQ(read->Picture.kind(), c.expected);
        EXPECT_TRUE(read->Picture.isEmpty());
        EXPECT_EQ(read->BlobType, 2);
        EXPECT_EQ(readPicture(stream)->Picture.kind(), GraphicKind::None);
        EXPECT_EQ(stream.remaining(), 0);
    }
}

TEST_F(TfrPictureViewTest, RecordsBeforeVersionTwoPointOneHaveNoBlobType) {
    // A version 23 page stream: compact base record without name or record version, then
    // the kind and straight away the end offset.
    MemoryStream stream;
    stream.writeU8(23);
    stream.writeU8(kPictureObject);
    stream.writeBytes(std::string(30, '\0'));  // Left .. FrameStyle
    stream.writeU32(kNoColor);
    stream.writeBytes(std::string(3, '\0'));  // an empty text list
    stream.writeU8(0);                        // no graphic
    stream.writeI32(static_cast<std::int32_t>(stream.position() + 4));
    stream.setPosition(0);
    ReadPageStreamVersion(stream);
    std::unique_ptr<TfrPictureView> read = readPicture(stream);
    EXPECT_EQ(read->RecordMajor, 0);
    EXPECT_EQ(read->BlobType, 0);
    EXPECT_TRUE(read->Picture.isEmpty());
    EXPECT_EQ(stream.remaining(), 0);
}

TEST_F(TfrPictureViewTest, AnEndOffsetOutsideItsOwnBytesStopsTheReader) {
    TfrPictureView picture;
    picture.Picture.setGraphic(graphicOf(GraphicKind::Bitmap));
    TfrPictureView good;
    const std::vector<std::uint8_t> bytes = pageStream({&good, &picture});
    MemoryViewStream original(bytes);
    ReadPageStreamVersion(original);
    readPicture(original);
    const std::int64_t second = original.position();
    // The second record's end offset: its last four bytes before the bitmap.
    const std::size_t offsetAt = bytes.size() - graphicFile(GraphicKind::Bitmap).size() - 4;
    for (std::int64_t end :
         {std::int64_t{-1}, std::int64_t{0}, second, static_cast<std::int64_t>(offsetAt + 3),
          static_cast<std::int64_t>(bytes.size() + 1), std::int64_t{0x7FFFFFFF}}) {
        SCOPED_TRACE(end);
        std::vector<std::uint8_t> damaged = bytes;
        for (int i = 0; i < 4; ++i)
            damaged[offsetAt + i] = static_cast<std::uint8_t>(end >> (8 * i));
        MemoryViewStream stream(damaged);
        ReadPageStreamVersion(stream);
        EXPECT_NO_THROW(readPicture(stream));  // the first object still reads
        EXPECT_THROW(ReadObjectEntry(stream), FormatError);
    }
}

TEST_F(TfrPictureViewTest, DamagedGraphicBytesRaiseAndDrawNothing) {
    for (GraphicKind kind :
         {GraphicKind::Bitmap, GraphicKind::Metafile, GraphicKind::Icon, GraphicKind::Jpeg}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::vector<std::uint8_t> file = graphicFile(kind);
        file.resize(file.size() / 3);  // cut off
        file[1] ^= 0x5A;
        TfrPictureView base;
        base.Compact = 1;
        MemoryStream stream;
        WritePageStreamVersion(stream);
        stream.writeU8(kPictureObject);
        base.TfrView::WriteRecord(stream);
        stream.writeU8(static_cast<std::uint8_t>(kind));
        stream.writeU8(0);
        stream.writeI32(static_cast<std::int32_t>(stream.position() + 4 + file.size()));
        stream.write(file.data(), file.size());
        stream.setPosition(0);
        ReadPageStreamVersion(stream);
        stream.readU8();
        TfrPictureView read;
        read.Compact = 1;
        EXPECT_THROW(read.ReadRecord(stream), InvalidGraphic);
        EXPECT_TRUE(read.Picture.isEmpty());
        read.SetBounds(0, 0, 50, 50);
        RecordingCanvas canvas;
        read.Paint(canvas);
        EXPECT_EQ(calls(canvas), "");  // no fill, no frame, no picture
    }
}

TEST_F(TfrPictureViewTest, AnOldLayoutMetafilePageReadsAndDraws) {
    // The prepared-file reader turns each metafile page of the old layout into this entry:
    // a picture object of the paper's size whose picture part is kind 2, the blob type, the
    // end offset and the metafile's bytes.
    const std::vector<std::uint8_t> metafile = emfBytes();
    TfrPictureView base;
    base.SetBounds(0, 0, 758, 1071);
    base.Compact = 1;
    MemoryStream stream;
    WritePageStreamVersion(stream);
    stream.writeU8(base.ObjectType);
    base.TfrView::WriteRecord(stream);
    stream.writeU8(2);
    stream.writeU8(base.BlobType);
    stream.writeI32(static_cast<std::int32_t>(stream.position() + 4 + metafile.size()));
    stream.write(metafile.data(), metafile.size());
    stream.setPosition(0);
    ReadPageStreamVersion(stream);
    std::unique_ptr<TfrPictureView> picture = readPicture(stream);
    ASSERT_EQ(picture->Picture.kind(), GraphicKind::Metafile);
    EXPECT_EQ(picture->Picture.graphic()->bytes(), metafile);
    EXPECT_EQ(stream.remaining(), 0);

    // Stretched and in proportion into FrameRect (0, 0, 759, 1072): the metafile's 100 × 50
    // becomes 759 × round(50 × 7.58) = 379, from the top.
    picture->DeviceScaleX = picture->DeviceScaleY = 1.0;
    RecordingCanvas canvas;
    picture->Paint(canvas);
    const std::string drawn = calls(canvas);
    EXPECT_NE(drawn.find("Rectangle 0,0,759,379"), std::string::npos) << drawn;
}

TEST_F(TfrPictureViewTest, TheGraphicRectangleOfEachMode) {
    // A 200 × 100 bitmap in an object at 0, 0 of 100 × 100 with no frame: FrameRect is
    // (0, 0, 101, 101) at scale 1.
    struct Case {
        const char* what;
        std::uint16_t flags;
        double scale;
        Rect expected;
    };
    const Case cases[] = {
        {"stretched, centred, in proportion: kx 0.5 < ky 1", 7, 1.0, {0, 25, 101, 75}},
        {"stretched, in proportion, from the top", 5, 1.0, {0, 0, 101, 50}},
        {"stretched to FrameRect; centring does nothing", 3, 1.0, {0, 0, 101, 101}},
        {"stretched", 1, 1.0, {0, 0, 101, 101}},
        {"own size at scale 2: 400 × 200 from the corner", 0, 2.0, {0, 0, 400, 200}},
        {"own size centred: (101 - 200) div 2 = -49, (101 - 100) div 2 = 0",
         2,
         1.0,
         {-49, 0, 151, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& picture = add<TfrPictureView>(0, 0, 100, 100);
        picture.Flags = c.flags;
        picture.Picture.setGraphic(Picture::makeGraphic(GraphicKind::Bitmap));
        picture.Picture.graphic()->loadFromBytes(test::writeBmp(quadrants(200, 100)));
        RecordingCanvas canvas;
        drawPage(canvas, c.scale);
        const std::string expected = "StretchDIBits " + std::to_string(c.expected.left) + "," +
                                     std::to_string(c.expected.top) + "," +
                                     std::to_string(c.expected.right) + "," +
                                     std::to_string(c.expected.bottom) + " 200x100";
        EXPECT_NE(calls(canvas).find(expected), std::string::npos) << calls(canvas);
        page->ObjectList.clear();
    }
}

TEST_F(TfrPictureViewTest, OnThePrinterRasterGraphicsGoAs24BitImagesAndMetafilesAsTheyAre) {
    RecordingCanvas printerCanvas(DeviceInfo{DeviceKind::Printer, 600, 600, 5000, 7000});
    auto& bitmap = add<TfrPictureView>(0, 0, 100, 100);
    bitmap.Flags = kFlagStretched;
    bitmap.Picture.setGraphic(graphicOf(GraphicKind::Icon));
    auto& metafile = add<TfrPictureView>(0, 200, 100, 50);
    metafile.Flags = kFlagStretched;
    metafile.Picture.setGraphic(graphicOf(GraphicKind::Metafile));
    drawPage(printerCanvas, 1.0);
    const std::string drawn = calls(printerCanvas, true);
    EXPECT_NE(drawn.find("SetStretchMode 3\nStretchDIBits 0,0,101,101 16x16"), std::string::npos)
        << drawn;
    EXPECT_NE(drawn.find("Rectangle 0,200,101,251"), std::string::npos) << drawn;
    for (const CanvasRecord& record : printerCanvas.records()) {
        if (const auto* image = std::get_if<record::StretchDIBits>(&record)) {
            EXPECT_EQ(image->image.format(), QImage::Format_RGB888);
        }
    }
}

TEST_F(TfrPictureViewTest, AnEmptyPictureDrawsOnlyBackgroundAndFrame) {
    auto& picture = add<TfrPictureView>(10, 20, 30, 40);
    picture.FillColor = 0x00FF00;
    picture.FrameTyp = kFrameTop;
    RecordingCanvas canvas;
    drawPage(canvas, 1.0);
    EXPECT_EQ(calls(canvas),
              "FillRect 10,20,40,60 solid 00FF00\n"
              "SetPen solid 1 000000\nMoveTo 10,20\nLineTo 40,20\n");
}

}  // namespace
}  // namespace fr
