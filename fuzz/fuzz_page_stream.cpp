// A prepared page whose page stream is fuzzed bytes, drawn as the preview, the search and
// the print job draw it (onto a recording of the kind the first byte picks, through a clip),
// hit at a few points, packed, read back and released. Damage must end in an error with the
// objects read before it kept, and what was packed must read back whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzReportLibrary.h"
#include "document/CurrentState.h"
#include "document/TfrEMFPages.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/gdi/RecordingCanvas.h"

namespace {

fr::TfrReport& report() {
    static fr::TfrReport instance;
    return instance;
}

constexpr fr::DeviceInfo kDevices[] = {
    {fr::DeviceKind::Screen, 96, 96, 1600, 1600},
    {fr::DeviceKind::Metafile, 96, 96, 0, 0},
    {fr::DeviceKind::Memory, 96, 96, 800, 1200},
    {fr::DeviceKind::Printer, 600, 600, 4960, 7016},
};
constexpr fr::Rect kTargets[] = {
    {0, 0, 758, 1071}, {100, 50, 479, 586}, {-300, -200, 1900, 2900}, {5, 5, 13, 17}};
// What one input may ask: the first 4 KB of its page stream, few lines and small pictures.
// The page is drawn, read and packed several times, each growing with its text; more of
// it only repeats that work, and the page's budget refuses the rest as damage.
constexpr std::size_t kMaxStreamBytes = 4096;
constexpr fr::DecodeLimits kLimits{1024, 4 * 1024 * 1024};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fr::fuzz::StartReportLibrary(argc, argv);
    // One A4 page; each input replaces its page stream.
    fr::TfrPage page(9, 2100, 2970, 0xFFFF, 0);
    report().EMFPages->AppendPage(page);
    report().EMFPages->PageDecodeLimits = kLimits;
    fr::DocumentMode = 1;
    return 0;
}

// The first byte: bits 0-1 the device, bit 2 a page stretched to the printable area, bits
// 3-4 the target rectangle, bits 5-7 where the hits go. The page stream follows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    if (size < 1) return 0;
    const std::uint8_t control = data[0];
    TfrEMFPages& store = *report().EMFPages;
    TfrPreparedPage& record = store.PreparedPageAt(0);
    record.CachedPage.reset();
    record.PageStream.setBytes({data + 1, data + std::min(size, kMaxStreamBytes + 1)});
    record.UseMargins = (control & 4) ? 0 : 1;
    record.Visible = 1;

    RecordingCanvas canvas(kDevices[control & 3]);
    canvas.intersectClipRect({200, 200, 600, 700});
    const Rect target = kTargets[(control >> 3) & 3];
    try {
        store.DrawPage(0, canvas, target);
    } catch (const Exception&) {
    }
    // Whatever the damage, the page keeps what was read, and is not read again.
    if (!record.CachedPage) __builtin_trap();
    const std::size_t objects = record.CachedPage->ObjectList.size();
    try {
        store.DrawPage(0, canvas, target);
    } catch (const Exception&) {
    }
    if (record.CachedPage->ObjectList.size() != objects) __builtin_trap();

    int events = 0;
    report().OnObjectClick = [&](TfrView*) { ++events; };
    report().OnMouseOverObject = [&](TfrView*, Qt::CursorShape&) { ++events; };
    const std::int32_t step = 40 + (control >> 5) * 53;
    for (std::int32_t xy = 0; xy < 1100; xy += step) {
        Qt::CursorShape cursor = Qt::ArrowCursor;
        store.HitTest(0, {xy, xy}, (xy / step) % 2 == 0, cursor);
    }

    (void)events;

    // What was kept packs, and what was packed reads back whole.
    bool packed = false;
    try {
        store.PackPage(0);
        packed = true;
    } catch (const Exception&) {
    }
    if (packed) {
        try {
            store.UnpackPage(0);
        } catch (const Exception&) {
            __builtin_trap();
        }
        if (record.CachedPage->ObjectList.size() != objects) __builtin_trap();
    }

    record.Visible = 0;
    store.DrawPage(0, canvas, target);
    if (record.CachedPage || CurrentPage) __builtin_trap();
    return 0;
}
