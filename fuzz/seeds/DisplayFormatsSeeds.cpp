/*
 * Seeds number, date and mask formatting with named inputs, each a selector, a number and a text.
 */
#include <string_view>

#include "FuzzSeeds.h"

namespace {

constexpr auto input = fr::fuzz::SelectorValueAndText;

}  // namespace

FRPRINT_FUZZ_SEEDS(display_formats) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the text after an embedded zero. Where digits follow, the literal is
    // split, since \055 in one piece would be a single character.
    return {
        {"float-grouped", input(0, -1234567.891, "#,##0.00;(#,##0.00);\"zero\"")},
        {"float-scientific", input(0, 0.000123, "0.###E+00 'x'")},
        {"date-every-specifier",
         input(1, 37685.588, "dddddd c tt am/pm yyyy-mm-dd hh:nn:ss.zzz \"q\" a/p")},
        {"mask", input(2, 0,
                       "!(999) 000-0000;0;_\0"
                       "5551234"sv)},
        {"float-to-str-f", input(3 + 5 * 4, 1e15, "precision\0digits"sv)},
        {"date-reading", input(4, 0,
                               "yyyy/mm/dd\0"
                               "2003/3/5 2:07 PM"sv)},
    };
}
