// The dictionary block of the template stream: read in both forms and written back so that
// the building engine reads it as it was stored.
#include <gtest/gtest.h>

#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"
#include "support/OldTemplateWriter.h"

namespace fr {
namespace {

using test::bytes;
using test::hex;

constexpr char kEmptyBlock[] = "FE FF 00 00 00 00 00 00 00 00 00 00 00 00";

std::string written(const TfrDataDictionary& dictionary) {
    MemoryStream out;
    dictionary.WriteDictionary(out);
    return hex(out.bytes());
}

// A block of the older form: one entry (kind 2, index 1, "", "[Amount]*2", "Sum"), then the
// names list in the form of the version.
std::vector<std::uint8_t> oldBlock(int version) {
    MemoryStream block;
    block.writeI32(1);
    block.writeU8(2);
    block.writeI32(1);
    for (std::string_view text : {"", "[Amount]*2", "Sum"}) {
        block.writeU8(static_cast<std::uint8_t>(text.size()));
        block.write(text.data(), text.size());
    }
    test::WriteOldList(block, version, {"Totals", " Sum"});
    return block.takeBytes();
}

class DictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { StreamVersion = 0; }
    TfrDataDictionary dictionary;
};

TEST_F(DictionaryTest, AnEmptyDictionaryIsFourteenBytes) {
    EXPECT_EQ(written(dictionary), kEmptyBlock);
    MemoryStream in(bytes(std::string(kEmptyBlock) + " AA"));
    dictionary.ReadDictionary(in);
    EXPECT_EQ(in.position(), 14);
    EXPECT_EQ(written(dictionary), kEmptyBlock);
}

TEST_F(DictionaryTest, BlocksOfEitherMarkerGoBackAsTheyWere) {
    StreamVersion = 24;
    for (int marker : {0xFFFE, 0xFFFF}) {
        MemoryStream block;
        block.writeU16(static_cast<std::uint16_t>(marker));
        block.writeI32(2);
        for (const char* text : {" Totals", "", "Total", "[Amount]*2"})
            WriteLenString(block, text);
        block.writeI32(1);
        WriteLenString(block, "Form1.Customers");
        WriteLenString(block, "");
        block.writeI32(-3);  // holds no entries
        const std::string expected = hex(block.bytes());
        block.writeU8(0xAA);
        block.setPosition(0);
        dictionary.ReadDictionary(block);
        EXPECT_EQ(block.position(), static_cast<std::int64_t>(block.size()) - 1);
        EXPECT_EQ(written(dictionary), expected) << marker;
    }
    dictionary.ClearDictionary();
    EXPECT_EQ(written(dictionary), kEmptyBlock);
}

TEST_F(DictionaryTest, TheOlderFormKeepsItsEntriesWithACountedNamesList) {
    const std::string counted = hex(oldBlock(23));
    for (int version : {21, 22, 23}) {
        StreamVersion = static_cast<std::uint8_t>(version);
        MemoryStream in(test::concat({oldBlock(version), {0xAA}}));
        dictionary.ReadDictionary(in);
        EXPECT_EQ(in.position(), in.size() - 1) << version;
        EXPECT_EQ(written(dictionary), counted) << version;
    }
}

TEST_F(DictionaryTest, ACutBlockRaisesAndLeavesTheDictionaryEmpty) {
    StreamVersion = 24;
    MemoryStream full;
    full.writeU16(0xFFFE);
    full.writeI32(1);
    WriteLenString(full, "Total");
    WriteLenString(full, "1");
    full.writeI32(0);
    full.writeI32(0);
    const std::vector<std::uint8_t>& block = full.bytes();
    for (std::size_t cut = 0; cut < block.size(); ++cut) {
        MemoryStream in(std::vector<std::uint8_t>(block.begin(), block.begin() + cut));
        EXPECT_THROW(dictionary.ReadDictionary(in), StreamReadError) << cut;
        EXPECT_EQ(written(dictionary), kEmptyBlock) << cut;
    }
    // A count far beyond the bytes ends at the stream's end, allocating nothing from it.
    MemoryStream huge(bytes("FE FF FF FF FF 7F 00 00 00"));
    EXPECT_THROW(dictionary.ReadDictionary(huge), StreamReadError);
}

}  // namespace
}  // namespace fr
