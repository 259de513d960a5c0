#pragma once
// Tests that draw report objects: an A4 portrait page on the virtual printer (758 × 1071
// report units, printable from 18 to 740 across and 18 to 1053 down) is CurrentPage, in
// document mode, and its objects are drawn as the page drawer draws them: each at a device
// scale and offset, in list order.

#include <memory>
#include <stdexcept>
#include <string>

#include "document/CurrentState.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrPage.h"
#include "platform/gdi/CanvasRecord.h"
#include "platform/gdi/RecordingCanvas.h"
#include "support/VirtualReportPrinter.h"

namespace fr::test {

// Background and frame, as every framed kind paints them; it can be made to fail between
// scaling and restoring.
class FramedView : public TfrView {
public:
    const char* className() const override { return "FramedView"; }
    void Paint(fr::Canvas& canvas) override {
        PrepareDraw(canvas);
        DeviceGeometryGuard device(*this);
        PaintBackground();
        if (failWhileScaled) throw std::runtime_error("drawing failed");
        PaintFrame();
    }
    bool failWhileScaled = false;
};

class DrawingTest : public ReportLibraryTest {
protected:
    void SetUp() override {
        ReportLibraryTest::SetUp();
        page = std::make_unique<TfrPage>(9, 2100, 2970, 0xFFFF, 0);
        CurrentPage = page.get();
        DocumentMode = 1;
        DrawingSuppressed = 0;
    }
    void TearDown() override {
        CurrentPage = nullptr;
        CurrentObject = nullptr;
        DocumentMode = 0;
        DrawingSuppressed = 0;
        page.reset();
        ReportLibraryTest::TearDown();
    }

    // Appends an object to the page and returns it.
    template <class Kind>
    Kind& add(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
        auto object = std::make_unique<Kind>();
        object->SetBounds(left, top, width, height);
        Kind& result = *object;
        page->ObjectList.push_back(std::move(object));
        return result;
    }

    // Draws every object of the page at scale with the page origin at (dx, dy).
    void drawPage(Canvas& canvas, double scale, std::int32_t dx = 0, std::int32_t dy = 0) {
        drawPage(canvas, scale, scale, dx, dy);
    }
    // Draws the page so that its paper fills target.
    void drawPage(Canvas& canvas, const Rect& target) {
        drawPage(canvas, target.width() / double(page->Metrics[TfrPageMetrics::PaperWidthUnits]),
                 target.height() / double(page->Metrics[TfrPageMetrics::PaperHeightUnits]),
                 target.left, target.top);
    }
    void drawPage(Canvas& canvas, double sx, double sy, std::int32_t dx, std::int32_t dy) {
        for (const auto& object : page->ObjectList) {
            object->DeviceScaleX = sx;
            object->DeviceScaleY = sy;
            object->DeviceOffsetX = dx;
            object->DeviceOffsetY = dy;
            object->ToPrinter = canvas.isPrinter() ? 1 : 0;
            object->Paint(canvas);
        }
    }

    // The records of a recording, one line each; only those that draw, and the pens they
    // draw with, unless all.
    static std::string calls(const RecordingCanvas& canvas, bool all = false) {
        std::string out;
        for (const CanvasRecord& record : canvas.records()) {
            if (!all && isStateRecord(record) && !std::holds_alternative<record::SetPen>(record) &&
                !std::holds_alternative<record::MoveTo>(record)) {
                continue;
            }
            out += describe(record) + "\n";
        }
        return out;
    }

    VirtualReportPrinter printer;
    std::unique_ptr<TfrPage> page;
};

}  // namespace fr::test
