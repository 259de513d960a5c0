/*
 * Writes and reads the version byte and the object entries of a page stream. The type code comes
 * first because it decides whether a class name follows and which object CreateObjectByType makes
 * to read the record.
 */
#include "document/PageStreamEntry.h"

#include "document/CurrentState.h"
#include "document/ObjectFactory.h"
#include "document/StreamStrings.h"
#include "platform/Exception.h"

namespace fr {

void WritePageStreamVersion(Stream& stream) {
    StreamVersion = kPageStreamVersion;
    stream.writeU8(kPageStreamVersion);
}

void ReadPageStreamVersion(Stream& stream) {
    StreamVersion = stream.readU8();
}

void WriteObjectEntry(Stream& stream, TfrView& object) {
    // Must precede WriteRecord, since the record is to be in compact form.
    object.Compact = 1;
    stream.writeU8(object.ObjectType);
    if (object.ObjectType == kAddInObject) WriteLenString(stream, AddInClassName(object));
    object.WriteRecord(stream);
}

std::unique_ptr<TfrView> ReadObjectEntry(Stream& stream) {
    const std::uint8_t typeCode = stream.readU8();
    std::string className;
    if (typeCode == kAddInObject) className = ReadVersionedString(stream);
    std::unique_ptr<TfrView> object = CreateObjectByType(typeCode, className);
    if (!object) {
        throw FormatError("Unknown object type " + std::to_string(typeCode) + " in page stream");
    }
    object->Compact = 1;
    object->ReadRecord(stream);
    // Reached only when the record was read whole; if ReadRecord throws, the new object is
    // destroyed instead.
    object->Compact = 0;
    return object;
}

}  // namespace fr
