// Drawing calls made of arbitrary bytes, as a damaged metafile would make them: painted on
// a small bitmap, recorded, and replayed. Every call must end without a sanitizer finding.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/PainterCanvas.h"
#include "platform/gdi/RecordingCanvas.h"

namespace {

// A cursor over the input that never fails: it stops at the end and hands out zeros from there.
// Copying it copies the position, so each copy reads on independently over the same bytes, which
// it does not own.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    // Past the end this gives 0 and leaves at_ alone, so a call whose arguments are cut short
    // still gets a full set of them.
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Low byte first: 01 02 00 00 gives 0x201, which is 513.
    std::int32_t int32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{byte()} << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    // Small values most of the time, so drawings land on the bitmap.
    std::int32_t coordinate() {
        // Takes one byte or five. A first byte below 200 maps to -8 to 71, just past each edge of
        // the 64-pixel bitmap: 95 gives 95 % 80 - 8 = 7. From 200 up, the next four bytes give any
        // 32-bit value, extremes included.
        std::uint8_t kind = byte();
        return kind < 200 ? static_cast<std::int32_t>(kind % 80) - 8 : int32();
    }
    // Braces fix the reading order left to right, so the same bytes give the same rectangle with
    // every compiler.
    fr::Rect rect() { return {coordinate(), coordinate(), coordinate(), coordinate()}; }
    fr::Point point() { return {coordinate(), coordinate()}; }
    // Zero to eleven points, so empty lists and counts that do not fit whole curve segments also
    // reach the canvas.
    std::vector<fr::Point> points() {
        std::vector<fr::Point> result(byte() % 12);
        for (fr::Point& p : result)
            p = point();
        return result;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The reader comes by value, so a caller can run the same calls on another canvas from the same
// bytes. The limit of 200 calls bounds the time a long input takes.
void draw(fr::Canvas& c, Reader in) {
    using namespace fr;
    for (int calls = 0; !in.done() && calls < 200; ++calls) {
        // Values 0 to 22 have their own case and 23 falls to the default. A new case needs a
        // larger modulus, and that changes what existing inputs draw.
        switch (in.byte() % 24) {
            case 0:
                c.setPen(Pen{static_cast<PenStyle>(in.byte() % 7), in.coordinate(),
                             static_cast<Color>(in.int32())});
                break;
            case 1:
                c.setBrush(
                    Brush{static_cast<BrushStyle>(in.byte() % 8), static_cast<Color>(in.int32())});
                break;
            case 2: {
                LogFont font;
                font.faceName = in.byte() % 2 ? QStringLiteral("Arial") : QStringLiteral("SimSun");
                font.height = in.coordinate();
                font.escapement = in.byte() % 2 ? 900 : in.int32();
                font.width = in.byte() % 3 == 0 ? in.coordinate() : 0;
                font.weight = in.byte() * 4;
                font.italic = in.byte() % 2;
                font.underline = in.byte() % 2;
                c.setFont(font);
                break;
            }
            case 3:
                c.moveTo(in.coordinate(), in.coordinate());
                break;
            case 4:
                c.lineTo(in.coordinate(), in.coordinate());
                break;
            case 5:
                c.rectangle(in.rect());
                break;
            case 6:
                c.ellipse(in.rect());
                break;
            case 7: {
                Rect r = in.rect();
                Point a = in.point(), b = in.point();
                switch (in.byte() % 4) {
                    case 0:
                        c.arc(r, a, b);
                        break;
                    case 1:
                        c.arcTo(r, a, b);
                        break;
                    case 2:
                        c.pie(r, a, b);
                        break;
                    default:
                        c.chord(r, a, b);
                        break;
                }
                break;
            }
            case 8:
                c.polygon(in.points());
                break;
            case 9:
                c.polyBezier(in.points());
                break;
            case 10:
                c.fillRect(in.rect(), Brush{BrushStyle::Solid, static_cast<Color>(in.int32())});
                break;
            case 11:
                c.intersectClipRect(in.rect());
                break;
            case 12:
                c.excludeClipRect(in.rect());
                break;
            case 13:
                c.saveDC();
                break;
            case 14:
                // The signed byte asks for levels from -128 to 127, whatever number of saves came
                // before: 255 becomes -1.
                c.restoreDC(static_cast<std::int8_t>(in.byte()));
                break;
            case 15:
                // One-byte coordinates give scales of -0.5 to about 4.4 and shears of -0.125 to
                // about 1.1. Zeros are possible, so the matrix may have no inverse.
                c.setTransform(QTransform(in.coordinate() / 16.0, in.coordinate() / 64.0,
                                          in.coordinate() / 64.0, in.coordinate() / 16.0,
                                          in.coordinate(), in.coordinate()));
                break;
            case 16: {
                std::string text(in.byte() % 12, '\0');
                for (char& ch : text)
                    ch = static_cast<char>(in.byte());
                // The count of advances is drawn apart from the text length, so the list can be
                // shorter or longer than the text.
                std::vector<std::int32_t> dx(in.byte() % 8);
                for (std::int32_t& d : dx)
                    d = in.coordinate();
                std::optional<Rect> rect;
                if (in.byte() % 2) rect = in.rect();
                c.extTextOut(in.coordinate(), in.coordinate(), in.byte(), rect, text, dx);
                break;
            }
            case 17: {
                // Arbitrary 16-bit units, so surrogates without a partner occur.
                std::u16string text(in.byte() % 8, u'\0');
                for (char16_t& ch : text)
                    ch = static_cast<char16_t>(in.byte() | (in.byte() << 8));
                c.extTextOutW(in.coordinate(), in.coordinate(), in.byte(), std::nullopt, text);
                break;
            }
            case 18:
                c.setTextJustification(in.int32(), in.coordinate());
                break;
            case 19:
                c.setTextCharacterExtra(in.coordinate());
                break;
            case 20:
                c.setPenMode(static_cast<PenMode>(1 + in.byte() % 16));
                break;
            case 21:
                c.setBackgroundMode(in.byte() % 2 ? BackgroundMode::Opaque
                                                  : BackgroundMode::Transparent);
                break;
            case 22: {
                // At least one pixel each way, so the image is never null; the source rectangle
                // below may still lie outside it.
                QImage image(1 + in.byte() % 6, 1 + in.byte() % 6, QImage::Format_RGB32);
                image.fill(static_cast<QRgb>(in.int32()));
                c.stretchDIBits(in.rect(), image, in.rect(),
                                static_cast<std::uint32_t>(in.int32()));
                break;
            }
            default:
                c.setTextAlign(in.byte());
                break;
        }
        // Measuring after every call runs the text metrics under whatever font and transform the
        // calls so far have left.
        c.textExtent("Wg");
        c.textMetrics();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_canvas";
    static char* argv[] = {name, nullptr};
    // Built once, on the first input, and never deleted. QGuiApplication keeps references to argc
    // and argv, hence their static storage. The platform must be set before construction; the 0
    // leaves a value already in the environment.
    static QGuiApplication* application = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)application;

    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    fr::RecordingCanvas recording;
    {
        QPainter painter(&image);
        fr::PainterCanvas canvas(painter);
        draw(canvas, Reader(data, size));
    }
    // A new Reader starts at the first byte again, so the recording gets the call sequence the
    // painter got.
    draw(recording, Reader(data, size));
    QImage replayed(64, 64, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    // Declared after the image it paints on, so it is destroyed first, as QPainter requires. The
    // two images are not compared.
    QPainter painter(&replayed);
    fr::PainterCanvas canvas(painter);
    recording.replay(canvas);
    return 0;
}
