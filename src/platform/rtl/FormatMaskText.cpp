/*
 * Fits a text into an edit mask, adding the mask's literal characters and filling unused places
 * with blanks. Mask first gives every position of the pattern a type. FormatMaskText then asks it
 * whether the text already carries the literals and goes to padParts if so, or to insertLiterals
 * if not. Both walk the same types and turn around when the mask holds an active '!'. Characters
 * are not checked against the kind of place they land in.
 */
#include "platform/rtl/FormatMaskText.h"

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"

namespace fr {
namespace {

// Literal and Separator put a character of their own into the result, Required and Optional take
// one from the text, and the others write nothing. Required and Optional are treated alike here.
enum class MaskChar { Literal, Separator, Directive, Required, Optional, FieldSeparator, Field };

constexpr char kBlank = ' ';

// Holds a view of the mask, so the mask's characters must outlive the object. types_ runs parallel
// to mask_, one entry for each byte.
class Mask {
public:
    explicit Mask(std::string_view mask) : mask_(mask), types_(mask.size(), MaskChar::Literal) {
        const CodePage& codePage = CodePage::ansi();
        const std::size_t n = mask.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t length = codePage.charLength(mask, i);
            if (length > 1) {
                // Both bytes keep the initial type Literal. The loop's own increment covers the
                // last one.
                i += length - 1;  // a double-byte character is literal
                continue;
            }
            types_[i] = classify(i);
        }
    }

    std::size_t size() const { return mask_.size(); }
    MaskChar type(std::size_t i) const { return types_[i]; }
    char at(std::size_t i) const { return mask_[i]; }
    bool isLiteral(std::size_t i) const {
        return types_[i] == MaskChar::Literal || types_[i] == MaskChar::Separator;
    }
    bool takesText(std::size_t i) const {
        return types_[i] == MaskChar::Required || types_[i] == MaskChar::Optional;
    }
    // The character a literal place shows.
    char literal(std::size_t i, const TFormatSettings& settings) const {
        if (types_[i] == MaskChar::Separator)
            return mask_[i] == ':' ? settings.TimeSeparator : settings.DateSeparator;
        return mask_[i];
    }
    // An escaped '!' has the type Literal and does not count.
    bool reversed() const {
        for (std::size_t i = 0; i < mask_.size(); ++i)
            if (types_[i] == MaskChar::Directive && mask_[i] == '!') return true;
        return false;
    }
    // Whether the text holds the literals: the field after the next-to-last field
    // separator (or the only one) is not "0".
    bool textHoldsLiterals() const {
        // Searches from the end. In "000;0;_" the separators are at 5 and 3, and the '0' at 4
        // means the text comes without literals. With "000;0" the single separator serves. A mask
        // without separators, or with nothing behind the chosen one, counts as holding them.
        std::size_t last = npos, previous = npos;
        for (std::size_t i = mask_.size(); i-- > 0;) {
            if (types_[i] != MaskChar::FieldSeparator) continue;
            if (last == npos) {
                last = i;
            } else {
                previous = i;
                break;
            }
        }
        if (previous == npos) previous = last;
        if (previous == npos || previous + 1 >= mask_.size()) return true;
        return mask_[previous + 1] != '0';
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    // A backslash that is itself escaped does not escape what follows: in \\0 the second backslash
    // is shown and the 0 is a place for text.
    bool escaped(std::size_t i) const {
        return i >= 1 && mask_[i - 1] == '\\' && !(i >= 2 && mask_[i - 2] == '\\');
    }

    MaskChar classify(std::size_t i) const {
        const std::size_t n = mask_.size();
        const char c = mask_[i];
        // Fields are recognised only within the last four characters, so an earlier ';' is an
        // ordinary literal.
        const bool fieldRegion = n >= 4 && i + 4 >= n;
        // The order of these tests matters. Escapes come first, so that \; stays a literal, and
        // fields come before the switch, or the 0 in ";0;_" would count as a place for text.
        if (escaped(i)) return MaskChar::Literal;
        if (fieldRegion && c == ';') return MaskChar::FieldSeparator;
        if (fieldRegion && i >= 1 && mask_[i - 1] == ';' && !escaped(i - 1)) return MaskChar::Field;
        switch (c) {
            case ':':
            case '/':
                return MaskChar::Separator;
            case '!':
            case '>':
            case '<':
            case '\\':
                return MaskChar::Directive;
            case 'l':
            case 'a':
            case 'c':
            case '#':
            case '9':
                return MaskChar::Optional;
            case 'L':
            case 'A':
            case 'C':
            case '0':
                return MaskChar::Required;
            default:
                return MaskChar::Literal;
        }
    }

    std::string_view mask_;
    std::vector<MaskChar> types_;
};

// The text without literals: the layout's literals go in between its characters; from the
// right under !, where the text's last character takes the layout's last place.
std::string insertLiterals(const Mask& mask, std::string_view text,
                           const TFormatSettings& settings) {
    std::string out;
    out.reserve(mask.size());
    if (!mask.reversed()) {
        std::size_t next = 0;
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (mask.isLiteral(i)) {
                out += mask.literal(i, settings);
            } else if (mask.takesText(i)) {
                // A text that is too short leaves blanks, one that is too long loses its end:
                // under "00-00;0;_" the text "123" gives "12-3 ".
                out += next < text.size() ? text[next++] : kBlank;
            }
        }
        return out;
    }
    // Counts the characters not yet placed, taken from the end. With '!' in front of the same mask
    // "123" gives " 1-23", and an overlong text loses its start.
    std::size_t left = text.size();
    for (std::size_t i = mask.size(); i-- > 0;) {
        if (mask.isLiteral(i)) {
            out += mask.literal(i, settings);
        } else if (mask.takesText(i)) {
            out += left > 0 ? text[--left] : kBlank;
        }
    }
    // The result was built backwards byte by byte, so this reversal also puts the two bytes of a
    // double-byte literal back in order.
    return {out.rbegin(), out.rend()};
}

// The text with its literals: each part between two literals is padded with blanks or cut
// to the places the layout gives it (at its start under !).
std::string padParts(const Mask& mask, std::string_view text, const TFormatSettings& settings) {
    const bool reversed = mask.reversed();
    std::string out;
    std::size_t next = 0;    // in the text, where the current part begins
    std::size_t places = 0;  // places of the current part in the layout
    // Writes the text from `next` up to `end` into exactly `places` characters. The text "1-2"
    // under "00-00" becomes "1 -2 ", and under "!00-00" it becomes " 1- 2".
    auto fit = [&](std::size_t end) {
        std::string_view part = text.substr(next, end - next);
        if (part.size() >= places) {
            out += reversed ? part.substr(part.size() - places) : part.substr(0, places);
        } else if (reversed) {
            out.append(places - part.size(), kBlank);
            out += part;
        } else {
            out += part;
            out.append(places - part.size(), kBlank);
        }
    };
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask.takesText(i)) {
            ++places;
            continue;
        }
        if (!mask.isLiteral(i)) continue;
        const char literal = mask.literal(i, settings);
        // The text is searched for the character as shown, so a '/' in the mask is matched by the
        // settings' date separator. If it is not found, the current part takes all the remaining
        // text and the later parts come out blank.
        std::size_t end = std::min(text.find(literal, next), text.size());
        fit(end);
        out += literal;
        // Held to the text's length, because substr throws for a start beyond the end.
        next = std::min(end + 1, text.size());
        places = 0;
    }
    // The part behind the last literal. With an empty mask it has no places, so the result is
    // empty whatever the text.
    fit(text.size());
    return out;
}

}  // namespace

std::string FormatMaskText(std::string_view mask, std::string_view text,
                           const TFormatSettings& settings) {
    Mask layout(mask);
    return layout.textHoldsLiterals() ? padParts(layout, text, settings)
                                      : insertLiterals(layout, text, settings);
}

std::string FormatMaskText(std::string_view mask, std::string_view text) {
    return FormatMaskText(mask, text, TFormatSettings::current());
}

}  // namespace fr
