#include "preview/SearchPattern.h"

#include "platform/CodePage.h"

namespace fr {

SearchPattern::SearchPattern(const QString& text, bool caseSensitive, const CodePage& codePage)
    : codePage_(codePage), caseSensitive_(caseSensitive) {
    if (!caseSensitive) {
        for (int b = 0x80; b < 0x100; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            if (codePage.isLeadByte(byte)) continue;
            const char single = static_cast<char>(byte);
            const QString lower = codePage.toUnicode(std::string_view(&single, 1));
            const QString upper = codePage.toUnicode(codePage.upper(std::string_view(&single, 1)));
            if (lower.size() == 1 && upper.size() == 1 && lower != upper)
                upper_.emplace(lower[0].unicode(), upper[0].unicode());
        }
    }
    text_ = fold(text);
}

QString SearchPattern::fold(QString text) const {
    if (caseSensitive_) return text;
    for (QChar& c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            if (unit >= u'a' && unit <= u'z') c = QChar(static_cast<char16_t>(unit - 32));
        } else if (const auto found = upper_.find(unit); found != upper_.end()) {
            c = QChar(found->second);
        }
    }
    return text;
}

bool SearchPattern::foundIn(const record::Text& text) const {
    if (text_.isEmpty()) return false;
    const QString characters =
        text.wide ? QString::fromUtf16(text.units.data(), static_cast<qsizetype>(text.units.size()))
                  : codePage_.toUnicode(text.bytes);
    return fold(characters).contains(text_);
}

}  // namespace fr
