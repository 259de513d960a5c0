// The page-stream entry reader over arbitrary bytes, in whatever version the first byte
// names: every kind's record (the picture's graphic bytes and end offset included), add-in
// class names, strings and lists in both forms, and generated names checked against a
// report's template pages. The objects read are then drawn as a page onto a recording, so
// placement, scaling and frames meet every value a record can hold.
#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/CurrentState.h"
#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/TfrControl.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/gdi/RecordingCanvas.h"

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

// Drawing text and metafiles needs the font database, which needs an application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication application(*argc, *argv);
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
    TfrPage page;
    try {
        ReadPageStreamVersion(stream);
        while (stream.remaining() > 0) {
            page.ObjectList.push_back(ReadObjectEntry(stream));
        }
    } catch (const Exception&) {
    }
    // The objects read before any damage are drawn, as the page drawer does.
    CurrentPage = &page;
    DocumentMode = 1;
    RecordingCanvas canvas;
    for (const auto& object : page.ObjectList) {
        object->DeviceScaleX = 1.5;
        object->DeviceScaleY = 0.75;
        object->DeviceOffsetX = 3;
        object->DeviceOffsetY = -4;
        const std::int32_t gapX = object->GapX;
        const std::int32_t gapY = object->GapY;
        const float frameWidth = object->FrameWidth;
        try {
            object->Paint(canvas);
        } catch (const Exception&) {
        }
        // Placement moves objects, but no drawing may leave device values behind.
        if (object->GapX != gapX || object->GapY != gapY) __builtin_trap();
        if (std::memcmp(&object->FrameWidth, &frameWidth, sizeof frameWidth) != 0) __builtin_trap();
    }
    CurrentPage = nullptr;
    CurrentObject = nullptr;
    DocumentMode = 0;
    return 0;
}
