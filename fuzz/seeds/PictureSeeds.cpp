// Seeds of the picture decoders, written by the test fixtures' own writers.
#include "FuzzSeeds.h"
#include "support/MetafileWriters.h"
#include "support/PictureWriters.h"

namespace {

QImage transparentCorner(int size) {
    QImage image = fr::test::quadrants(size, size).convertToFormat(QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    return image;
}

}  // namespace

FRPRINT_FUZZ_SEEDS(bitmap) {
    using fr::test::writeBmp;
    QImage image = fr::test::quadrants(5, 3);
    fr::fuzz::Seeds seeds;
    for (int bits : {4, 8, 16, 24, 32})
        seeds.push_back(writeBmp(image, {bits, false, false, false, {}}));
    seeds.push_back(writeBmp(image, {8, true, true, false, {}}));
    seeds.push_back(writeBmp(image, {16, true, false, true, {}}));
    QImage mono(9, 2, QImage::Format_RGB32);
    mono.fill(Qt::white);
    seeds.push_back(writeBmp(mono, {1, false, false, false, {}}));
    return seeds;
}

FRPRINT_FUZZ_SEEDS(jpeg) {
    using fr::test::writeJpeg;
    QImage image = fr::test::quadrants(24, 16);
    return {writeJpeg(image, 80), writeJpeg(image, 50, true), writeJpeg(image, 90, false, true)};
}

FRPRINT_FUZZ_SEEDS(icon) {
    using fr::test::writeIco;
    return {writeIco({{transparentCorner(16), 32}}), writeIco({{transparentCorner(8), 4}}),
            writeIco({{transparentCorner(4), 8}, {transparentCorner(6), 24}})};
}

FRPRINT_FUZZ_SEEDS(metafile) {
    using fr::test::EmfWriter;
    using fr::test::WmfWriter;
    QImage image = fr::test::quadrants(4, 2);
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
    return {emf, wmf, EmfWriter().finish(), WmfWriter().finish()};
}
