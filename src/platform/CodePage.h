#pragma once
// The ANSI code page in which all stored text is kept. Text stays bytes of this code page
// in the model and the files; it becomes Unicode only at the edges (drawing, widgets, file
// names, search), through this class. Case rules and character boundaries follow the code
// page, so a double-byte character is never split or changed.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fr {

class CodePage {
public:
    // A Windows code page number such as 1252 or 936; an unknown one falls back to 1252.
    explicit CodePage(int number);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // The process's ANSI code page: FRPRINT_CODEPAGE when set, else derived from the
    // locale's language as Windows derives it.
    static const CodePage& ansi() { return ansi_ ? *ansi_ : makeAnsi(); }
    // Replaces the process's code page (start-up and tests).
    static void setAnsi(int number);
    // The number the environment selects (FRPRINT_CODEPAGE, LC_ALL, LC_CTYPE, LANG).
    static int numberFromEnvironment();
    static int numberForLocale(std::string_view localeName);
    // The code page text drawn in a font of that charset is in, as the platform decodes it:
    // 134 (GB2312) is 936, 136 950, 128 932, 129 949, 204 1251, 238 1250, 161 1253, 162 1254,
    // 177 1255, 178 1256, 186 1257, 163 1258, 222 874. Charsets 0 (ANSI), 1 (default) and
    // those without a code page here keep the process's (ansi()).
    static const CodePage& forCharset(std::uint8_t charset);
    // As forCharset; 0 for a charset that keeps the process's code page.
    static int numberForCharset(std::uint8_t charset);

    int number() const { return number_; }
    bool isDoubleByte() const { return doubleByte_; }
    bool isLeadByte(std::uint8_t byte) const { return lead_[byte]; }
    // Bytes of the character starting at position: 2 for a lead byte with a trail, else 1.
    std::size_t charLength(std::string_view text, std::size_t position) const {
        return position + 1 < text.size() && lead_[static_cast<std::uint8_t>(text[position])] ? 2
                                                                                              : 1;
    }
    // The largest length <= maxBytes that ends on a character boundary.
    std::size_t boundaryAtOrBefore(std::string_view text, std::size_t maxBytes) const;

    QString toUnicode(std::string_view bytes) const;
    // True where each byte decodes to one UTF-16 unit of its own, whatever stands around
    // it: then byteUnit gives it.
    bool decodesByteByByte() const { return byteByByte_; }
    char16_t byteUnit(std::uint8_t byte) const { return byteUnits_[byte]; }
    std::string fromUnicode(const QString& text) const;
    std::string toUtf8(std::string_view bytes) const { return toUnicode(bytes).toStdString(); }
    std::string fromUtf8(std::string_view utf8) const {
        return fromUnicode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }

    // Single-byte letters change case; double-byte characters are copied unchanged.
    std::string upper(std::string_view text) const;
    std::string lower(std::string_view text) const;
    // Case-insensitive ordering: <0, 0, >0.
    int compareText(std::string_view a, std::string_view b) const;
    // Texts of different lengths never match: case changes keep every character's bytes.
    bool sameText(std::string_view a, std::string_view b) const {
        return a.size() == b.size() && compareText(a, b) == 0;
    }

private:
    static const CodePage& makeAnsi();

    // The process's code page, made when first asked for; asked for with nearly every name
    // compared, so reached without a call.
    static std::unique_ptr<CodePage> ansi_;

    std::string mapCase(std::string_view text, const std::array<std::uint8_t, 256>& table) const;

    int number_;
    bool doubleByte_ = false;
    std::array<bool, 256> lead_{};
    std::array<std::uint8_t, 256> upper_{};
    std::array<std::uint8_t, 256> lower_{};
    bool byteByByte_ = false;
    std::array<char16_t, 256> byteUnits_{};
    struct Converter;
    std::unique_ptr<Converter> converter_;
};

}  // namespace fr
