/*
 * Picks a font family for a requested face name. resolve() consults a table parsed from an
 * embedded text resource on first use, then the installed fonts, and ends at a fixed family, so it
 * returns a name for any input.
 */
#include "platform/gdi/FontSubstitutes.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

// The table lives in a static library: its resource must be pulled in by name.
static void initFontResources() {
    // The macro declares a function at global scope, so it cannot be used inside a namespace.
    Q_INIT_RESOURCE(fonts);
}

namespace fr {
namespace {

const QHash<QString, QString>& table() {
    static const QHash<QString, QString> entries = [] {
        initFontResources();
        QHash<QString, QString> result;
        QFile file(QStringLiteral(":/fonts/font-substitutes.txt"));
        // Failure leaves the table empty, and resolve() goes on to the installed fonts.
        if (!file.open(QIODevice::ReadOnly)) return result;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            if (line.startsWith(u'#')) continue;
            qsizetype equals = line.indexOf(u'=');
            if (equals < 0) continue;
            // Keys are case-folded to match the lookup, so "Foo = Bar" is stored as foo with value
            // Bar. A repeated key keeps its last line.
            result.insert(line.left(equals).trimmed().toCaseFolded(),
                          line.mid(equals + 1).trimmed());
        }
        return result;
    }();
    return entries;
}

bool isCjkCharset(std::uint8_t charset) {
    // Shift-JIS, Hangul, Johab, GB2312, Big5.
    return charset == 128 || charset == 129 || charset == 130 || charset == 134 || charset == 136;
}

}  // namespace

QString FontSubstitutes::resolve(const QString& faceName, std::uint8_t charset) {
    QString name = faceName.trimmed();
    if (name.startsWith(u'@')) name.remove(0, 1);
    auto found = table().constFind(name.toCaseFolded());
    // Checked before the installed fonts, so an entry overrides even an installed face of that
    // name.
    if (found != table().constEnd()) return found.value();
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) return name;
    return isCjkCharset(charset) ? QStringLiteral("WenQuanYi Zen Hei")
                                 : QStringLiteral("Liberation Sans");
}

const QStringList& FontSubstitutes::fallbackFaces() {
    static const QStringList faces{QStringLiteral("WenQuanYi Zen Hei"),
                                   QStringLiteral("DejaVu Sans")};
    return faces;
}

}  // namespace fr
