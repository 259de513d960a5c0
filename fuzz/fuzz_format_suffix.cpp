// The inside of a bracketed expression comes from a template: its format suffix is parsed
// and the value formatted under it, whatever the text. Nothing is raised but a suffix's
// conversion error and that of a value that has no text (a date outside the calendar); the
// decimal separator is the same afterwards, and the text is bounded by the input.
// Input: a selector byte (the kind of value), eight bytes of a double, then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzReportLibrary.h"
#include "building/DisplayFormat.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/rtl/TFormatSettings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fr::fuzz::StartReportLibrary(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    if (size < 9) return 0;
    double number;
    std::memcpy(&number, data + 1, sizeof number);
    std::string expression(reinterpret_cast<const char*>(data + 9), size - 9);
    Variant value;
    switch (data[0] % 4) {
        case 0:
            value = number;
            break;
        case 1:
            value = Variant::date(number);
            break;
        case 2:
            value = expression.substr(0, expression.find(' '));
            break;
        default:
            value = number != 0;
            break;
    }
    const char separator = TFormatSettings::current().DecimalSeparator;
    std::int32_t code = 0x200 + '.';
    std::string pattern;
    try {
        SplitFormatSuffix(expression, code, pattern);
    } catch (const ConvertError&) {
        return 0;  // a fixed notation without its decimals
    }
    std::string text;
    try {
        text = TfrReport::FormatValue(value, code, pattern);
    } catch (const VariantConversionError&) {
        if (data[0] % 4 != 1) std::abort();
    }
    if (TFormatSettings::current().DecimalSeparator != separator) std::abort();
    if (text.size() > 64 + 256 * size) std::abort();
    return 0;
}
