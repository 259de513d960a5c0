#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <type_traits>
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

// The bytes of a conversion's output buffer.
char* bytesOf(QString& buffer) {
    return reinterpret_cast<char*>(buffer.data());
}
char* bytesOf(std::string& buffer) {
    return buffer.data();
}
std::size_t byteSize(const QString& buffer) {
    return static_cast<std::size_t>(buffer.size()) * 2;
}
std::size_t byteSize(const std::string& buffer) {
    return buffer.size();
}
void growBytes(QString& buffer, std::size_t bytes) {
    buffer.resize(static_cast<qsizetype>((bytes + 1) / 2));
}
void growBytes(std::string& buffer, std::size_t bytes) {
    buffer.resize(bytes);
}

// What stands for input the other side lacks: one UTF-16 unit on the way in (written as
// the code page's byte when encoding: only '?' is), and how much input it replaces.
struct Replacement {
    char16_t unit;
    std::size_t skip;
};

constexpr std::size_t kConversionError = static_cast<std::size_t>(-1);

// Writes what the converter holds back into out from used on; grows out as needed.
template <typename Buffer>
void flush(iconv_t descriptor, Buffer& out, std::size_t& used) {
    for (;;) {
        char* at = bytesOf(out) + used;
        std::size_t left = byteSize(out) - used;
        const std::size_t result = iconv(descriptor, nullptr, nullptr, &at, &left);
        used = static_cast<std::size_t>(at - bytesOf(out));
        if (result != kConversionError || errno != E2BIG) return;
        growBytes(out, byteSize(out) * 2 + 16);
    }
}

// One whole conversion of input into out (from its start); returns the bytes written. The
// converter starts from its initial state and gives up what it holds at the end and before
// every replacement: glibc's converters of code pages 1255 and 1258 keep the last letter
// back until they know whether a combining mark follows. replace(in, inLeft) says what
// stands for input that does not convert.
template <typename Buffer, typename Replace>
std::size_t convert(iconv_t descriptor, std::string_view input, Buffer& out, Replace replace) {
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* at = bytesOf(out) + used;
        std::size_t left = byteSize(out) - used;
        const std::size_t result = iconv(descriptor, &in, &inLeft, &at, &left);
        const int error = errno;
        used = static_cast<std::size_t>(at - bytesOf(out));
        if (result != kConversionError) break;
        if (error == E2BIG) {
            growBytes(out, byteSize(out) * 2 + 16);
            continue;
        }
        flush(descriptor, out, used);
        const Replacement replacement = replace(in, inLeft);
        const std::size_t width = std::is_same_v<Buffer, QString> ? 2 : 1;
        if (byteSize(out) - used < width) growBytes(out, byteSize(out) * 2 + 16);
        if constexpr (std::is_same_v<Buffer, QString>) {
            std::memcpy(bytesOf(out) + used, &replacement.unit, 2);
        } else {
            bytesOf(out)[used] = static_cast<char>(replacement.unit);
        }
        used += width;
        in += replacement.skip;
        inLeft -= replacement.skip;
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    }
    flush(descriptor, out, used);
    return used;
}

// The code pages of font charsets, made when first asked for and kept for the process.
const CodePage& charsetCodePage(int number) {
    static std::map<int, std::unique_ptr<CodePage>> made;
    std::unique_ptr<CodePage>& slot = made[number];
    if (!slot) slot = std::make_unique<CodePage>(number);
    return *slot;
}

}  // namespace

// iconv descriptors for both directions; every conversion starts them afresh.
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
    // Where every byte stands for one character of its own, decoding is a table: texts are
    // decoded for every measurement of a layout. Code pages 1255 and 1258 combine letters
    // with the marks that follow them.
    if (doubleByte_ || number_ == 1255 || number_ == 1258) return;
    for (int b = 0; b < 256; ++b) {
        const char in = static_cast<char>(b);
        const QString unit = toUnicode(std::string_view(&in, 1));
        if (unit.size() != 1) return;
        byteUnits_[static_cast<std::size_t>(b)] = unit[0].unicode();
    }
    byteByByte_ = true;
}

CodePage::~CodePage() = default;

std::unique_ptr<CodePage> CodePage::ansi_;

const CodePage& CodePage::makeAnsi() {
    if (!ansi_) ansi_ = std::make_unique<CodePage>(numberFromEnvironment());
    return *ansi_;
}

void CodePage::setAnsi(int number) {
    ansi_ = std::make_unique<CodePage>(number);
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

int CodePage::numberForCharset(std::uint8_t charset) {
    switch (charset) {
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

const CodePage& CodePage::forCharset(std::uint8_t charset) {
    const int number = numberForCharset(charset);
    return number == 0 ? ansi() : charsetCodePage(number);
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
    if (byteByByte_) {
        QChar* out = result.data();
        for (const char byte : bytes)
            *out++ = QChar(byteUnits_[static_cast<std::uint8_t>(byte)]);
        return result;
    }
    const std::size_t used =
        convert(converter_->decode, bytes, result, [this](const char* in, std::size_t) {
            // A byte that is no character of the code page, or a lead byte without its
            // trail: single-byte code pages keep the byte's value as Windows does, others
            // show U+FFFD.
            const char16_t unit =
                doubleByte_ ? u'\uFFFD' : static_cast<char16_t>(static_cast<std::uint8_t>(*in));
            return Replacement{unit, 1};
        });
    result.resize(static_cast<qsizetype>(used / 2));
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
    const std::string_view units(reinterpret_cast<const char*>(text.constData()),
                                 static_cast<std::size_t>(text.size()) * 2);
    const std::size_t used =
        convert(converter_->encode, units, result, [](const char* in, std::size_t inLeft) {
            // Not in the code page (or half a surrogate pair): Windows writes '?'.
            std::size_t skip = std::min<std::size_t>(inLeft, 2);
            if (inLeft >= 4) {
                char16_t unit;
                std::memcpy(&unit, in, 2);
                if (unit >= 0xD800 && unit <= 0xDBFF) skip = 4;
            }
            return Replacement{u'?', skip};
        });
    result.resize(used);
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
    if (!doubleByte_) {
        // Names are compared very often (fields, variables, components): byte by byte.
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t k = 0; k < common; ++k) {
            const unsigned ca = upper_[static_cast<std::uint8_t>(a[k])];
            const unsigned cb = upper_[static_cast<std::uint8_t>(b[k])];
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }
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
