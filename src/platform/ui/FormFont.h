#pragma once
// The font the library's windows are laid out in: "MS Sans Serif" of character height 11
// pixels (the platform's height -11), drawn in the face the substitution table gives it.

#include <QFont>

namespace fr {

QFont formFont();

}  // namespace fr
