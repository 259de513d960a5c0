#pragma once
// The visual order of one line of text: the bidirectional algorithm for a single
// paragraph without explicit embeddings, which is what text output needs. Right-to-left
// runs are reversed and their mirrored characters (brackets) swapped.

#include <cstdint>
#include <vector>

namespace fr {

struct VisualOrder {
    std::vector<std::uint32_t> order;  // logical index of each visual position
    std::vector<char32_t> characters;  // in visual order, mirrored where needed
};

// rightToLeft: the paragraph reads right to left (ETO_RTLREADING); otherwise left to right.
VisualOrder visualOrder(const std::vector<char32_t>& characters, bool rightToLeft);

}  // namespace fr
