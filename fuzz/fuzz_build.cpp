// A damaged template built on small counted data sets: whatever the template holds, the
// build ends within a bounded number of pages and bounded time, and every prepared page it
// leaves reads back.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "FuzzReportLibrary.h"
#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/TfrBandView.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/script/TfrInterpretator.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPageLimit = 40;
constexpr auto kTimeLimit = std::chrono::seconds(2);
Clock::time_point deadline;

bool OutOfTime() {
    return Clock::now() > deadline;
}

// Every count a band's data source holds becomes 2: the data stays small, whatever the
// input asks for.
void SmallCounts(fr::TfrReport& report) {
    for (const auto& page : report.Pages->PageList) {
        for (const auto& object : page->ObjectList) {
            auto* band = dynamic_cast<fr::TfrBandView*>(object.get());
            if (!band || band->BandType() == fr::kBandGroupHeader) continue;
            std::string source;
            bool inCount = false;
            for (char c : band->FormatText) {
                const bool digit = c >= '0' && c <= '9';
                if (digit && !inCount) source += '2';
                if (!digit) source += c;
                inCount = digit;
            }
            band->FormatText = source;
        }
    }
}

fr::TfrReport& report() {
    static fr::TfrReport instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fr::fuzz::StartReportLibrary(argc, argv);
    // Scripts that loop stop when the input's time is up.
    fr::ScriptInterpreter->Terminated = [] { return OutOfTime(); };
    fr::TfrReport& target = report();
    target.ShowProgress = false;
    target.OnBeginPage = [&target](std::int32_t) {
        if (target.EMFPages->PageCount() > kPageLimit || OutOfTime()) target.Terminated = 1;
    };
    target.OnBeginBand = [&target](fr::TfrBand*) {
        if (OutOfTime()) target.Terminated = 1;
    };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    TfrReport& target = report();
    MemoryViewStream stream({data, size});
    target.ReadTemplate(stream);
    SmallCounts(target);
    deadline = Clock::now() + kTimeLimit;
    try {
        target.BuildReport();
    } catch (const Exception&) {
        // Refused as a whole: a script that does not parse, a page that needs a window.
    }
    // The pages a build leaves are bounded, and the client reads every one of them.
    const int pages = target.EMFPages->PageCount();
    if (pages > kPageLimit + 1) __builtin_trap();
    for (int i = 0; i < pages; ++i) {
        const MemoryStream& bytes = target.EMFPages->PreparedPageAt(i).PageStream;
        MemoryViewStream page(bytes.view());
        ReadPageStreamVersion(page);
        while (page.remaining() > 0)
            ReadObjectEntry(page);
    }
    return 0;
}
