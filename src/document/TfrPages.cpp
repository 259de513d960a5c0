#include "document/TfrPages.h"

#include "platform/Exception.h"

namespace fr {

TfrPage& TfrPages::PageAt(int index) const {
    if (index < 0 || index >= PageCount()) throw ListIndexError(index);
    return *PageList[static_cast<std::size_t>(index)];
}

}  // namespace fr
