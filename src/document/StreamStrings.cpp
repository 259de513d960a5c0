/*
 * Reads and writes strings and string lists in two stored forms, the versioned readers choosing
 * between them by the shared StreamVersion, which must be set before they run. The Stream
 * overloads of the length-form writers gather the value in a FieldBuffer and flush it, while the
 * FieldBuffer overloads leave the flush to their caller. Both list readers empty the list first
 * and add lines through one helper that charges the stream's budget.
 */
#include "document/StreamStrings.h"

#include "document/CurrentState.h"
#include "platform/CodePage.h"
#include "platform/DecodeBudget.h"

namespace fr {
namespace {

// The result is a view into text and must not outlive it; its size fits the u16 length written
// before it.
std::string_view cutToLimit(std::string_view text) {
    if (text.size() <= kMaxStreamString) return text;
    return text.substr(0, CodePage::ansi().boundaryAtOrBefore(text, kMaxStreamString));
}

// Each line read is charged to the stream's budget: a list of millions of short lines would
// take far more memory than its bytes.
void addLine(Stream& stream, StringList& list, std::string line) {
    if (DecodeBudget* budget = stream.budget()) budget->chargeLines(1);
    list.add(std::move(line));
}

// The length comes from the cut text, so it matches the bytes that follow. Taken from an uncut
// text of 70000 bytes it would wrap to 4464 and the reader would lose its place.
void writeCounted(FieldBuffer& fields, std::string_view text) {
    std::string_view kept = cutToLimit(text);
    fields.writeU16(static_cast<std::uint16_t>(kept.size()));
    fields.writeBytes(kept);
}

}  // namespace

std::string ReadLenString(Stream& stream) {
    std::uint16_t length = stream.readU16();
    std::string text = stream.readBytes(length);
    stream.readU8();  // the terminator is not checked
    return text;
}

void WriteLenString(Stream& stream, std::string_view text) {
    FieldBuffer fields(stream);
    WriteLenString(fields, text);
    fields.flush();
}

void WriteLenString(FieldBuffer& fields, std::string_view text) {
    writeCounted(fields, text);
    fields.writeU8(0);
}

void ReadLenStringList(Stream& stream, StringList& list) {
    list.clear();
    if (stream.readU16() == 0) {
        stream.readU8();
        return;
    }
    // The count only tells an empty list from a full one; the separators end the list.
    std::uint8_t separator;
    // Any separator but 0 continues the list, not only 13; at least one line is read.
    do {
        std::uint16_t length = stream.readU16();
        addLine(stream, list, stream.readBytes(length));
        separator = stream.readU8();
    } while (separator != 0);
}

void WriteLenStringList(Stream& stream, const StringList& list) {
    FieldBuffer fields(stream);
    WriteLenStringList(fields, list);
    fields.flush();
}

void WriteLenStringList(FieldBuffer& fields, const StringList& list) {
    // 65537 lines store the count 1 and still read back whole, because the reader goes by the
    // separators.
    auto count = static_cast<std::uint16_t>(list.count());
    // A count that wraps to 0 would read back as an empty list.
    if (count == 0 && list.count() > 0) count = 0xFFFF;
    fields.writeU16(count);
    for (int i = 0; i < list.count(); ++i) {
        writeCounted(fields, list[i]);
        if (i + 1 < list.count()) fields.writeU8(13);
    }
    fields.writeU8(0);
}

std::string ReadOldString(Stream& stream) {
    std::string text;
    for (std::uint8_t byte; (byte = stream.readU8()) != 0;)
        text += static_cast<char>(byte);
    return text;
}

void ReadOldStringList(Stream& stream, StringList& list) {
    list.clear();
    std::string line;
    for (;;) {
        std::uint8_t byte = stream.readU8();
        if (byte == 13) {
            addLine(stream, list, std::move(line));
            // A moved-from string has an unspecified value, so it is emptied before the next line
            // gathers.
            line.clear();
        } else if (byte == 0) {
            // Text left without a closing 13 still counts as a line, but an ending 13 adds no
            // empty one: a, 13, b, 0 gives two lines and a, 13, 0 gives one.
            if (!line.empty()) addLine(stream, list, std::move(line));
            return;
        } else {
            line += static_cast<char>(byte);
        }
    }
}

std::string ReadVersionedString(Stream& stream) {
    return StreamVersion < 23 ? ReadOldString(stream) : ReadLenString(stream);
}

void ReadVersionedStringList(Stream& stream, StringList& list) {
    if (StreamVersion < 23) {
        ReadOldStringList(stream, list);
    } else {
        ReadLenStringList(stream, list);
    }
}

std::uint16_t ReadWord(Stream& stream) {
    return stream.readU16();
}

void WriteWord(Stream& stream, std::uint16_t value) {
    stream.writeU16(value);
}

void WriteInt(Stream& stream, std::int32_t value) {
    stream.writeI32(value);
}

// Bits above the fourth are dropped: 19 reads as italic and bold and goes back out as 3.
FontStyles FontStyleFromWord(std::uint16_t word) {
    FontStyles styles;
    if (word & 1) styles |= FontStyle::Italic;
    if (word & 2) styles |= FontStyle::Bold;
    if (word & 4) styles |= FontStyle::Underline;
    if (word & 8) styles |= FontStyle::StrikeOut;
    return styles;
}

std::uint16_t FontStyleToWord(FontStyles styles) {
    std::uint16_t word = 0;
    if (styles.has(FontStyle::Italic)) word |= 1;
    if (styles.has(FontStyle::Bold)) word |= 2;
    if (styles.has(FontStyle::Underline)) word |= 4;
    if (styles.has(FontStyle::StrikeOut)) word |= 8;
    return word;
}

}  // namespace fr
