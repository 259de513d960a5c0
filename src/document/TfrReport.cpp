#include "document/TfrReport.h"

namespace fr {

TfrView* TfrReport::ObjectByName(std::string_view name) const {
    for (const auto& page : Pages->PageList) {
        if (TfrView* found = page->ObjectByName(name)) return found;
    }
    return nullptr;
}

}  // namespace fr
