/*
 * Translates paper and bin identifiers in both directions for papers and one way for bins, with an
 * empty result for whatever has no standard counterpart.
 */
#include "platform/printing/WindowsCodes.h"

#include <array>
#include <utility>

#include "platform/printing/DeviceSettings.h"

namespace fr {

int windowsPaperCode(const QPageSize& pageSize) {
    if (!pageSize.isValid()) return 0;
    int code = pageSize.windowsId();
    // The custom code names no particular paper, so it counts as having none.
    return code == kCustomPaperCode ? 0 : code;
}

QPageSize pageSizeOfPaperCode(int code) {
    if (code <= 0 || code == kCustomPaperCode) return {};
    QPageSize::PageSizeId id = QPageSize::id(code);
    // Qt answers Custom for an id it does not know. Code 9 gives A4.
    if (id == QPageSize::Custom) return {};
    return QPageSize(id);
}

int windowsBinCode(std::string_view mediaSource) {
    // DMBIN_UPPER, LOWER, MIDDLE, MANUAL, ENVELOPE, AUTO and LARGECAPACITY.
    static constexpr std::array<std::pair<std::string_view, int>, 7> table{{
        {"top", 1},
        {"bottom", 2},
        {"middle", 3},
        {"manual", 4},
        {"envelope", 5},
        {"auto", 7},
        {"large-capacity", 11},
    }};
    for (const auto& [keyword, code] : table) {
        // The match is exact, including case.
        if (keyword == mediaSource) return code;
    }
    return 0;
}

}  // namespace fr
