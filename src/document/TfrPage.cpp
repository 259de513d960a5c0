#include "document/TfrPage.h"

#include "platform/CodePage.h"

namespace fr {

TfrView* TfrPage::ObjectByName(std::string_view name) const {
    const CodePage& codePage = CodePage::ansi();
    for (const auto& object : ObjectList) {
        if (codePage.sameText(object->Name, name)) return object.get();
    }
    return nullptr;
}

}  // namespace fr
