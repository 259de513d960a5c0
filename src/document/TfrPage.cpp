/*
 * Holds a page's paper settings and objects and works out the edges of its content area.
 * ApplyPaper passes a request through the shared ReportPrinter, then stores what the printer
 * reports; the metrics it fills are what the content edges are computed from, so paper has to be
 * applied before they are asked for. The page owns its objects through ObjectList.
 */
#include "document/TfrPage.h"

#include <QDialog>
#include <exception>

#include "document/CurrentState.h"
#include "document/TfrPrinter.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/printing/DeviceSettings.h"

namespace fr {

// Applies no paper, so unlike the other constructor it works before ReportPrinter exists.
TfrPage::TfrPage() = default;

TfrPage::TfrPage(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
                 std::uint8_t orientation) {
    ApplyPaper(size, width, height, bin, orientation);
}

// Defined here because QDialog is a complete type in this file, which delete needs to run its
// destructor.
void TfrPageFormDeleter::operator()(QDialog* form) const noexcept {
    delete form;
}

TfrPage::~TfrPage() {
    ClearObjects();
    // A drawn page is left current; a cached page released out of view must not stay so.
    if (CurrentPage == this) CurrentPage = nullptr;
}

void TfrPage::ApplyPaper(std::int32_t size, std::int32_t width, std::int32_t height,
                         std::int32_t bin, std::uint8_t orientation) {
    if (!ReportPrinter) throw Exception("The printer object has not been started");
    TfrPrinter& printer = *ReportPrinter;
    try {
        printer.SetPaper(size, width, height, bin, orientation, false);
        printer.FillPageMetrics(Metrics);
    } catch (const std::exception&) {
        // A refused request is retried as custom paper of the same width and height with bin -1.
        // If that throws too, the exception leaves before Size and the fields after it are
        // assigned.
        printer.SetPaper(kCustomPaperCode, width, height, -1, orientation, false);
        printer.FillPageMetrics(Metrics);
    }
    Size = printer.PaperSize();
    PaperWidth = printer.PaperWidth();
    PaperHeight = printer.PaperHeight();
    Orientation = printer.Orientation();
    // Tests the bin asked for, not the one used in the retry: -1 and 65535 share their low 16 bits
    // and are both stored as 0xFFFF.
    Bin = (bin & 0xFFFF) == 0xFFFF ? 0xFFFF : printer.Bin();
}

void TfrPage::ClearObjects() {
    // Freed in list order without shifting the rest each time.
    for (auto& object : ObjectList) {
        object.reset();
    }
    ObjectList.clear();
}

void TfrPage::DeleteObject(int index) {
    // Later objects move down one index after the erase.
    if (index < 0 || index >= static_cast<int>(ObjectList.size())) throw ListIndexError(index);
    ObjectList.erase(ObjectList.begin() + index);
}

TfrView* TfrPage::ObjectByName(std::string_view name) const {
    const CodePage& codePage = CodePage::ansi();
    for (const auto& object : ObjectList) {
        // Entries are null while ClearObjects is part way through, hence the test.
        if (object && codePage.sameText(object->Name, name)) return object.get();
    }
    return nullptr;
}

std::int32_t TfrPage::ContentLeft() const {
    if (!UseMargins) return 0;
    // A margin of 0 means the printer's own unprintable offset, not the paper's edge.
    return LeftMargin != 0 ? LeftMargin : Metrics[TfrPageMetrics::OffsetXUnits];
}

std::int32_t TfrPage::ContentTop() const {
    if (!UseMargins) return 0;
    return TopMargin != 0 ? TopMargin : Metrics[TfrPageMetrics::OffsetYUnits];
}

std::int32_t TfrPage::ContentRight() const {
    using M = TfrPageMetrics;
    const std::int64_t paper = Metrics[M::PaperWidthUnits];
    if (!UseMargins) return saturate32(paper);
    // The margin counts inward from the right edge: paper 2100 with margin 100 gives 2000.
    if (RightMargin != 0) return saturate32(paper - RightMargin);
    return saturate32(std::int64_t{Metrics[M::OffsetXUnits]} + Metrics[M::PrintableWidthUnits]);
}

std::int32_t TfrPage::ContentBottom() const {
    using M = TfrPageMetrics;
    const std::int64_t paper = Metrics[M::PaperHeightUnits];
    std::int64_t bottom = paper;
    if (UseMargins) {
        bottom = BottomMargin != 0
                     ? paper - BottomMargin
                     : std::int64_t{Metrics[M::OffsetYUnits]} + Metrics[M::PrintableHeightUnits];
    }
    // While building, the page footer's room comes off.
    if (DocumentMode) bottom -= PageFooterReserve(BandSlots[3].get());
    return saturate32(bottom);
}

}  // namespace fr
