/*
 * Works out the display order of a line in passes over one array of character types. The passes
 * first settle marks and numbers, then neutrals, and each relies on the types the earlier ones
 * left behind. The types are then turned into levels, runs are reversed by level, and finally the
 * characters are fetched in visual order. A line with nothing right-to-left in it skips all this.
 */
#include "platform/gdi/Bidi.h"

#include <QChar>
#include <algorithm>
#include <numeric>

namespace fr {
namespace {

enum class Type : std::uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON };

Type classify(char32_t c) {
    switch (QChar::direction(static_cast<uint>(c))) {
        case QChar::DirL:
            return Type::L;
        case QChar::DirR:
            return Type::R;
        case QChar::DirAL:
            return Type::AL;
        case QChar::DirEN:
            return Type::EN;
        case QChar::DirES:
            return Type::ES;
        case QChar::DirET:
            return Type::ET;
        case QChar::DirAN:
            return Type::AN;
        case QChar::DirCS:
            return Type::CS;
        case QChar::DirNSM:
            return Type::NSM;
        case QChar::DirBN:
            return Type::BN;
        case QChar::DirB:
            return Type::B;
        case QChar::DirS:
            return Type::S;
        case QChar::DirWS:
            return Type::WS;
        // Explicit embedding and override controls count as boundary neutrals, so they open no
        // level of their own.
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
            return Type::BN;
        // Takes in the isolate controls as well, which are thus handled like ordinary neutral
        // characters.
        default:
            return Type::ON;
    }
}

bool isStrongRight(Type t) {
    return t == Type::R || t == Type::AL;
}

}  // namespace

VisualOrder visualOrder(const std::vector<char32_t>& characters, bool rightToLeft) {
    const std::size_t n = characters.size();
    VisualOrder result;
    result.order.resize(n);
    // Starts as the identity order, which is already the full answer for the early return below.
    std::iota(result.order.begin(), result.order.end(), 0u);
    result.characters = characters;

    std::vector<Type> types(n);
    bool anyRight = false;
    for (std::size_t i = 0; i < n; ++i) {
        types[i] = classify(characters[i]);
        // Arabic numbers count too, because they get a raised level even in a left-to-right
        // paragraph.
        anyRight = anyRight || isStrongRight(types[i]) || types[i] == Type::AN;
    }
    // Without such characters a left-to-right line would end with level 0 throughout, so there is
    // nothing to reverse or mirror. An empty line leaves here as well.
    if (!anyRight && !rightToLeft) return result;

    const int paragraph = rightToLeft ? 1 : 0;
    const Type embedding = rightToLeft ? Type::R : Type::L;

    // W1-W3: marks take the type before them; numbers after Arabic letters are Arabic.
    Type previous = embedding;
    Type lastStrong = embedding;
    for (std::size_t i = 0; i < n; ++i) {
        Type& t = types[i];
        if (t == Type::NSM) t = previous;
        if (t == Type::EN && lastStrong == Type::AL) t = Type::AN;
        // Must run before AL is folded into R, so that a digit right after an Arabic letter still
        // finds AL here.
        if (t == Type::L || t == Type::R || t == Type::AL) lastStrong = t;
        if (t == Type::AL) t = Type::R;
        previous = t;
    }
    // W4-W6: separators inside numbers join them; terminators next to numbers too.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // A separator needs a number on both sides: the comma in "1,234" becomes EN, while in
        // "1,,2" each comma has another comma next to it and both stay separators.
        if (types[i] == Type::ES && types[i - 1] == Type::EN && types[i + 1] == Type::EN)
            types[i] = Type::EN;
        else if (types[i] == Type::CS && types[i - 1] == types[i + 1] &&
                 (types[i - 1] == Type::EN || types[i - 1] == Type::AN))
            types[i] = types[i - 1];
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (types[i] != Type::ET) continue;
        std::size_t end = i;
        while (end < n && types[end] == Type::ET)
            ++end;
        // One number on either side decides for the whole run of terminators, so both signs in
        // "$10%" become part of the number.
        bool nearNumber =
            (i > 0 && types[i - 1] == Type::EN) || (end < n && types[end] == Type::EN);
        for (std::size_t k = i; k < end; ++k)
            types[k] = nearNumber ? Type::EN : Type::ON;
        // The loop's own ++i then moves to the first character after the run.
        i = end - 1;
    }
    // Separators and terminators that joined no number are plain neutrals from here on.
    for (Type& t : types)
        if (t == Type::ES || t == Type::CS || t == Type::ET) t = Type::ON;
    // W7: European numbers after left-to-right text are left-to-right.
    lastStrong = embedding;
    for (Type& t : types) {
        if (t == Type::L || t == Type::R) lastStrong = t;
        if (t == Type::EN && lastStrong == Type::L) t = Type::L;
    }
    // N1-N2: neutrals between two of one direction take it, others the paragraph's.
    auto direction = [&](Type t) { return (t == Type::EN || t == Type::AN) ? Type::R : t; };
    auto neutral = [](Type t) {
        return t == Type::ON || t == Type::WS || t == Type::S || t == Type::B || t == Type::BN;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (!neutral(types[i])) continue;
        std::size_t end = i;
        while (end < n && neutral(types[end]))
            ++end;
        // At either end of the line the paragraph's direction stands in for the missing neighbour.
        Type before = i == 0 ? embedding : direction(types[i - 1]);
        Type after = end == n ? embedding : direction(types[end]);
        Type resolved = before == after ? before : embedding;
        for (std::size_t k = i; k < end; ++k)
            types[k] = resolved;
        i = end - 1;
    }
    // I1-I2: levels.
    std::vector<int> levels(n, paragraph);
    for (std::size_t i = 0; i < n; ++i) {
        Type t = types[i];
        if (paragraph == 0) {
            if (t == Type::R)
                levels[i] = 1;
            else if (t == Type::AN || t == Type::EN)
                levels[i] = 2;
        } else if (t == Type::L || t == Type::EN || t == Type::AN) {
            // R keeps the paragraph's level 1 that the vector was filled with, so only
            // left-to-right text and numbers need raising.
            levels[i] = 2;
        }
    }
    // L1: trailing white space goes back to the paragraph level.
    for (std::size_t i = n; i > 0; --i) {
        // Classified afresh, because the passes above have overwritten the types of white space.
        Type original = classify(characters[i - 1]);
        if (original != Type::WS && original != Type::S && original != Type::BN) break;
        levels[i - 1] = paragraph;
    }
    // L2: reverse every run at or above each odd level, from the highest down.
    int highest = n == 0 ? 0 : *std::max_element(levels.begin(), levels.end());
    // Letters a, b, two Hebrew letters and "12" in a left-to-right paragraph have levels 0 0 1 1 2
    // 2. Level 2 turns the order into 0 1 2 3 5 4, then level 1 reverses the last four into 0 1 4
    // 5 3 2, so the digits read forwards again.
    for (int level = highest; level >= 1; --level) {
        for (std::size_t i = 0; i < n; ++i) {
            // Levels are stored by logical index, so they are looked up through the order as the
            // previous rounds left it.
            if (levels[result.order[i]] < level) continue;
            std::size_t end = i;
            while (end < n && levels[result.order[end]] >= level)
                ++end;
            std::reverse(result.order.begin() + static_cast<std::ptrdiff_t>(i),
                         result.order.begin() + static_cast<std::ptrdiff_t>(end));
            i = end - 1;
        }
    }
    // L4: mirrored characters at right-to-left levels.
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t logical = result.order[i];
        char32_t c = characters[logical];
        // Odd levels run right to left, so an opening bracket there is shown as a closing one.
        if (levels[logical] % 2 == 1) c = QChar::mirroredChar(static_cast<uint>(c));
        result.characters[i] = c;
    }
    return result;
}

}  // namespace fr
