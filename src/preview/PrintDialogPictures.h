#pragma once
// The print dialog's own drawings, on transparent backgrounds: the printer glyph of the
// printer list (18 x 16), the arrows of the copies spin buttons, and the pictures of
// collated (74 x 53: two sets of sheets 1, 2, 3) and uncollated copies (92 x 40: the sheets
// 1, 1, 2, 2, 3, 3 in pairs).

#include <QPixmap>

namespace fr {

QPixmap printerGlyph();
QPixmap spinArrowGlyph(bool up);
QPixmap collatedCopiesPicture();
QPixmap uncollatedCopiesPicture();

}  // namespace fr
