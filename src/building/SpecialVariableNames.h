#pragma once
// The names of the values a report's expressions read from the build itself, by index:
// 0 "PAGE#", 2 "DATE", 3 "TIME", 4 "LINE#", 5 "LINETHROUGH#", 6 "COLUMN#", 7 "CURRENT#",
// 8 "TOTALPAGES". Index 1 is empty: in the older dictionary form it stands for a value
// written as an expression text.

#include <array>
#include <string_view>

namespace fr {

inline constexpr std::array<std::string_view, 9> SpecialVariableNames{
    "PAGE#", "", "DATE", "TIME", "LINE#", "LINETHROUGH#", "COLUMN#", "CURRENT#", "TOTALPAGES"};

}  // namespace fr
