// Seeds of the picture decoders, written by the test fixtures' own writers.
#include "FuzzSeeds.h"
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
