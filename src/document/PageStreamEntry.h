#pragma once
// The framing of a page stream (the objects of one prepared page): one version byte, then
// object entries until the end: the object type code, for code 10 the add-in class name, then
// the object's record in compact form. The length of a record is not stored, so an entry
// that cannot be read ends the stream.

#include <cstdint>
#include <memory>

#include "document/TfrView.h"
#include "platform/Stream.h"

namespace fr {

// The version this system writes.
constexpr std::uint8_t kPageStreamVersion = 24;

// Writes the version byte and makes it StreamVersion.
void WritePageStreamVersion(Stream& stream);
// Reads the version byte into StreamVersion.
void ReadPageStreamVersion(Stream& stream);

// Writes one entry; sets the object's Compact flag, which stays set.
void WriteObjectEntry(Stream& stream, TfrView& object);
// Reads one entry into a new object (Compact set while its record is read). A type code that
// names no kind raises FormatError naming the code; an add-in class that is not registered
// raises ClassNotFoundError; a cut entry raises StreamReadError.
std::unique_ptr<TfrView> ReadObjectEntry(Stream& stream);

}  // namespace fr
