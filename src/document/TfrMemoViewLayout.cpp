// The text object's layout: paragraphs wrapped at spaces, optionally hyphenated, into the
// lines ScratchLines holds.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {
namespace {

constexpr bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

constexpr bool isWordDelimiter(char c) {
    return c == ' ' || c == ',' || c == '-' || c == '.';
}

constexpr bool isVowel(std::uint8_t c) {
    switch (c) {
        case 168:
        case 192:
        case 197:
        case 200:
        case 206:
        case 211:
        case 219:
        case 221:
        case 222:
        case 223:
            return true;
        default:
            return false;
    }
}

constexpr bool isSign(std::uint8_t c) {
    return c == 218 || c == 220;
}

// A hyphen may follow a when the upper-cased letters a, b, c are so.
constexpr bool hyphenAfter(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    if (isVowel(a)) return isVowel(b) || isVowel(c);
    return !isVowel(b) && !isSign(b) && isVowel(c);
}

// hyphenAfter for every byte k of text (0-based) whose k, k + 1 and k + 2 are whole
// single-byte characters; the bytes of a double-byte character never take part.
std::vector<std::uint8_t> hyphenMarks(std::string_view text, const CodePage& codePage) {
    const std::string upper = codePage.upper(text);
    std::vector<std::uint8_t> single(text.size(), 0);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = codePage.charLength(text, i);
        if (length == 1) single[i] = 1;
        i += length;
    }
    std::vector<std::uint8_t> marks(text.size(), 0);
    for (std::size_t k = 0; k + 2 < text.size(); ++k) {
        marks[k] = single[k] && single[k + 1] && single[k + 2] &&
                   hyphenAfter(static_cast<std::uint8_t>(upper[k]),
                               static_cast<std::uint8_t>(upper[k + 1]),
                               static_cast<std::uint8_t>(upper[k + 2]));
    }
    return marks;
}

// The size in points at 96 pixels per inch, rounded: the layout font's pixel height.
std::int64_t layoutPixelHeight(std::int32_t points) {
    return roundHalfEven64(static_cast<double>(points) * 96.0 / 72.0);
}

}  // namespace

// State of one layout: where the next line goes and how wide a line may be, on the canvas
// the widths are measured on.
struct TfrMemoView::Layout {
    Layout(fr::Canvas& on, const CodePage& page) : canvas(on), codePage(page) {}

    fr::Canvas& canvas;
    const CodePage& codePage;
    std::int64_t fontPixels = 0;
    std::int64_t position = 0;
    std::int64_t step = 0;
    std::int64_t available = 0;
    // The platform's extents are the sum of the characters' advances (no kerning), so a
    // run's width is a difference of prefix sums and each character is measured once:
    // single bytes by the canvas, which remembers them, double-byte characters here.
    std::unordered_map<std::uint32_t, std::int64_t> characterWidths;

    std::int64_t characterWidth(std::string_view text, std::size_t at, std::size_t length) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (length == 1) return canvas.byteWidth(lead);
        const std::uint32_t key =
            lead | static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[at + 1])) << 8;
        auto found = characterWidths.find(key);
        if (found != characterWidths.end()) return found->second;
        const std::int64_t width = canvas.textWidth(text.substr(at, length));
        characterWidths.emplace(key, width);
        return width;
    }

    // prefix[i] is the width of the bytes before i; the trail byte of a double-byte
    // character has the width before the character, as no run ends inside one.
    std::vector<std::int64_t> prefixWidths(std::string_view text) {
        std::vector<std::int64_t> prefix(text.size() + 1, 0);
        const fr::Canvas::ByteWidthTable byteWidths = canvas.byteWidths();
        std::int64_t total = 0;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = codePage.charLength(text, i);
            prefix[i] = total;
            if (length == 1) {
                total += byteWidths(static_cast<std::uint8_t>(text[i]));
            } else {
                for (std::size_t k = 1; k < length; ++k)
                    prefix[i + k] = total;
                total += characterWidth(text, i, length);
            }
            i += length;
        }
        prefix[text.size()] = total;
        return prefix;
    }

    std::int64_t width(std::string_view text) { return prefixWidths(text).back(); }
};

void TfrMemoView::LayoutText() {
    fr::Canvas& canvas = MeasureBitmap->canvas();
    Layout layout(canvas, TextCodePage());
    layout.fontPixels = layoutPixelHeight(Font.size);
    // The face name is decoded through the ANSI code page.
    const int codePage = CodePage::ansi().number();
    if (!layoutFont_ || layoutFont_->source != Font || layoutFont_->codePage != codePage) {
        LogFont font = LogFont::fromFont(Font, 96);
        font.height = saturate32(-layout.fontPixels);
        layoutFont_ = LayoutFont{Font, codePage, std::move(font)};
    }
    // Set only when it changes: the canvas measures on in the font it holds.
    const CanvasState& state = canvas.state();
    if (state.font != layoutFont_->font) canvas.setFont(layoutFont_->font);
    if (state.textColor != Font.color) canvas.setTextColor(Font.color);
    if (state.characterExtra != CharSpacing) canvas.setTextCharacterExtra(CharSpacing);
    ScratchLines->clear();
    if (Alignment & frtaVertical) {
        LayoutVertical(layout);
    } else {
        LayoutHorizontal(layout);
    }
}

void TfrMemoView::LayoutHorizontal(Layout& layout) {
    layout.position = std::int64_t{Top} + GapY;
    layout.step = layout.fontPixels + LineSpacing;
    layout.available = std::int64_t{Width} - 2 * std::int64_t{GapX};
    // A template shows an expression too wide for the object on one line, unwrapped.
    if (DocumentMode == 0 && WorkingText.count() == 1 && WorkingText[0].starts_with('[') &&
        layout.width(WorkingText[0]) > layout.available) {
        AddLine(layout, WorkingText[0]);
    } else {
        LayoutLines(layout, true);
    }
    LastTextHeight = saturate32(layout.position - Top + GapY);
    LineStep = saturate32(layout.step);
}

void TfrMemoView::LayoutVertical(Layout& layout) {
    const LogFont previous = layout.canvas.state().font;
    layout.canvas.setFont(CreateRotatedFont(previous));
    layout.characterWidths.clear();
    layout.position = std::int64_t{Left} + GapX;
    layout.step = layout.fontPixels + LineSpacing;
    layout.available = std::int64_t{Height} - 2 * std::int64_t{GapY};
    // Unwrapped rotated lines get no end mark: a justified one is justified.
    LayoutLines(layout, false);
    layout.canvas.setFont(previous);
    LastTextHeight = saturate32(layout.position - Left + GapX);
    LineStep = saturate32(layout.step);
}

void TfrMemoView::LayoutLines(Layout& layout, bool markUnwrapped) {
    for (const std::string& line : WorkingText.lines()) {
        if (LaidOut) {
            AddLine(layout, line);
        } else if (Flags & kFlagWordWrap) {
            WrapParagraph(layout, line);
        } else {
            AddLine(layout, markUnwrapped ? line + kParagraphEnd : line);
        }
    }
}

void TfrMemoView::AddLine(Layout& layout, std::string line) {
    ScratchLines->add(std::move(line));
    layout.position += layout.step;
}

// Positions are 0-based here; a run [from, to) excludes to. b is the start of the current
// line, p the character being looked at, space the last space c with b < c < p.
void TfrMemoView::WrapParagraph(Layout& layout, const std::string& s) {
    constexpr std::size_t kNone = std::string::npos;
    const CodePage& codePage = layout.codePage;
    const std::size_t n = s.size();
    const std::int64_t available = layout.available;
    // Two scans for single bytes: find_first_of looks every byte up in its set.
    const bool hasBreaks = s.find('\r') != std::string::npos || s.find('\n') != std::string::npos;
    if (!hasBreaks && (n == 0 || codePage.charLength(s, 0) >= n)) {
        AddLine(layout, s + kParagraphEnd);
        return;
    }
    const std::vector<std::int64_t> prefix = layout.prefixWidths(s);
    auto width = [&](std::size_t from, std::size_t to) { return prefix[to] - prefix[from]; };
    if (!hasBreaks && width(0, n) <= available) {
        AddLine(layout, s + kParagraphEnd);
        return;
    }

    const bool wordBreak = (Flags & kFlagWordBreak) != 0;
    // For hyphenation: the next byte at or after i that a hyphen may follow, and the next
    // word delimiter at or after i (n for none).
    std::vector<std::size_t> nextPoint;
    std::vector<std::size_t> nextDelimiter;
    std::int64_t hyphenWidth = 0;
    if (wordBreak) {
        const std::vector<std::uint8_t> marks = hyphenMarks(s, codePage);
        nextPoint.assign(n + 1, n);
        nextDelimiter.assign(n + 1, n);
        for (std::size_t i = n; i-- > 0;) {
            nextPoint[i] = marks[i] ? i : nextPoint[i + 1];
            nextDelimiter[i] = isWordDelimiter(s[i]) ? i : nextDelimiter[i + 1];
        }
        hyphenWidth = layout.characterWidth("-", 0, 1);
    }

    std::size_t b = 0;
    std::size_t p = 0;
    std::size_t space = kNone;
    while (p < n) {
        if (isLineBreak(s[p])) {
            AddLine(layout, s.substr(b, p - b) + kParagraphEnd);
            // A run of line-break bytes is one break.
            while (p + 1 < n && isLineBreak(s[p]))
                ++p;
            b = p;
            space = kNone;
            if (isLineBreak(s[p])) return;
            continue;
        }
        const std::size_t length = codePage.charLength(s, p);
        // The whole character is measured, never its lead byte alone; one that starts the
        // line stays on it, since a break before it would only add an empty line.
        if (s[p] != ' ' && p > b && width(b, p + length) > available) {
            // The word that overflows: from the space (or the line start) to a delimiter.
            const std::size_t wordStart = space != kNone ? space + 1 : b;
            std::size_t fitted = kNone;
            bool wordHasPoints = false;
            if (wordBreak) {
                // A hyphen may follow the word's letter i (1-based) for 2 <= i <= m - 2,
                // that is the bytes first to last.
                const std::size_t wordEnd = nextDelimiter[p];
                const std::size_t first = wordStart + 1;
                const std::size_t last = wordEnd >= wordStart + 3 ? wordEnd - 3 : 0;
                wordHasPoints = first <= last && nextPoint[first] <= last;
                for (std::size_t k = nextPoint[first]; wordHasPoints && k <= last;
                     k = nextPoint[k + 1]) {
                    if (width(b, k + 1) + hyphenWidth > available) break;
                    fitted = k + 1;
                }
            }
            std::string line;
            std::size_t next;
            bool rescan = false;
            if (fitted != kNone) {
                line = s.substr(b, fitted - b) + '-';
                next = fitted;
                rescan = true;
            } else if (space != kNone) {
                line = s.substr(b, space - b);
                next = space + 1;
                rescan = wordHasPoints;
            } else {
                line = s.substr(b, p - b);
                next = p;
            }
            AddLine(layout, std::move(line));
            b = next;
            space = kNone;
            // After a hyphen, and after a space when the word could not be hyphenated, the
            // scan goes on at the new line's start; otherwise after the character at p, as
            // the bytes between b and p hold no space. The line may then run past the width:
            // reports are laid out for exactly these breaks.
            if (rescan) {
                p = b;
                continue;
            }
        }
        if (s[p] == ' ' && p > b) space = p;
        p += length;
    }
    if (b < n) AddLine(layout, s.substr(b) + kParagraphEnd);
}

const CodePage& TfrMemoView::TextCodePage() const {
    return CodePage::forCharset(Font.charset);
}

std::vector<std::int32_t> TfrMemoView::HyphenationPoints(std::string_view word) const {
    std::vector<std::int32_t> points;
    const std::size_t m = word.size();
    if (m < 4) return points;
    const std::vector<std::uint8_t> marks = hyphenMarks(word, TextCodePage());
    // Letter i (1-based) is byte i - 1: i runs from 2 to m - 2.
    for (std::size_t k = 1; k + 3 <= m; ++k) {
        if (marks[k]) points.push_back(static_cast<std::int32_t>(k + 1));
    }
    return points;
}

std::int32_t TfrMemoView::MeasureTextWidth(const StringList& lines) {
    std::string text;
    for (const std::string& line : lines.lines()) {
        for (char c : line) {
            if (c != kParagraphEnd) text += c;
        }
        text += "\r\n";
    }
    if (text.size() > 2) text.resize(text.size() - 2);
    fr::Canvas& canvas = Canvas ? *Canvas : MeasureBitmap->canvas();
    const double scale = std::isfinite(DeviceScaleX) && DeviceScaleX > 0 ? DeviceScaleX : 1.0;
    SelectScaledFont(canvas);
    canvas.setTextCharacterExtra(roundHalfEven(CharSpacing * scale));
    // Lines end at CR LF, CR or LF, and are measured as they are drawn: an ampersand is a
    // character here, not a prefix that underlines the next one.
    std::int64_t widest = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        widest = std::max<std::int64_t>(
            widest, canvas.textWidth(std::string_view(text).substr(start, end - start)));
        if (end == text.size()) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return roundHalfEven(static_cast<double>(widest) / scale + FrameWidth + 2.0 * GapX + 1);
}

LogFont TfrMemoView::CreateRotatedFont(const LogFont& font) {
    LogFont rotated = font;
    rotated.escapement = 900;
    rotated.orientation = 900;
    return rotated;
}

}  // namespace fr
