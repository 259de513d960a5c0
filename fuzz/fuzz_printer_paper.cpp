// Paper settings as page records carry them, arbitrary values included, through the virtual
// printer: setting, comparing and measuring papers must stay defined for every value.
#include <cstddef>
#include <cstdint>

#include "document/TfrPrinter.h"
#include "platform/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    TfrPrinter printer;
    MemoryViewStream stream({data, size});
    constexpr std::int64_t kRecord = 17;
    while (stream.remaining() >= kRecord) {
        std::int32_t paperSize = stream.readI32();
        std::int32_t width = stream.readI32();
        std::int32_t height = stream.readI32();
        std::int32_t bin = stream.readI32();
        std::uint8_t flags = stream.readU8();
        auto orientation = static_cast<std::uint8_t>(flags & 0x7F);
        printer.IsEqualPaper(paperSize, width, height, bin, orientation);
        printer.SetPaper(paperSize, width, height, bin, orientation, (flags & 0x80) != 0);
        TfrPageMetrics metrics;
        printer.FillPageMetrics(metrics);
    }
    return 0;
}
