// Templates that build: bands of every kind over counted data, a text split across pages, a
// sub-report, child bands, band and page columns, cross data pairs, a dialog page, a
// cross-tab wider than the page with aggregates per column.
#include <tuple>

#include "FuzzSeeds.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrReport.h"
#include "document/TfrSubReportView.h"
#include "platform/MemoryStream.h"
#include "support/VirtualReportPrinter.h"

namespace {

using fr::fuzz::Bytes;

// The page's list owns the object. The reference is taken before the move, which hands over the
// pointer but leaves the object in place, so callers can still set its fields.
template <typename Kind>
Kind& add(fr::TfrPage& page, const char* name, std::int32_t left, std::int32_t top,
          std::int32_t width, std::int32_t height) {
    auto object = std::make_unique<Kind>();
    object->Name = name;
    object->SetBounds(left, top, width, height);
    Kind& kept = *object;
    page.ObjectList.push_back(std::move(object));
    return kept;
}

// Bands start at the left edge, 700 wide. FrameTyp takes the band's type and FormatText its data
// source: a count such as "30", or nothing for bands without data.
fr::TfrBandView& band(fr::TfrPage& page, std::uint8_t type, std::int32_t top, std::int32_t height,
                      const char* name, const char* source = "") {
    auto& view = add<fr::TfrBandView>(page, name, 0, top, 700, height);
    view.FrameTyp = type;
    view.FormatText = source;
    return view;
}

fr::TfrMemoView& text(fr::TfrPage& page, const char* name, std::int32_t top,
                      std::vector<std::string> lines) {
    auto& memo = add<fr::TfrMemoView>(page, name, 40, top, 200, 20);
    for (std::string& line : lines)
        memo.Memo.add(std::move(line));
    return memo;
}

Bytes written(fr::TfrReport& report) {
    fr::MemoryStream out;
    report.SaveTemplate(out);
    return out.takeBytes();
}

Bytes listTemplate() {
    fr::TfrReport report;
    report.Pages->AddPage();
    fr::TfrPage& page = *report.Pages->PageList.back();
    band(page, fr::kBandReportTitle, 20, 30, "ReportTitle1");
    text(page, "Title", 20, {"Title [1 + 2]"});
    band(page, fr::kBandPageHeader, 60, 30, "PageHeader1");
    band(page, fr::kBandMasterHeader, 100, 20, "MasterHeader1").Flags |= fr::kBandRepeatHeader;
    auto& master = band(page, fr::kBandMasterData, 130, 40, "MasterData1", "30");
    // The link is a name, so it must match the one given to the child band added below.
    master.ChildBand = "Child1";
    master.ScriptLines = {"Visible := True"};
    text(page, "Row", 135, {"Row"}).HighlightCondition = "1 = 1";
    band(page, fr::kBandChild, 180, 20, "Child1");
    band(page, fr::kBandDetailData, 210, 20, "DetailData1", "2");
    add<fr::TfrLineView>(page, "Line1", 40, 215, 200, 0);
    auto& footer = band(page, fr::kBandMasterFooter, 240, 40, "MasterFooter1");
    footer.Flags |= fr::kFlagStretched | fr::kBandBreaked;
    // Sixty lines cannot fit the 20-high text or its 40-high footer, so both carry the stretch
    // flag and the footer may also break across pages.
    std::vector<std::string> lines(60, "A line of the footer");
    text(page, "Notes", 245, lines).Flags = fr::kFlagStretched | fr::kFlagWordWrap;
    band(page, fr::kBandReportSummary, 300, 20, "ReportSummary1");
    band(page, fr::kBandPageFooter, 900, 30, "PageFooter1");
    // At 600 to 620 the text lies between the summary, which ends at 320, and the page footer at
    // 900, so no band holds it.
    text(page, "Loose", 600, {"[2 * 3]"}).Flags = fr::kFlagSuppress;
    return written(report);
}

Bytes subReportTemplate() {
    fr::TfrReport report;
    report.Pages->AddPage();
    fr::TfrPage& main = *report.Pages->PageList.back();
    band(main, fr::kBandReportTitle, 20, 60, "ReportTitle1");
    // Page numbers count from 0, so 1 is the page added next; another order of adding would point
    // the object elsewhere.
    add<fr::TfrSubReportView>(main, "SubReport1", 100, 30, 300, 40).PageIndex = 1;
    main.Columns = 2;
    main.ColumnGap = 10;
    report.Pages->AddPage();
    fr::TfrPage& sub = *report.Pages->PageList.back();
    auto& data = band(sub, fr::kBandMasterData, 50, 40, "MasterData2", "40");
    data.Columns = 3;
    text(sub, "Cell", 55, {"Cell"});
    auto& cross = band(sub, fr::kBandCrossData, 0, 0, "CrossData1", "MasterData2=3;");
    // Replaces the flat bounds with an upright strip, 300 to 400 across and 900 high. The source
    // above pairs the data band's name with 3, so the two names must agree.
    cross.SetBounds(300, 0, 100, 900);
    // Moved from 40 to 310, the text starts inside the strip as well as inside MasterData2, which
    // spans 50 to 90 down.
    text(sub, "Crossed", 60, {"x"}).Left = 310;
    report.Pages->AddPage();
    fr::TfrPage& dialog = *report.Pages->PageList.back();
    dialog.Type = 1;
    dialog.ScriptLines = {"ModalResult := 1"};
    text(dialog, "Note", 10, {"Note"});
    return written(report);
}

Bytes crossTabTemplate() {
    fr::TfrReport report;
    report.Pages->AddPage();
    fr::TfrPage& page = *report.Pages->PageList.back();
    // Texts inside the strips: 40 in the header's, 190 in the data's, 390 in the footer's.
    auto cell = [&page](const char* name, std::int32_t left, std::int32_t top, const char* line) {
        add<fr::TfrMemoView>(page, name, left, top, 90, 20).Memo.add(line);
    };
    band(page, fr::kBandPageHeader, 40, 20, "PageHeader1").Flags |= fr::kBandOnFirstPage;
    cell("Title", 190, 40, "[COLUMN#]");
    band(page, fr::kBandMasterData, 80, 20, "MasterData1", "4");
    cell("Row", 40, 80, "[LINE#]");
    cell("Cell", 190, 80, "[COLUMN#]");
    cell("RowTotal", 390, 80, "[SUM([COLUMN#])]");
    // The height of 40 holds two rows of aggregates, at 120 and at 140, each 20 high.
    band(page, fr::kBandMasterFooter, 120, 40, "MasterFooter1");
    cell("ColumnSum", 190, 120, "[SUM([COLUMN#], MasterData1)]");
    cell("ColumnAverage", 190, 140, "[AVG([COLUMN#], MasterData1)]");
    band(page, fr::kBandReportSummary, 180, 20, "ReportSummary1");
    cell("Count", 500, 180, "[COUNT(MasterData1)]");
    // The strips meet edge to edge: 36 + 150 = 186, 186 + 200 = 386, and the last ends at 486.
    // Each begins 4 before its cells. Six data columns of 200 take 1200, more than a band's 700.
    const std::tuple<std::uint8_t, std::int32_t, std::int32_t, const char*, const char*> strips[] =
        {{fr::kBandCrossHeader, 36, 150, "CrossHeader1", ""},
         {fr::kBandCrossData, 186, 200, "CrossData1", "6"},
         {fr::kBandCrossFooter, 386, 100, "CrossFooter1", ""}};
    for (const auto& [type, left, width, name, source] : strips) {
        auto& strip = band(page, type, 0, 0, name, source);
        strip.SetBounds(left, 0, width, 900);
        strip.Flags |= fr::kBandRepeatHeader;
    }
    return written(report);
}

}  // namespace

FRPRINT_FUZZ_SEEDS(build) {
    // The printer is a local declared first, so it exists until all three templates are built.
    fr::test::VirtualReportPrinter printer;
    fr::TfrGlobals::startUnit();
    return {{"list", listTemplate()},
            {"sub-report", subReportTemplate()},
            {"cross-tab", crossTabTemplate()}};
}
