#pragma once
// A report's template pages, in order; the list owns its pages. It reads and writes the body
// of the template stream: the report's flags and printer, the page records, the object
// entries of every page, the data dictionary and the data manager's block.

#include <cstdint>
#include <memory>
#include <vector>

#include "document/TfrPage.h"
#include "platform/Stream.h"

namespace fr {

class TfrReport;

// Templates store an object's page as one byte.
constexpr int kMaxTemplatePages = 256;

class TfrPages {
public:
    explicit TfrPages(TfrReport* owner) : OwnerReport(owner) {}
    ~TfrPages() { ClearPages(); }
    TfrPages(const TfrPages&) = delete;
    TfrPages& operator=(const TfrPages&) = delete;

    int PageCount() const { return static_cast<int>(PageList.size()); }
    // Raises ListIndexError for an index outside the list.
    TfrPage& PageAt(int index) const;
    void ClearPages() { PageList.clear(); }
    // Appends a page of the default paper (DefaultPaperSize, its own size, the default bin,
    // portrait). Needs ReportPrinter.
    void AddPage();

    // Reads the template stream after its version byte (StreamVersion set) into the owning
    // report and the list, which ClearTemplate empties first. An object entry that cannot be
    // read is skipped (by its end position from version 24 on); an end position outside the
    // stream or behind its own field ends the reading there. Raises ClassNotFoundError
    // naming every add-in class that is not registered (the pages read stay), and any other
    // error for damage outside the object entries. Calls AfterTemplateLoad on every object
    // once all is read.
    void ReadTemplateBody(Stream& stream);
    // Writes the body in the version-24 form. Raises Exception, before writing anything,
    // when there are more than kMaxTemplatePages pages, and StreamWriteError when a position
    // passes the 32-bit range.
    void WriteTemplateBody(Stream& stream);
    // Draws every object with a BandAlign rule on MeasureBitmap, page by page with its page
    // current, so that each is placed by its rule.
    void ApplyBandAlign();

    std::vector<std::unique_ptr<TfrPage>> PageList;
    TfrReport* OwnerReport;  // not owned

private:
    // Reads the entry of an object of that type code. Returns false when reading must end
    // (the entry's end position cannot be trusted).
    bool readObjectEntry(Stream& stream, std::uint8_t typeCode);
};

}  // namespace fr
