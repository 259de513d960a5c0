/*
 * Keeps the ordered list of prepared pages and the memory they lie in. A record is either
 * allocated alone, as InsertPage does, or placed in a shared block by newBlockRecord, and the
 * deleter tells the two apart by InBlock. The unpacked_ entries name pages by index, so inserting
 * and deleting must shift them together with PageList.
 */
#include "document/TfrEMFPages.h"

#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"

namespace fr {

void PreparedPageDeleter::operator()(TfrPreparedPage* page) const {
    if (page->InBlock) {
        // The memory belongs to the RecordBlock, so only the destructor runs; delete would be
        // given an address that was never allocated by itself.
        page->~TfrPreparedPage();
    } else {
        delete page;
    }
}

PreparedPagePtr TfrEMFPages::newBlockRecord() {
    // lastBlockUsed_ counts the rooms taken in the last block only: after 512 records the next one
    // opens a new block and gets room 0.
    if (recordBlocks_.empty() || lastBlockUsed_ == RecordBlock::kRecords) {
        recordBlocks_.push_back(std::make_unique_for_overwrite<RecordBlock>());
        lastBlockUsed_ = 0;
    }
    std::byte* room = recordBlocks_.back()->room + lastBlockUsed_ * sizeof(TfrPreparedPage);
    ++lastBlockUsed_;
    PreparedPagePtr page(new (room) TfrPreparedPage());
    // Must be set before the pointer can be dropped, or the deleter would call delete on block
    // memory.
    page->InBlock = true;
    return page;
}

// The records go before the blocks that hold some of them.
TfrEMFPages::~TfrEMFPages() {
    // Left to themselves, members are destroyed in reverse order of declaration, recordBlocks_
    // before PageList, and the record destructors would then run on freed memory.
    ClearPages();
}

TfrPreparedPage& TfrEMFPages::PreparedPageAt(int index) const {
    if (index < 0 || index >= PageCount()) throw ListIndexError(index);
    return *PageList[static_cast<std::size_t>(index)];
}

void TfrEMFPages::ClearPages() {
    PageList.clear();
    unpacked_.clear();
    recordBlocks_.clear();
    lastBlockUsed_ = 0;
}

void TfrEMFPages::DeletePage(int index) {
    if (index < 0 || index >= PageCount()) throw ListIndexError(index);
    // The room of a record that lay in a block is not used again until ClearPages.
    PageList.erase(PageList.begin() + index);
    std::erase_if(unpacked_, [index](const Unpacked& held) { return held.index == index; });
    // With pages 2 and 5 unpacked, deleting page 2 drops its entry and turns 5 into 4.
    for (Unpacked& held : unpacked_) {
        if (held.index > index) --held.index;
    }
}

void TfrEMFPages::InsertPage(int index, const TfrPage& page) {
    if (index < 0) throw ListIndexError(index);
    PreparedPagePtr record(new TfrPreparedPage());
    WritePageStreamVersion(record->PageStream);
    record->PaperCode = static_cast<std::uint16_t>(page.Size);
    record->PaperWidth = page.PaperWidth;
    record->PaperHeight = page.PaperHeight;
    record->Orientation = page.Orientation;
    record->Bin = page.Bin;
    record->UseMargins = page.UseMargins != 0 ? 1 : 0;
    record->LeftMargin = page.LeftMargin;
    record->TopMargin = page.TopMargin;
    record->RightMargin = page.RightMargin;
    record->BottomMargin = page.BottomMargin;
    record->Metrics = page.Metrics;
    const auto at = index < PageCount() ? PageList.begin() + index : PageList.end();
    // Taken before the insert, which invalidates the iterator.
    const int position = static_cast<int>(at - PageList.begin());
    PageList.insert(at, std::move(record));
    for (Unpacked& held : unpacked_) {
        if (held.index >= position) ++held.index;
    }
}

void TfrEMFPages::AppendPage(const TfrPage& page) {
    InsertPage(PageCount(), page);
    TfrReport* current = CurrentReport;
    TfrReport* outer = OuterReport;
    if (current && current->OnBeginPage) current->OnBeginPage(BuildPageIndex);
    if (outer && outer != current && outer->OnBeginPage) outer->OnBeginPage(BuildPageIndex);
}

}  // namespace fr
