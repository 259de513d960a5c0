#include "building/TfrDataDictionary.h"

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "platform/MemoryStream.h"
#include "platform/StringList.h"

namespace fr {
namespace {

constexpr std::uint16_t kMarker = 0xFFFE;
// An earlier revision of the current form.
constexpr std::uint16_t kEarlierMarker = 0xFFFF;

// A 32-bit count, then that many pairs of length-prefixed strings. A negative count holds no
// entries.
void skipNameValueList(Stream& stream) {
    const std::int32_t count = stream.readI32();
    for (std::int32_t i = 0; i < count; ++i) {
        ReadLenString(stream);
        ReadLenString(stream);
    }
}

// An entry of the older form: kind, index and three strings of one length byte each.
void skipOldEntry(Stream& stream) {
    stream.readU8();
    stream.readI32();
    for (int i = 0; i < 3; ++i) {
        stream.readBytes(stream.readU8());
    }
}

std::vector<std::uint8_t> bytesBetween(Stream& stream, std::int64_t start, std::int64_t end) {
    stream.setPosition(start);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(end - start));
    stream.readExact(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

void TfrDataDictionary::ClearDictionary() {
    block_.clear();
}

void TfrDataDictionary::ReadDictionary(Stream& stream) {
    ClearDictionary();
    const std::int64_t start = stream.position();
    const std::uint16_t marker = stream.readU16();
    if (marker == kMarker || marker == kEarlierMarker) {
        for (int list = 0; list < 3; ++list) {
            skipNameValueList(stream);
        }
        block_ = bytesBetween(stream, start, stream.position());
        return;
    }
    stream.setPosition(start);
    const std::int32_t count = stream.readI32();
    for (std::int32_t i = 0; i < count; ++i) {
        skipOldEntry(stream);
    }
    const std::int64_t namesAt = stream.position();
    StringList names;
    ReadVersionedStringList(stream, names);
    const std::int64_t end = stream.position();
    std::vector<std::uint8_t> block = bytesBetween(stream, start, namesAt);
    // Templates are written as version 24, whose name lists are counted: a list in the form
    // before version 23 is written again in that form.
    MemoryStream list;
    if (StreamVersion < 23) {
        WriteLenStringList(list, names);
    } else {
        list.setBytes(bytesBetween(stream, namesAt, end));
    }
    block.insert(block.end(), list.bytes().begin(), list.bytes().end());
    stream.setPosition(end);
    block_ = std::move(block);
}

void TfrDataDictionary::WriteDictionary(Stream& stream) const {
    if (!block_.empty()) {
        stream.write(block_.data(), block_.size());
        return;
    }
    stream.writeU16(kMarker);
    for (int list = 0; list < 3; ++list) {
        stream.writeI32(0);
    }
}

}  // namespace fr
