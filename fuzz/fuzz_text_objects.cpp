// Objects read from a fuzzed page stream (text, band and sub-report objects, pictures, lines),
// then laid out and painted as the page drawer paints them, onto a recording at the scale and
// on the device the first byte picks. Hostile font sizes, spacings, widths, gaps and alignment
// words must end, without a sanitizer finding, and leave the geometry in report units.
#include <QGuiApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "platform/DecodeBudget.h"
#include "platform/Exception.h"
#include "platform/gdi/RecordingCanvas.h"

namespace {

// What one input may ask: enough objects to cover a page, the first 4 KB of its page
// stream, few lines and small pictures. Layout and painting grow with the text, and more of
// it, or more objects, only repeat their work; budgets beyond them are damage to the reader.
constexpr std::size_t kMaxObjects = 32;
constexpr std::size_t kMaxStreamBytes = 4096;
constexpr fr::DecodeLimits kLimits{1024, 4 * 1024 * 1024};
constexpr double kScales[] = {1.0, 2.0, 0.5, 1.37, 6.55, 0.01, 13.0, 0.999};

}  // namespace

// Text needs the font database, which needs an application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication application(*argc, *argv);
    fr::TfrGlobals::startUnit();
    return 0;
}

// The first byte: bits 0-2 the scale, bit 3 the printer, bit 4 a template shown rather than
// a prepared page, bits 5-7 the page origin. The page stream follows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    if (size < 2) return 0;
    const std::uint8_t control = data[0];
    const double scale = kScales[control & 7];
    const bool printer = (control & 8) != 0;
    DocumentMode = (control & 16) ? 0 : 1;
    const std::int32_t origin = (control >> 5) * 37;

    DecodeBudget budget(kLimits, "the input");
    BudgetedViewStream stream({data + 1, std::min(size - 1, kMaxStreamBytes)}, budget);
    std::vector<std::unique_ptr<TfrView>> objects;
    try {
        ReadPageStreamVersion(stream);
        while (stream.remaining() > 0 && objects.size() < kMaxObjects) {
            objects.push_back(ReadObjectEntry(stream));
        }
    } catch (const Exception&) {
    }

    RecordingCanvas canvas(printer ? DeviceInfo{DeviceKind::Printer, 600, 600, 4960, 7016}
                                   : DeviceInfo{DeviceKind::Metafile, 96, 96, 0, 0});
    for (const auto& object : objects) {
        object->DeviceScaleX = scale;
        object->DeviceScaleY = scale;
        object->DeviceOffsetX = origin;
        object->DeviceOffsetY = origin;
        object->ToPrinter = printer ? 1 : 0;
        const auto* memo = dynamic_cast<const TfrMemoView*>(object.get());
        const bool keepsGeometry = memo && !(memo->Flags & kFlagAutoWidth);
        const TfrView::Bounds before{object->Left, object->Top, object->Width, object->Height};
        try {
            object->Paint(canvas);
        } catch (const Exception&) {
        }
        if (keepsGeometry && (object->Left != before.Left || object->Top != before.Top ||
                              object->Width != before.Width || object->Height != before.Height)) {
            __builtin_trap();
        }
        if (memo && memo->LinesPainted > memo->WorkingText.count()) __builtin_trap();
    }
    DocumentMode = 0;
    return 0;
}
