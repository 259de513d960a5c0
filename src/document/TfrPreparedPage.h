#pragma once
// One prepared page in memory: its paper, margins and printer metrics, its objects as an
// opaque page stream, and the page object built from that stream while the page is drawn.

#include <cstdint>
#include <memory>

#include "document/TfrPage.h"
#include "document/TfrPageMetrics.h"
#include "document/TfrView.h"
#include "platform/MemoryStream.h"

namespace fr {

struct TfrPreparedPage {
    // Every field starts zero or empty through its initializer; a constructor of its own
    // spares the record a second, blanket zeroing when it is made.
    TfrPreparedPage() {}

    // The small fields lie together: a file holds one record per page, and without the
    // padding between them a record takes one allocation size less.
    //
    // Pixels in the preview's page box before scrolling; set by the preview's layout.
    TfrView::Rect PageRect;
    // Windows paper code; 256 custom size.
    std::uint16_t PaperCode = 0;
    std::uint8_t Orientation = 0;  // 0 portrait, 1 landscape
    // 1: objects lie on the whole paper within the margins; 0: stretched to the printable area.
    std::uint8_t UseMargins = 0;
    // Set by whoever draws the page when it is to be drawn.
    std::uint8_t Visible = 0;
    // Set on a record that lies in a block of records its store keeps (pages read from a
    // file): freeing it only ends it, and its room goes with the block.
    bool InBlock = false;
    // Tenths of a millimetre, as oriented.
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    // Low 16 bits 0xFFFF: the default bin; -1 when the source had none.
    std::int32_t Bin = 0;
    // Report units.
    std::int32_t LeftMargin = 0;
    std::int32_t TopMargin = 0;
    std::int32_t RightMargin = 0;
    std::int32_t BottomMargin = 0;
    TfrPageMetrics Metrics;
    // A version byte, then one object entry per object. Empty for a page read from
    // compressed file data.
    MemoryStream PageStream;
    // Built from PageStream while the page is drawn; none otherwise.
    std::unique_ptr<TfrPage> CachedPage;
};

}  // namespace fr
