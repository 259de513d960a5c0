/*
 * Fills an id-to-text map from the embedded table and answers lookups from it. ResourceString
 * makes the shared object on first use; its constructor parses the table, and later calls only
 * search the map.
 */
#include "document/TfrLocale.h"

#include <QFile>

#include "platform/CodePage.h"
#include "platform/FormatSettings.h"

// The resource sits in a static library: nothing else would pull its registration in.
static void initStringTableResource() {
    Q_INIT_RESOURCE(StringTable);
}

namespace fr {

TfrLocale::TfrLocale() {
    initStringTableResource();
    QFile file(QStringLiteral(":/frprint/StringTable.txt"));
    // The map then stays empty, so each lookup gives an empty string.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray content = file.readAll();
    const CodePage& codePage = CodePage::ansi();
    for (const QByteArray& line : content.split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        qsizetype tab = line.indexOf('\t');
        std::int32_t id;
        // Skips lines with no tab, nothing before it, or an id that is not a number.
        if (tab <= 0 || !TryStrToInt(std::string_view(line.constData(), tab), id)) continue;
        QByteArray utf8 = line.mid(tab + 1);
        if (utf8.endsWith('\r')) utf8.chop(1);
        // A repeated id keeps its last text.
        texts_[id] = codePage.fromUtf8(std::string_view(utf8.constData(), utf8.size()));
    }
}

std::string TfrLocale::text(std::int32_t id) const {
    auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}

std::string ResourceString(std::int32_t id) {
    if (!LocaleObject) LocaleObject = std::make_unique<TfrLocale>();
    return LocaleObject->text(id);
}

}  // namespace fr
