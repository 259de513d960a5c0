/*
 * Strips quotes, shortens text and splits it at semicolons by scanning bytes; splitting calls the
 * item reader until its position passes the end.
 */
#include "document/TextItems.h"

#include "platform/CodePage.h"

namespace fr {

std::string StripQuotes(std::string_view text) {
    // A bare pair of quotes, two characters long, stays as it is.
    if (text.size() > 2 && text.front() == '"' && text.back() == '"') {
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

std::string ShortString(std::string_view text) {
    constexpr std::size_t kMaxShortString = 255;
    return std::string(text.substr(0, CodePage::ansi().boundaryAtOrBefore(text, kMaxShortString)));
}

std::string NextItem(std::string_view text, int& position) {
    const auto length = static_cast<int>(text.size());
    if (position < 1) position = 1;
    int i = position;
    while (i <= length && text[static_cast<std::size_t>(i - 1)] != ';')
        ++i;
    std::string item;
    if (position <= length) {
        item = text.substr(static_cast<std::size_t>(position - 1),
                           static_cast<std::size_t>(i - position));
    }
    // Stepping over the semicolon starts the next call on a new item: "a;b" gives "a" and position
    // 3, then "b" and position 4, past the end.
    if (i <= length) ++i;
    position = i;
    return item;
}

void SplitItems(std::string_view text, StringList& list) {
    list.clear();
    int position = 1;
    while (position <= static_cast<int>(text.size()))
        list.add(NextItem(text, position));
}

}  // namespace fr
