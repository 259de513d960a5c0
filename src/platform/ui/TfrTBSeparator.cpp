/*
 * Fixes the width alone; the height is left to the parent's layout.
 */
#include "platform/ui/TfrTBSeparator.h"

namespace fr {

TfrTBSeparator::TfrTBSeparator(QWidget* parent) : QWidget(parent) {
    setFixedWidth(8);
}

}  // namespace fr
