// The prepared report file reader over arbitrary bytes, in every layout: versions 24 to 31,
// no version byte, compressed pages and the old metafile layout. Whatever was read before an
// error must write out and read back whole.
#include <cstddef>
#include <cstdint>

#include "FuzzReportLibrary.h"
#include "document/TfrEMFPages.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"

namespace {

fr::TfrReport& report() {
    static fr::TfrReport instance;
    return instance;
}

}  // namespace

// Metafile pages are played once when loaded; their text needs the font database.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fr::fuzz::StartReportLibrary(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    TfrEMFPages& store = *report().EMFPages;
    MemoryViewStream stream({data, size});
    try {
        store.ReadPreparedStream(stream);
    } catch (const Exception&) {
    }
    MemoryStream written;
    store.WritePreparedStream(written);
    const int pages = store.PageCount();
    written.setPosition(0);
    store.ReadPreparedStream(written);
    if (store.PageCount() != pages) __builtin_trap();
    MemoryStream again;
    store.WritePreparedStream(again);
    if (again.bytes() != written.bytes()) __builtin_trap();
    return 0;
}
