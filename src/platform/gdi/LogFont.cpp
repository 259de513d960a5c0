#include "platform/gdi/LogFont.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace fr {
namespace {

// Heights beyond this are clamped: no device draws them, and the arithmetic stays in range.
constexpr std::int64_t kMaxFontHeight = 1 << 20;

// The platform's MulDiv for non-negative operands: rounded, halves away from zero.
std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    std::int64_t product = a * b;
    return product >= 0 ? (product + c / 2) / c : -((-product + c / 2) / c);
}

}  // namespace

LogFont LogFont::fromFont(const Font& font, int pixelsPerInch) {
    LogFont result;
    result.faceName = CodePage::ansi().toUnicode(font.name);
    std::int64_t size = std::clamp<std::int64_t>(font.size, -kMaxFontHeight, kMaxFontHeight);
    std::int64_t ppi = std::clamp(pixelsPerInch, 1, 1 << 16);
    result.height = static_cast<std::int32_t>(
        std::clamp(-mulDiv(size, ppi, 72), -kMaxFontHeight, kMaxFontHeight));
    result.weight = font.style.has(FontStyle::Bold) ? kFontWeightBold : kFontWeightNormal;
    result.italic = font.style.has(FontStyle::Italic);
    result.underline = font.style.has(FontStyle::Underline);
    result.strikeOut = font.style.has(FontStyle::StrikeOut);
    result.charset = font.charset;
    return result;
}

}  // namespace fr
