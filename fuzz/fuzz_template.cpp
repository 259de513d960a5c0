// The template reader over arbitrary bytes, in every form it reads: versions 21 to 24, no
// version byte, page records with and without their marker, add-in classes and their renames,
// dictionary blocks of both forms and a data manager's block. Whatever was read must save,
// load back without a message and save again as the same bytes.
#include <cstddef>
#include <cstdint>

#include "FuzzControl.h"
#include "FuzzReportLibrary.h"
#include "document/ReportDataManager.h"
#include "document/StreamStrings.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"

namespace {

// Keeps one string as its block, as the seeds write it.
class FuzzDataManager : public fr::ReportDataManager {
public:
    void Reset() override { block_.clear(); }
    void ReadBlock(fr::Stream& stream) override { block_ = fr::ReadLenString(stream); }
    void WriteBlock(fr::Stream& stream) override { fr::WriteLenString(stream, block_); }

private:
    std::string block_;
};

fr::TfrReport& report() {
    static fr::TfrReport instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fr::fuzz::StartReportLibrary(argc, argv);
    fr::fuzz::RegisterFuzzControl();
    static FuzzDataManager manager;
    fr::DataManagerHook = &manager;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    TfrReport& target = report();
    MemoryViewStream stream({data, size});
    target.ReadTemplate(stream);
    MemoryStream written;
    try {
        target.SaveTemplate(written);
    } catch (const Exception&) {
        return 0;  // more pages than a template holds
    }
    const int pages = target.Pages->PageCount();
    written.setPosition(0);
    if (!target.ReadTemplate(written).empty()) __builtin_trap();
    if (target.Pages->PageCount() != pages) __builtin_trap();
    MemoryStream again;
    target.SaveTemplate(again);
    if (again.bytes() != written.bytes()) __builtin_trap();
    return 0;
}
