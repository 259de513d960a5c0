#pragma once
// The tables of expected values that the oracle programs of tools/oracle/ write under
// tests/data/: one row a line, cells between tabs, lines starting with # are comments.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/TFormatSettings.h"

namespace fr::test {

struct OracleRow {
    int line;  // in the file, for messages
    std::vector<std::string> cells;
    const std::string& operator[](std::size_t column) const { return cells.at(column); }
};

// The rows of tests/data/NAME.tsv; a missing or empty table fails the calling test.
std::vector<OracleRow> readOracleTable(std::string_view name);

// A double from the 16 hexadecimal digits of its bits, as the tables give values.
double doubleFromBits(std::string_view hex);

// The named settings of the tables (us, eu, ymd), as tools/oracle/oracletable.pas sets them;
// " c=N" and " n=N" after the name set CurrencyFormat and NegCurrFormat.
TFormatSettings oracleSettings(std::string_view spec);

}  // namespace fr::test
