#pragma once
// A page: a template page of a report, or the page object built from a prepared page's page
// stream. It owns its report objects, in drawing order. Its paper is what the printer object
// made of the paper asked for; the content area, in which objects are placed and aligned,
// follows from the margins and the printer's printable area for that paper.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/TfrObject.h"
#include "document/TfrPageMetrics.h"
#include "document/TfrView.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/gdi/Color.h"

class QDialog;

namespace fr {

class TfrPage : public TfrObject {
public:
    // A page without paper: Size, paper sizes and Metrics stay 0 until ApplyPaper.
    TfrPage();
    // A page on a paper: ApplyPaper with the five arguments. Needs ReportPrinter.
    TfrPage(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
            std::uint8_t orientation);
    ~TfrPage() override;

    const char* className() const override { return "TfrPage"; }

    // Script properties (with the building engine): a report page's paper, margins (in
    // DocumentMode the content area's edges), orientation and columns; a dialog page's
    // window. The list follows the page type when it is filled.
    void AssignProperty(const std::string& name, const Variant& value) override;
    Variant QueryProperty(const std::string& name) const override;
    void RegisterProperties() override;
    // Runs script through ScriptInterpreter with no current object; nothing when it has no
    // lines. Raises what preparing and running raise.
    void RunScript(const StringList& script);
    // Hands ScriptLines to MemoEditorHook on a window-control object and takes them back;
    // nothing when no hook is installed.
    void EditPageScript();

    // Asks ReportPrinter for the paper (size code, tenths of a millimetre as oriented, bin,
    // 0 portrait or 1 landscape) and fills Metrics; a paper the printer refuses falls back
    // to a custom size of that width and height in the default bin. The page then records
    // what the printer selected; an error of the fallback propagates. Raises Exception when
    // ReportPrinter does not exist.
    void ApplyPaper(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
                    std::uint8_t orientation);

    // The template page record at the stream's position, by StreamVersion: the current form
    // (marker -1) or the older one that starts with the paper code. The paper goes through
    // ApplyPaper; a page of a stream before version 24 is named by MakeUniquePageName. A
    // record cut short raises StreamReadError.
    void ReadPageRecord(Stream& stream);
    // The record in the current form of version 24.
    void WritePageRecord(Stream& stream) const;

    // Frees every object, first to last.
    void ClearObjects();
    // Frees the object at index; ListIndexError outside the list.
    void DeleteObject(int index);
    // The first object whose Name equals name without regard to case; none when absent.
    TfrView* ObjectByName(std::string_view name) const;

    // The content area in report units: the whole paper when UseMargins is clear; else
    // within the margins, a margin of 0 meaning the printer's printable area.
    std::int32_t ContentLeft() const;
    std::int32_t ContentTop() const;
    std::int32_t ContentRight() const;
    std::int32_t ContentBottom() const;
    // Horizontal shift of the content area; always 0.
    std::int32_t ContentShift() const { return 0; }

    // Paper: Windows paper code (256 custom size), size in tenths of a millimetre as
    // oriented, 0 portrait or 1 landscape, bin (0xFFFF the printer's default bin).
    std::int32_t Size = 0;
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    // Report units; 0 means the printer's unprintable border.
    std::int32_t LeftMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t BottomMargin = 0;
    std::uint8_t Orientation = 0;
    std::int32_t Bin = 0;
    // The page continues on the previous page while building.
    std::uint16_t PrintToPrevPage = 0;
    // Set: the content area lies within the margins; clear: the whole paper.
    std::uint16_t UseMargins = 0xFFFF;
    TfrPageMetrics Metrics;
    // Page columns while building.
    std::int32_t Columns = 0;
    std::int32_t ColumnWidth = 0;
    std::int32_t ColumnGap = 0;
    std::uint8_t Type = 0;  // 0 report page, 1 dialog page
    std::vector<std::unique_ptr<TfrView>> ObjectList;
    std::string Name;
    // The window of a dialog page: border (3 dialog, 2 sizeable), caption, colour, bounds
    // in pixels and placement (4 screen centre, 0 as designed).
    std::uint8_t BorderStyle = 3;
    std::string Caption = "Form";
    fr::Color Color = kColorBtnFace;
    std::int32_t Left = 220;
    std::int32_t Top = 120;
    std::int32_t Width = 380;
    std::int32_t Height = 300;
    std::uint8_t Position = 4;
    StringList ScriptLines;
    // The page takes part in a build.
    std::uint8_t Visible = 1;

    // Building state.
    // Cross column being printed, from 1 ("COLUMN#").
    std::int32_t ColumnNumber = 0;
    // Running number of the record printed, from 1 ("CURRENT#").
    std::int32_t RecordNumber = 0;
    // Current vertical print position ("CURY") and the lowest position bands may reach on
    // the current page ("PAGEHEIGHT"), report units.
    std::int32_t PositionY = 0;
    std::int32_t BottomLimit = 0;
    // The window of a dialog page while a report is built.
    std::unique_ptr<QDialog> PageForm;

    // Prints the first band of the page whose band object is named name (without regard to
    // case); nothing when none is (with the building engine).
    void ShowBandByName(const std::string& name);
};

// Names the page "Page" followed by the first number from 1 to 10000 that no template page of
// CurrentReport has as its name (case counts); "Page" when all are taken.
void MakeUniquePageName(TfrPage& page);

}  // namespace fr
