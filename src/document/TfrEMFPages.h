#pragma once
// The prepared-page store of a report: its prepared pages in order, page 1 first. It moves
// between the report and a preview that shows it (by std::unique_ptr); whoever holds it owns
// its records, and each record owns its page stream and cached page.
//
// A page's objects are bytes until the page is drawn or hit-tested: then its cached page is
// built from its page stream, and the next drawing with the page's visible flag clear frees
// it again, so only pages in view hold live objects. What those objects decode to (text
// lines, picture pixels) has a budget per page and one for all pages held at once: a page
// beyond either is damaged.

#include <QtCore/qnamespace.h>

#include <memory>
#include <vector>

#include "document/TfrPreparedPage.h"
#include "platform/DecodeBudget.h"
#include "platform/Stream.h"
#include "platform/gdi/Geometry.h"

namespace fr {

class Canvas;
class TfrPage;
class TfrReport;

// Frees a record made alone, and ends one that lies in a block of its store.
struct PreparedPageDeleter {
    void operator()(TfrPreparedPage* page) const;
};
using PreparedPagePtr = std::unique_ptr<TfrPreparedPage, PreparedPageDeleter>;

class TfrEMFPages {
public:
    explicit TfrEMFPages(TfrReport* owner) : OwnerReport(owner) {}
    TfrEMFPages(const TfrEMFPages&) = delete;
    TfrEMFPages& operator=(const TfrEMFPages&) = delete;
    ~TfrEMFPages();

    int PageCount() const { return static_cast<int>(PageList.size()); }
    // Raises ListIndexError outside 0 .. PageCount() - 1.
    TfrPreparedPage& PreparedPageAt(int index) const;
    void ClearPages();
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
    // stream, read into one buffer from its position to its end; the page streams share
    // those bytes. Pages read whole before an error stay. Damage raises StreamReadError (cut short)
    // or FormatError.
    void ReadPreparedStream(Stream& stream);
    // Writes the pages in file version 24 from the stream's position.
    void WritePreparedStream(Stream& stream);

    // --- Drawing (one thread: these share CurrentPage, StreamVersion and MeasureBitmap) ---
    // All raise ListIndexError for an index outside 0 .. PageCount() - 1.
    //
    // Draws the page so that its paper fills rect (canvas coordinates); rect holds the paper
    // for a page with the use-margins flag, the printable area within the margins otherwise.
    // With the page's visible flag clear it only frees the cached page. Paper metrics of zero
    // size draw nothing. Unless the canvas is a metafile or the printer's while printing,
    // objects whose rectangle, grown by 10 pixels, misses the clip are skipped.
    // Errors: a damaged page stream raises PageStreamError once, as UnpackPage does, after
    // the objects read before the damage are drawn; they stay cached, so drawing the page
    // again shows them without an error. Whatever an object's drawing raises goes on, on
    // every drawing of it. A caller in a paint event catches, and shows a page's error once.
    void DrawPage(int index, Canvas& canvas, const Rect& rect);
    // Builds the page's cached page anew from its page stream (the printer takes the page's
    // paper) and makes it CurrentPage; text objects with AutoWidth take their width by one
    // drawing on MeasureBitmap. An empty page stream is an empty page. Damage raises
    // PageStreamError naming the page (an unregistered add-in class ClassNotFoundError) and
    // the objects read before it stay. Objects that would decode beyond PageDecodeLimits, or
    // beyond StoreDecodeLimits with the other pages that hold objects, are damage too.
    void UnpackPage(int index);
    // The topmost object of the page under point (report units of the page, mapped onto the
    // printable area within the margins when the page has no use-margins flag): a click
    // raises the owner report's OnObjectClick, a move its OnMouseOverObject with cursor,
    // which the handler may change. True when a handler ran. The hit object hides those
    // below it also when no handler is set; paper metrics of zero size hit nothing. The
    // page is unpacked when it has no cached page, and stays so. Errors as UnpackPage's;
    // a handler's go on.
    bool HitTest(int index, Point point, bool click, Qt::CursorShape& cursor);
    // Writes the cached page's objects back into the page stream (version 24, compact,
    // each text taken from Memo). Without a cached page the page stream stays as it is;
    // when writing fails it stays as it was too.
    void PackPage(int index);
    // Reads the page's objects anew from its page stream, one at a time, and hands each, in
    // stream order, to the export filter of CurrentReport (ExportObject); the cached page is
    // neither used nor changed. Damage raises as UnpackPage's does, after the objects read
    // before it were handed over.
    void ExportPage(int index);

    // Records leave the list through DeletePage and ClearPages only: those read from a file
    // lie in the store's own blocks.
    std::vector<PreparedPagePtr> PageList;
    TfrReport* OwnerReport;  // not owned

    // What the objects of one page may decode to, and those of all pages that hold objects
    // at once: room for any page a report generator lays out, and for a screen of them.
    static constexpr std::int64_t kMegabyte = 1024 * 1024;
    DecodeLimits PageDecodeLimits{1'000'000, 256 * kMegabyte};
    DecodeLimits StoreDecodeLimits{4'000'000, 2048 * kMegabyte};

private:
    void ReadOldPreparedStream(Stream& stream);
    // A new record, all zero, in the room of the last block (a new block when it is full).
    PreparedPagePtr newBlockRecord();
    // What the pages other than index that still hold the objects UnpackPage built take.
    DecodeLimits heldExcept(int index);

    // A page UnpackPage built objects for, and what they took.
    struct Unpacked {
        int index;
        const TfrPage* page;
        DecodeLimits used;
    };
    std::vector<Unpacked> unpacked_;

    // Room for the records a file is read into, many to an allocation and one after the
    // other in memory: a file holds one record per page. The blocks go with the records,
    // in ClearPages.
    struct RecordBlock {
        static constexpr std::size_t kRecords = 512;
        alignas(TfrPreparedPage) std::byte room[kRecords * sizeof(TfrPreparedPage)];
    };
    std::vector<std::unique_ptr<RecordBlock>> recordBlocks_;
    std::size_t lastBlockUsed_ = 0;
};

}  // namespace fr
