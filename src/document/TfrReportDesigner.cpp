/*
 * Looks object up by address alone among the pointers the designer's page owns; object itself is
 * never dereferenced, so it may dangle.
 */
#include "document/TfrReportDesigner.h"

#include <algorithm>

#include "document/TfrPage.h"

namespace fr {

bool OnDesignerPage(const TfrView* object) {
    const TfrPage* page = DesignerPage();
    if (!page || !object) return false;
    return std::any_of(page->ObjectList.begin(), page->ObjectList.end(),
                       [object](const auto& owned) { return owned.get() == object; });
}

}  // namespace fr
