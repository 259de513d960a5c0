#pragma once
// Template streams in the forms older writers made, which this system reads but never
// writes: versions 21 to 23 (before 23 strings end at a 0 byte and lists at 13 and 0; no
// object carries an end position), with or without the version byte, page records with or
// without their marker. Each object's record is written from its fields in that version's
// layout: the base record, then the text, picture or sub-report part.

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/TfrPage.h"
#include "document/TfrView.h"
#include "platform/MemoryStream.h"

namespace fr::test {

// A string or list in the form of that version.
void WriteOldString(Stream& stream, int version, std::string_view text);
void WriteOldList(Stream& stream, int version, const StringList& list);

class OldTemplateWriter {
public:
    // version: 21 to 23. Without the version byte the stream starts with the two flags, as a
    // version-21 template did. The printer name is written as it stands.
    OldTemplateWriter(int version, bool versionByte, std::string_view printer,
                      std::uint16_t printToDefault = 0, std::uint16_t twoPass = 0);

    // A page record, opened by the marker -1 or, in the old form, by the paper code.
    void page(const TfrPage& page, bool marker);
    // An object entry: its type code (10 with className for add-in classes), the page index
    // and its full record.
    void object(std::uint8_t pageIndex, const TfrView& object, std::string_view className = {});
    // Bytes that follow as they are (a block byte and its block).
    void raw(const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> bytes() const { return stream_.bytes(); }

private:
    int version_;
    MemoryStream stream_;
};

}  // namespace fr::test
