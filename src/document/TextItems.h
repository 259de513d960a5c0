#pragma once
// Small text helpers: quote stripping and ";"-separated items (enumeration names, data
// sources). Positions are 1-based byte positions.

#include <string>
#include <string_view>

#include "platform/StringList.h"

namespace fr {

// text without one pair of surrounding double quotes; unchanged unless it is longer than two
// characters and begins and ends with a double quote.
std::string StripQuotes(std::string_view text);

// text cut to at most 255 bytes, never inside a character: the most a part of a field
// reference or a dictionary name keeps.
std::string ShortString(std::string_view text);

// The item starting at position; position moves past the item and its ";".
std::string NextItem(std::string_view text, int& position);

// Replaces the lines of list by the ";"-separated items of text. A ";" at the very end adds
// no empty item; two in a row add one; the empty text adds none.
void SplitItems(std::string_view text, StringList& list);

}  // namespace fr
