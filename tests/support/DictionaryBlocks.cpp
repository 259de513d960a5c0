/*
 * Writes both forms of the dictionary block into a MemoryStream and returns its bytes. The
 * functions only lay out what they are given: they check neither names nor counts.
 */
#include "support/DictionaryBlocks.h"

#include "document/StreamStrings.h"
#include "platform/MemoryStream.h"
#include "support/OldTemplateWriter.h"

namespace fr::test {

std::vector<std::uint8_t> DictionaryBlock(const NameValues& variables, const NameValues& aliases,
                                          const NameValues& auxiliary, std::uint16_t marker) {
    MemoryStream block;
    block.writeU16(marker);
    // The order of the lists is part of the format, and an empty list still writes its count of 0.
    for (const NameValues* list : {&variables, &aliases, &auxiliary}) {
        block.writeI32(static_cast<std::int32_t>(list->size()));
        for (const auto& [name, value] : *list) {
            WriteLenString(block, name);
            WriteLenString(block, value);
        }
    }
    return block.takeBytes();
}

std::vector<std::uint8_t> OldDictionaryBlock(const std::vector<OldDictionaryEntry>& entries,
                                             const StringList& names, int version) {
    MemoryStream block;
    block.writeI32(static_cast<std::int32_t>(entries.size()));
    for (const OldDictionaryEntry& entry : entries) {
        block.writeU8(entry.kind);
        block.writeI32(entry.index);
        for (const std::string* text : {&entry.s1, &entry.s2, &entry.s3}) {
            // One byte holds the length, so a string may have at most 255 bytes; a longer one
            // would be written whole behind a cut-off length.
            block.writeU8(static_cast<std::uint8_t>(text->size()));
            block.write(text->data(), text->size());
        }
    }
    // The version affects only this list; the entries above are written the same way for all
    // versions.
    WriteOldList(block, version, names);
    return block.takeBytes();
}

}  // namespace fr::test
