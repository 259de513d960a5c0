#pragma once
// Data dictionary blocks as template streams hold them after their block byte, written from
// what they declare: the current form (a marker, then the variables, the aliases and the
// third list, each a 32-bit count of name/value pairs) and the older form (entries of a kind,
// an index and three short strings, then the list of names in the form of the version).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/StringList.h"

namespace fr::test {

using NameValues = std::vector<std::pair<std::string, std::string>>;

std::vector<std::uint8_t> DictionaryBlock(const NameValues& variables, const NameValues& aliases,
                                          const NameValues& auxiliary = {},
                                          std::uint16_t marker = 0xFFFE);

struct OldDictionaryEntry {
    std::uint8_t kind = 0;  // 1 data-set field, 2 special value
    std::int32_t index = 0;
    std::string s1, s2, s3;
};

std::vector<std::uint8_t> OldDictionaryBlock(const std::vector<OldDictionaryEntry>& entries,
                                             const StringList& names, int version);

}  // namespace fr::test
