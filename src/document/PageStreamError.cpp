/*
 * Builds the damaged-page message, counting pages from 1.
 */
#include "document/PageStreamError.h"

#include <string>

namespace fr {

// Widening before the addition keeps the largest int from overflowing.
PageStreamError::PageStreamError(int index, std::string_view reason)
    : FormatError("Page " + std::to_string(static_cast<long long>(index) + 1) +
                  " of the report is damaged: " + std::string(reason)),
      pageIndex_(index) {}

}  // namespace fr
