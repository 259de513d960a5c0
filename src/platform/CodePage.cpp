#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fr {
namespace {

struct LeadRange {
    std::uint8_t first, last;
};

// Lead-byte ranges of the double-byte code pages.
std::vector<LeadRange> leadRanges(int number) {
    switch (number) {
        case 932:
            return {{0x81, 0x9F}, {0xE0, 0xFC}};
        case 936:
        case 949:
        case 950:
            return {{0x81, 0xFE}};
        default:
            return {};
    }
}

bool knownCodePage(int number) {
    switch (number) {
        case 874:
        case 932:
        case 936:
        case 949:
        case 950:
            return true;
        default:
            return number >= 1250 && number <= 1258;
    }
}

std::unique_ptr<CodePage>& ansiSlot() {
    static std::unique_ptr<CodePage> slot;
    return slot;
}

}  // namespace

// iconv descriptors for both directions; iconv keeps no state between our calls because
// every code page here is stateless.
struct CodePage::Converter {
    iconv_t decode = reinterpret_cast<iconv_t>(-1);
    iconv_t encode = reinterpret_cast<iconv_t>(-1);
    ~Converter() {
        if (decode != reinterpret_cast<iconv_t>(-1)) iconv_close(decode);
        if (encode != reinterpret_cast<iconv_t>(-1)) iconv_close(encode);
    }
};

CodePage::CodePage(int number)
    : number_(knownCodePage(number) ? number : 1252), converter_(std::make_unique<Converter>()) {
    std::string name = "CP" + std::to_string(number_);
    converter_->decode = iconv_open("UTF-16LE", name.c_str());
    converter_->encode = iconv_open(name.c_str(), "UTF-16LE");
    for (const auto& range : leadRanges(number_)) {
        doubleByte_ = true;
        for (int b = range.first; b <= range.last; ++b)
            lead_[static_cast<std::size_t>(b)] = true;
    }
    for (int b = 0; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        upper_[byte] = byte;
        lower_[byte] = byte;
        if (b < 0x80) {
            if (b >= 'a' && b <= 'z') upper_[byte] = static_cast<std::uint8_t>(b - 32);
            if (b >= 'A' && b <= 'Z') lower_[byte] = static_cast<std::uint8_t>(b + 32);
            continue;
        }
        if (doubleByte_) continue;  // lead bytes, trail bytes and kana keep their case
        // Single-byte code pages: a letter maps to its other case when that stays one byte.
        char in = static_cast<char>(byte);
        QString ch = toUnicode(std::string_view(&in, 1));
        std::string up = fromUnicode(ch.toUpper());
        std::string down = fromUnicode(ch.toLower());
        if (up.size() == 1 && toUnicode(up) == ch.toUpper())
            upper_[byte] = static_cast<std::uint8_t>(up[0]);
        if (down.size() == 1 && toUnicode(down) == ch.toLower())
            lower_[byte] = static_cast<std::uint8_t>(down[0]);
    }
}

CodePage::~CodePage() = default;

const CodePage& CodePage::ansi() {
    auto& slot = ansiSlot();
    if (!slot) slot = std::make_unique<CodePage>(numberFromEnvironment());
    return *slot;
}

void CodePage::setAnsi(int number) {
    ansiSlot() = std::make_unique<CodePage>(number);
}

int CodePage::numberFromEnvironment() {
    if (const char* forced = std::getenv("FRPRINT_CODEPAGE"); forced && *forced) {
        int number = std::atoi(forced);
        if (knownCodePage(number)) return number;
    }
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            return numberForLocale(value);
        }
    }
    return 1252;
}

int CodePage::numberForLocale(std::string_view locale) {
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    std::string_view territory;
    if (auto underscore = locale.find('_'); underscore != std::string_view::npos) {
        territory = locale.substr(underscore + 1);
        territory = territory.substr(0, territory.find_first_of(".@"));
    }
    auto is = [&](std::initializer_list<std::string_view> names) {
        for (auto name : names)
            if (language == name) return true;
        return false;
    };
    if (language == "zh") return (territory == "TW" || territory == "HK") ? 950 : 936;
    if (is({"ja"})) return 932;
    if (is({"ko"})) return 949;
    if (is({"ru", "uk", "be", "bg", "sr"})) return 1251;
    if (is({"cs", "pl", "hu", "sk", "sl", "hr", "ro"})) return 1250;
    if (is({"el"})) return 1253;
    if (is({"tr"})) return 1254;
    if (is({"he"})) return 1255;
    if (is({"ar"})) return 1256;
    if (is({"et", "lv", "lt"})) return 1257;
    if (is({"vi"})) return 1258;
    if (is({"th"})) return 874;
    return 1252;
}

std::size_t CodePage::charLength(std::string_view text, std::size_t position) const {
    if (position + 1 < text.size() && lead_[static_cast<std::uint8_t>(text[position])]) return 2;
    return 1;
}

std::size_t CodePage::boundaryAtOrBefore(std::string_view text, std::size_t maxBytes) const {
    if (maxBytes >= text.size()) return text.size();
    std::size_t position = 0;
    while (position < maxBytes) {
        std::size_t length = charLength(text, position);
        if (position + length > maxBytes) break;
        position += length;
    }
    return position;
}

QString CodePage::toUnicode(std::string_view bytes) const {
    QString result;
    if (bytes.empty()) return result;
    result.resize(static_cast<qsizetype>(bytes.size()));
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* out = reinterpret_cast<char*>(result.data());
    std::size_t outLeft = bytes.size() * 2;
    char* outStart = out;
    while (inLeft > 0) {
        if (iconv(converter_->decode, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // A byte that is no character of the code page, or a lead byte without its trail:
        // single-byte code pages keep the byte's value as Windows does, others show U+FFFD.
        char16_t replacement =
            doubleByte_ ? u'\uFFFD' : static_cast<char16_t>(static_cast<std::uint8_t>(*in));
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
        iconv(converter_->decode, nullptr, nullptr, nullptr, nullptr);
    }
    result.resize(static_cast<qsizetype>((out - outStart) / 2));
    return result;
}

std::string CodePage::fromUnicode(const QString& text) const {
    std::string result;
    if (text.isEmpty()) return result;
    // ASCII is the same in every code page; most text is nothing else (data sets convert
    // every text of every record).
    const char16_t* first = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* last = first + text.size();
    if (std::all_of(first, last, [](char16_t unit) { return unit < 0x80; })) {
        result.resize(static_cast<std::size_t>(text.size()));
        std::transform(first, last, result.begin(),
                       [](char16_t unit) { return static_cast<char>(unit); });
        return result;
    }
    result.resize(static_cast<std::size_t>(text.size()) * 2);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    std::size_t inLeft = static_cast<std::size_t>(text.size()) * 2;
    char* out = result.data();
    std::size_t outLeft = result.size();
    while (inLeft > 0) {
        if (iconv(converter_->encode, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG || outLeft == 0) {
            std::size_t used = static_cast<std::size_t>(out - result.data());
            result.resize(result.size() * 2);
            out = result.data() + used;
            outLeft = result.size() - used;
            continue;
        }
        // Not in the code page (or half a surrogate pair): Windows writes '?'.
        *out++ = '?';
        --outLeft;
        std::size_t skip = std::min<std::size_t>(inLeft, 2);
        char16_t unit;
        std::memcpy(&unit, in, 2);
        if (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) skip = 4;
        in += skip;
        inLeft -= skip;
        iconv(converter_->encode, nullptr, nullptr, nullptr, nullptr);
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

std::string CodePage::mapCase(std::string_view text,
                              const std::array<std::uint8_t, 256>& table) const {
    std::string result(text);
    for (std::size_t i = 0; i < result.size();) {
        std::size_t length = charLength(result, i);
        if (length == 1) {
            auto byte = static_cast<std::uint8_t>(result[i]);
            result[i] = static_cast<char>(table[byte]);
        }
        i += length;
    }
    return result;
}

std::string CodePage::upper(std::string_view text) const {
    return mapCase(text, upper_);
}

std::string CodePage::lower(std::string_view text) const {
    return mapCase(text, lower_);
}

int CodePage::compareText(std::string_view a, std::string_view b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        std::size_t la = charLength(a, i);
        std::size_t lb = charLength(b, j);
        unsigned ca = static_cast<std::uint8_t>(a[i]);
        unsigned cb = static_cast<std::uint8_t>(b[j]);
        if (la == 1) ca = upper_[ca];
        if (lb == 1) cb = upper_[cb];
        if (ca != cb) return ca < cb ? -1 : 1;
        if (la == 2 || lb == 2) {
            if (la != lb) return la < lb ? -1 : 1;
            unsigned ta = static_cast<std::uint8_t>(a[i + 1]);
            unsigned tb = static_cast<std::uint8_t>(b[j + 1]);
            if (ta != tb) return ta < tb ? -1 : 1;
        }
        i += la;
        j += lb;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace fr
