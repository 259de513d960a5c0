#pragma once
// A page full of text, as the drawing benchmarks draw it: 52 rows of three framed text
// objects of two lines, 8 points, left, right and centred in turn.

#include <string>

#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "platform/MemoryStream.h"

namespace fr::bench {

// Appends the page's objects to a page stream.
inline void writeDenseTextPage(MemoryStream& pageStream) {
    for (int i = 0; i < 156; ++i) {
        TfrMemoView memo;
        memo.SetBounds(18 + (i % 3) * 240, 18 + (i / 3) * 20, 236, 20);
        memo.Font.size = 8;
        memo.FrameTyp = kFrameAllSides;
        memo.Alignment = static_cast<std::uint32_t>(i % 3);
        memo.WorkingText = {"Item " + std::to_string(i) + ": 1,234.50 customer total",
                            "Delivered to the customer's address"};
        WriteObjectEntry(pageStream, memo);
    }
}

}  // namespace fr::bench
