// The dictionary block of the template stream: read in both forms and written back so that
// the building engine reads it as it was stored.
#include <gtest/gtest.h>

#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"
#include "support/DictionaryBlocks.h"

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

// A block of the older form: a heading and one variable of kind 2, index 1.
std::vector<std::uint8_t> oldBlock(int version) {
    return test::OldDictionaryBlock({{2, 1, "", "[Amount]*2", "Sum"}}, {"Totals", " Sum"}, version);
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
        const std::vector<std::uint8_t> block = test::DictionaryBlock(
            {{" Totals", ""}, {"Total", "[Amount]*2"}}, {{"Form1.Customers", ""}}, {},
            static_cast<std::uint16_t>(marker));
        MemoryStream in(test::concat({block, {0xAA}}));
        dictionary.ReadDictionary(in);
        EXPECT_EQ(in.position(), in.size() - 1);
        EXPECT_EQ(written(dictionary), hex(block)) << marker;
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
    const std::vector<std::uint8_t> block = test::DictionaryBlock({{"Total", "1"}}, {});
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
