// Display formats come from templates: any pattern, mask or text ends, raises nothing but
// the conversion errors, and gives a result bounded by its input (the settings' own
// patterns, trusted as they are, are short ones here).
// Input: a selector byte, eight bytes of a double, then the pattern; for masks and the
// date readers the text follows the pattern after a zero byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Exception.h"
#include "platform/rtl/FloatToStrF.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatMaskText.h"
#include "platform/rtl/StrToDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    if (size < 9) return 0;
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    std::string_view rest(reinterpret_cast<const char*>(data + 9), size - 9);
    std::string_view pattern = rest.substr(0, rest.find('\0'));
    std::string_view text =
        pattern.size() < rest.size() ? rest.substr(pattern.size() + 1) : std::string_view();
    TFormatSettings settings;
    const std::string_view shortPattern = pattern.substr(0, 32);
    const std::size_t bound = 64 + 256 * rest.size();
    std::string out;
    try {
        switch (data[0] % 5) {
            case 0:
                out = FormatFloat(pattern, value, settings);
                break;
            case 1:
                // The pattern's start also as the short date, so that it names itself.
                settings.ShortDateFormat = std::string(shortPattern);
                out = FormatDateTime(pattern, value, settings);
                break;
            case 2:
                out = FormatMaskText(pattern, text, settings);
                break;
            case 3:
                out = FloatToStrF(value, static_cast<TFloatFormat>(data[0] / 5 % 5),
                                  static_cast<int>(pattern.size()), static_cast<int>(text.size()),
                                  settings);
                break;
            default:
                settings.ShortDateFormat = std::string(shortPattern);
                TryStrToDateTime(text, value, settings);
                break;
        }
    } catch (const ConvertError&) {
        // Dates outside the calendar.
    }
    if (out.size() > bound) std::abort();
    return 0;
}
