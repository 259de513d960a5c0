#pragma once
// The installed face drawn for a face name from a report or metafile: the substitution
// table compiled in from resources/font-substitutes.txt, then an installed face of that
// name, then a face chosen by charset.

#include <QString>
#include <cstdint>

namespace fr {

class FontSubstitutes {
public:
    // "@" before a name (the platform's vertical faces) is ignored.
    static QString resolve(const QString& faceName, std::uint8_t charset);
    // Faces tried, in order, for characters the resolved face does not have.
    static const QStringList& fallbackFaces();
};

}  // namespace fr
