/*
 * Looks for the search text in a drawn text record, comparing both after the same case folding.
 * foundIn picks the code page, folding finds or builds that page's upper-case table and folded
 * pattern, and fold applies the table. Tables are kept by code page number, so later records in
 * the same page reuse them.
 */
#include "preview/SearchPattern.h"

#include "platform/CodePage.h"

namespace fr {

SearchPattern::SearchPattern(const QString& text, bool caseSensitive, const CodePage& codePage)
    : codePage_(codePage), caseSensitive_(caseSensitive), typed_(text) {}

const SearchPattern::Folding& SearchPattern::folding(const CodePage& codePage) const {
    const auto found = foldings_.find(codePage.number());
    if (found != foldings_.end()) return found->second;
    Folding& made = foldings_[codePage.number()];
    if (!caseSensitive_) {
        for (int b = 0x80; b < 0x100; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            // A lead byte alone is no character, so it has no upper case to enter.
            if (codePage.isLeadByte(byte)) continue;
            const char single = static_cast<char>(byte);
            const QString lower = codePage.toUnicode(std::string_view(&single, 1));
            const QString upper = codePage.toUnicode(codePage.upper(std::string_view(&single, 1)));
            // fold replaces characters in place, so only pairs of one UTF-16 unit each are
            // entered.
            if (lower.size() == 1 && upper.size() == 1 && lower != upper)
                made.upper.emplace(lower[0].unicode(), upper[0].unicode());
        }
    }
    // Must follow the loop, since fold reads the table filled there.
    made.pattern = fold(typed_, made);
    return made;
}

QString SearchPattern::fold(QString text, const Folding& folding) const {
    if (caseSensitive_) return text;
    for (QChar& c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            if (unit >= u'a' && unit <= u'z') c = QChar(static_cast<char16_t>(unit - 32));
        } else if (const auto found = folding.upper.find(unit); found != folding.upper.end()) {
            c = QChar(found->second);
        }
    }
    return text;
}

bool SearchPattern::foundIn(const record::Text& text) const {
    if (typed_.isEmpty()) return false;
    const Folding& rules = folding(text.wide ? codePage_ : text.codePage());
    return fold(text.unicode(), rules).contains(rules.pattern);
}

}  // namespace fr
