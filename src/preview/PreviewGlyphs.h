#pragma once
// The preview's button glyphs: small drawings of our own, 16 × 16 pixels on a transparent
// ground (the page buttons' arrows 8 × 8).

#include <QPixmap>

namespace fr {

enum class PreviewGlyph {
    Zoom,       // a magnifier
    Open,       // a folder
    Save,       // a diskette
    Print,      // a printer
    PageSetup,  // a sheet with its margins
    Find,       // binoculars
    Help,       // a question mark
    Exit,       // a door
    PageUp,     // an arrow up
    PageDown,   // an arrow down
};

QPixmap previewGlyph(PreviewGlyph glyph);

}  // namespace fr
