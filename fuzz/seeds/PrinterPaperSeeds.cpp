/*
 * Seeds the printer_paper target with one stream of four paper records, each 17 bytes: four 32-bit
 * numbers and a flag byte.
 */
#include "FuzzSeeds.h"
#include "platform/MemoryStream.h"

namespace {

void writePaper(fr::MemoryStream& stream, std::int32_t size, std::int32_t width,
                std::int32_t height, std::int32_t bin, std::uint8_t flags) {
    stream.writeI32(size);
    stream.writeI32(width);
    stream.writeI32(height);
    stream.writeI32(bin);
    stream.writeU8(flags);
}

}  // namespace

FRPRINT_FUZZ_SEEDS(printer_paper) {
    fr::MemoryStream pages;
    writePaper(pages, 9, 2100, 2970, 0xFFFF, 0);
    writePaper(pages, 9, 2970, 2100, 7, 1);
    // Code 256 comes once with exactly the size of paper 9 and once a single unit off in both
    // directions.
    writePaper(pages, 256, 2100, 2970, -1, 0x80);
    writePaper(pages, 256, 2101, 2969, 3, 0);
    return {pages.bytes()};
}
