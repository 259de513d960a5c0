#pragma once
// The export filter: what an export hands the prepared pages to, each object of a page in
// stream order and each laid-out line of a text object. A host program derives its filters
// from it and registers them (RegisterExportFilter), so the preview's save dialog offers
// them; the report calls them only while its ExportFilter is set, for the length of an
// export (TfrReport::ExportToFile). The base filter takes everything and writes nothing.
//
// An export calls, in this order: OnBeforeExport, ShowSetupDialog, BeginExport, then per
// page BeginPage, AddObject and AddTextLine for its objects, EndPage; EndExport, and after
// the file is closed OnAfterExport.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "document/TfrView.h"

namespace fr {

class Stream;
class TfrMemoView;

class TfrExportFilterBase {
public:
    TfrExportFilterBase() = default;
    // Leaves the table of registered filters.
    virtual ~TfrExportFilterBase();
    TfrExportFilterBase(const TfrExportFilterBase&) = delete;
    TfrExportFilterBase& operator=(const TfrExportFilterBase&) = delete;

    // Asked before the file is made: 1 (mrOk) goes on, anything else writes no file.
    virtual int ShowSetupDialog() { return 1; }
    virtual void BeginExport() {}
    virtual void EndExport() {}
    virtual void BeginPage() {}
    virtual void EndPage() {}
    // One object of a page, at its Left and Top (report units).
    virtual void AddObject(std::int32_t x, std::int32_t y, TfrView& view) {
        (void)x, (void)y, (void)view;
    }
    // One line of a text object as its painting places it: the object's FrameRect, where
    // the line's text starts (both in the units the object is painted in: report units on a
    // prepared page), the text without its paragraph end mark (bytes in the code page of the
    // object's font), and the frame sides the line keeps (FrameTyp bits: the first of
    // several lines loses the bottom, the last the top, those between both; rotated lines
    // keep none).
    virtual void AddTextLine(const TfrView::Rect& rect, std::int32_t x, std::int32_t y,
                             const std::string& text, std::uint16_t frameFlags, TfrMemoView& view) {
        (void)rect, (void)x, (void)y, (void)text, (void)frameFlags, (void)view;
    }

    // The file being written (UTF-8 path); set by the export, which creates the file under
    // the name OnBeforeExport leaves here.
    std::string FileName;
    // The file while the export runs (not owned); none otherwise. It replaces a file of that
    // name only when the export has ended well.
    fr::Stream* Stream = nullptr;
    // The preview's save dialog offers the first default filter first.
    std::uint8_t IsDefault = 0;
    // Before the file is made; Continue false writes no file.
    std::function<void(std::string& FileName, bool& Continue)> OnBeforeExport;
    // After the file is closed.
    std::function<void(const std::string& FileName)> OnAfterExport;
};

// One registered filter: the filter (not owned), its description for the save dialog and
// its extension mask such as "*.txt" (both code page bytes).
struct TfrExportFilterInfo {
    TfrExportFilterBase* Filter = nullptr;
    std::string Description;
    std::string ExtensionMask;
};

constexpr std::int32_t kMaxExportFilters = 32;
// The registered filters, ExportFilterCount of them in registration order.
inline std::array<TfrExportFilterInfo, kMaxExportFilters> ExportFilters;
inline std::int32_t ExportFilterCount = 0;

// Appends the filter to the table; false, with nothing changed, when the table is full or
// holds the filter already.
bool RegisterExportFilter(TfrExportFilterBase& filter, std::string description,
                          std::string extensionMask);
// Takes the filter out of the table, keeping the order of the rest; nothing when absent.
void UnregisterExportFilter(const TfrExportFilterBase& filter);

}  // namespace fr
