/*
 * Registers the format_suffix seeds: each holds a selector byte, a double's eight bytes and a text
 * with a # suffix, across several selectors and suffix forms.
 */
#include <string_view>

#include "FuzzSeeds.h"

namespace {

constexpr auto input = fr::fuzz::SelectorValueAndText;

}  // namespace

FRPRINT_FUZZ_SEEDS(format_suffix) {
    return {
        {"fixed", input(0, 1234.567, "Amount #N10.2")},
        {"number-pattern", input(0, -1234.5, "Amount #N#,##0.00;(#,##0.00)")},
        {"date", input(1, 37685.5, "Day #Ddddddd hh:nn")},
        {"boolean", input(3, 1, "Paid #BNo;Yes")},
        {"text-as-number", input(2, 0, "12.5 #N0.00")},
        {"other", input(0, 5, "[A] + 1 #X")},
    };
}
