#pragma once
// Strings, string lists and small numbers as every byte format of the report stores them.
// Length form (version 23 on): u16 length, bytes, 0. List: u16 count, then per line u16
// length and bytes, 13 after every line but the last and 0 after the last (an empty list is
// the count 0 and one 0 byte). Old form (before 23): bytes up to 0; lines ended by 13, the
// list by 0. Readers raise StreamReadError when the stream ends inside a string.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FieldBuffer.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/gdi/FontStyle.h"

namespace fr {

// Longest string or line the length form holds; longer ones are cut there at a character
// boundary of the code page.
constexpr std::size_t kMaxStreamString = 65535;

std::string ReadLenString(Stream& stream);
void WriteLenString(Stream& stream, std::string_view text);
void ReadLenStringList(Stream& stream, StringList& list);
void WriteLenStringList(Stream& stream, const StringList& list);
// The same, gathered with the fields around them.
void WriteLenString(FieldBuffer& fields, std::string_view text);
void WriteLenStringList(FieldBuffer& fields, const StringList& list);
std::string ReadOldString(Stream& stream);
void ReadOldStringList(Stream& stream, StringList& list);
// The old form when StreamVersion is below 23, else the length form.
std::string ReadVersionedString(Stream& stream);
void ReadVersionedStringList(Stream& stream, StringList& list);

std::uint16_t ReadWord(Stream& stream);
void WriteWord(Stream& stream, std::uint16_t value);
void WriteInt(Stream& stream, std::int32_t value);

// Font style word: bit 0 italic, bit 1 bold, bit 2 underline, bit 3 strike-out.
FontStyles FontStyleFromWord(std::uint16_t word);
std::uint16_t FontStyleToWord(FontStyles styles);

}  // namespace fr
