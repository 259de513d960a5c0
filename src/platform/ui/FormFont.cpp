/*
 * Combines a substituted face with a size in pixels, which ignores screen resolution.
 */
#include "platform/ui/FormFont.h"

#include "platform/gdi/FontSubstitutes.h"

namespace fr {

QFont formFont() {
    QFont font(FontSubstitutes::resolve(QStringLiteral("MS Sans Serif"), 0));
    font.setPixelSize(11);
    return font;
}

}  // namespace fr
