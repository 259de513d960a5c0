// The page-stream entry reader over arbitrary bytes, in whatever version the first byte
// names: every kind's record (a picture's graphic bytes up to its end offset included),
// add-in class names, strings and lists in both forms, and generated names checked against
// a report's template pages.
#include <cstddef>
#include <cstdint>

#include "document/CurrentState.h"
#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/TfrControl.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"

namespace {

class FuzzControl : public fr::TfrControl {
public:
    const char* className() const override { return "TfrFuzzControl"; }
};

// A report whose template page holds Memo1, so generated names have one to avoid.
fr::TfrReport& report() {
    static fr::TfrReport instance;
    return instance;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fr::TfrGlobals::startUnit();
    auto page = std::make_unique<fr::TfrPage>();
    auto memo = std::make_unique<fr::TfrMemoView>();
    memo->Name = "Memo1";
    page->ObjectList.push_back(std::move(memo));
    report().Pages->PageList.push_back(std::move(page));
    fr::RegisterAddInClass("TfrFuzzControl", []() -> std::unique_ptr<fr::TfrView> {
        return std::make_unique<FuzzControl>();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    CurrentReport = &report();
    ErrorText.clear();
    MemoryViewStream stream({data, size});
    try {
        ReadPageStreamVersion(stream);
        while (stream.remaining() > 0) {
            ReadObjectEntry(stream);
        }
    } catch (const Exception&) {
    }
    return 0;
}
