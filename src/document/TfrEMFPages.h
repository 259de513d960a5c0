#pragma once
// The prepared-page store of a report: its prepared pages in order, page 1 first. It moves
// between the report and a preview that shows it (by std::unique_ptr); whoever holds it owns
// its records, and each record owns its page stream and cached page.

#include <memory>
#include <vector>

#include "document/TfrPreparedPage.h"
#include "platform/Stream.h"

namespace fr {

class TfrPage;
class TfrReport;

class TfrEMFPages {
public:
    explicit TfrEMFPages(TfrReport* owner) : OwnerReport(owner) {}
    TfrEMFPages(const TfrEMFPages&) = delete;
    TfrEMFPages& operator=(const TfrEMFPages&) = delete;

    int PageCount() const { return static_cast<int>(PageList.size()); }
    // Raises ListIndexError outside 0 .. PageCount() - 1.
    TfrPreparedPage& PreparedPageAt(int index) const;
    void ClearPages() { PageList.clear(); }
    // Raises ListIndexError outside 0 .. PageCount() - 1.
    void DeletePage(int index);
    // A new record with the page's paper, margins and metrics and a page stream of only its
    // version byte (the page's objects are not copied), at index, or at the end when index
    // is not below PageCount(). A negative index raises ListIndexError.
    void InsertPage(int index, const TfrPage& page);
    // InsertPage at the end, then OnBeginPage of the current report and of the outer report
    // (when that is another one) with BuildPageIndex.
    void AppendPage(const TfrPage& page);

    // The prepared report file (every layout it has had). Replaces the pages by those of the
    // stream, read at once from its position to its end; the page streams share those bytes.
    // Pages read before an error stay. Damage raises StreamReadError (cut short) or
    // FormatError.
    void ReadPreparedStream(Stream& stream);
    // Writes the pages in file version 24 from the stream's position.
    void WritePreparedStream(Stream& stream);

    std::vector<std::unique_ptr<TfrPreparedPage>> PageList;
    TfrReport* OwnerReport;  // not owned

private:
    void ReadOldPreparedStream(Stream& stream);
};

}  // namespace fr
