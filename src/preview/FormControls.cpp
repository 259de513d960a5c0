/*
 * Decodes the string table's bytes at each call and caches nothing.
 */
#include "preview/FormControls.h"

#include "document/TfrLocale.h"
#include "platform/CodePage.h"

namespace fr {

QString ResourceText(std::int32_t id) {
    return CodePage::ansi().toUnicode(ResourceString(id));
}

}  // namespace fr
