/*
 * Turns tab-separated text tables into rows of string cells, and decodes two notations used with
 * them: doubles given as bit patterns and named format settings. Malformed bit strings of the
 * wrong length and unknown setting names throw, while a table without rows is recorded as a test
 * failure.
 */
#include "support/OracleTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace fr::test {

std::vector<OracleRow> readOracleTable(std::string_view name) {
    std::string path = std::string(FRPRINT_TEST_DATA_DIR) + "/" + std::string(name) + ".tsv";
    std::ifstream in(path);
    std::vector<OracleRow> rows;
    std::string line;
    // The number counts comment and blank lines too, so it matches the line an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        OracleRow row{number, {}};
        std::size_t start = 0;
        // Each tab closes a cell and the rest of the line is the last one, so empty cells survive:
        // "a", tab, tab, "b" gives three cells, the middle one empty.
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            row.cells.push_back(line.substr(start, tab - start));
        row.cells.push_back(line.substr(start));
        rows.push_back(std::move(row));
    }
    // EXPECT does not stop the test: the caller still gets the empty vector. A file that cannot be
    // opened ends up here too, as the first getline fails.
    EXPECT_FALSE(rows.empty()) << "no rows in " << path;
    return rows;
}

// Going through the bits avoids decimal rounding: "3FF0000000000000" gives exactly 1.0. The digits
// carry no 0x prefix.
double doubleFromBits(std::string_view hex) {
    std::uint64_t bits = 0;
    auto result = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    if (result.ec != std::errc() || hex.size() != 16)
        throw std::invalid_argument("bad double bits " + std::string(hex));
    return std::bit_cast<double>(bits);
}

TFormatSettings oracleSettings(std::string_view spec) {
    // A name, then optionally " c=N" and " n=N" for the currency placements.
    std::string_view name = spec.substr(0, spec.find(' '));
    TFormatSettings settings = TFormatSettings::invariant();
    for (auto [key, field] :
         {std::pair{" c=", &settings.CurrencyFormat}, std::pair{" n=", &settings.NegCurrFormat}}) {
        // Each key is three characters long, so the digits start at at + 3, and from_chars stops
        // at the first non-digit. In "us c=2 n=5" the keys are found at 2 and 6, and the numbers
        // read from 5 and 9. An absent key keeps the invariant value.
        if (auto at = spec.find(key); at != std::string_view::npos)
            std::from_chars(spec.data() + at + 3, spec.data() + spec.size(), *field);
    }
    if (name == "eu") {
        settings.DecimalSeparator = ',';
        settings.ThousandSeparator = '.';
        settings.DateSeparator = '-';
        settings.TimeSeparator = '.';
        settings.ShortDateFormat = "dd/mm/yyyy";
        settings.LongDateFormat = "dddd d mmmm yyyy";
        settings.ShortTimeFormat = "hh:nn";
        settings.LongTimeFormat = "hh:nn:ss";
        settings.TimeAMString = "vorm";
        settings.TimePMString = "nachm";
        settings.CurrencyString = "EUR";
        settings.CurrencyFormat = 3;
        settings.NegCurrFormat = 8;
        settings.TwoDigitYearCenturyWindow = 0;
        // Only the ASCII letters a to z change; other bytes, such as those of accented letters,
        // stay as they are.
        auto upper = [](std::string text) {
            for (char& c : text)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            return text;
        };
        for (auto& month : settings.ShortMonthNames)
            month = upper(month);
        for (auto& month : settings.LongMonthNames)
            month = upper(month);
        for (auto& day : settings.ShortDayNames)
            day = upper(day);
        for (auto& day : settings.LongDayNames)
            day = upper(day);
    } else if (name == "ymd") {
        settings.DateSeparator = '.';
        settings.ShortDateFormat = "yyyy/mm/dd";
    } else if (name != "us") {
        // The name "us" needs no branch of its own, as it keeps the invariant settings with any
        // placements read above.
        throw std::invalid_argument("unknown oracle settings " + std::string(name));
    }
    return settings;
}

}  // namespace fr::test
