#pragma once
// A prepared page whose page stream cannot be read to its end: the page's number and what
// was wrong, in one message ("Page 3 of the report is damaged: Stream read error"). The
// objects read before the damage stay with the page.

#include <string_view>

#include "platform/Exception.h"

namespace fr {

class PageStreamError : public FormatError {
public:
    // index: the page's index in the store (from 0); reason: the message of the error found.
    PageStreamError(int index, std::string_view reason);

    int pageIndex() const { return pageIndex_; }

private:
    int pageIndex_;
};

}  // namespace fr
