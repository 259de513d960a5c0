/*
 * Pins the bytes that strings and string lists take in a stream, and what the readers make of
 * them. The current form puts a 16-bit length, low byte first, before a string and a 0 byte after
 * it; a list has a count in front and a 13 between strings. The old form has no lengths and runs
 * to a 0 byte. StreamVersion picks the form for a versioned read. It and the ANSI code page are
 * shared state, so a test that changes one sets it again at its end.
 */
#include <gtest/gtest.h>

#include "document/CurrentState.h"
#include "document/StreamStrings.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "support/Bytes.h"

namespace fr {
namespace {

using test::ascii;
using test::bytes;
using test::concat;
using test::hex;

std::string writtenString(const std::string& text) {
    MemoryStream stream;
    WriteLenString(stream, text);
    return hex(stream.bytes());
}

std::string writtenList(const StringList& list) {
    MemoryStream stream;
    WriteLenStringList(stream, list);
    return hex(stream.bytes());
}

TEST(StreamStringsTest, LengthFormBytes) {
    EXPECT_EQ(writtenString(""), "00 00 00");
    EXPECT_EQ(writtenString("abc"), "03 00 61 62 63 00");
    EXPECT_EQ(writtenList({}), "00 00 00");
    // Count 02 00, then 01 00 61 for "a", the separator 0D, 02 00 62 63 for "bc" and one closing
    // 00 for the whole list.
    EXPECT_EQ(writtenList({"a", "bc"}), "02 00 01 00 61 0D 02 00 62 63 00");
    EXPECT_EQ(writtenList({""}), "01 00 00 00 00");
}

TEST(StreamStringsTest, LengthFormReaders) {
    struct Case {
        const char* input;
        StringList lines;
        std::int64_t consumed;
    };
    for (const auto& c : {Case{"00 00 00", {}, 3}, Case{"01 00 00 00 00", {""}, 5},
                          Case{"02 00 01 00 61 0D 02 00 62 63 00", {"a", "bc"}, 11},
                          // The count plays no part once it is not 0.
                          Case{"05 00 01 00 61 00", {"a"}, 6},
                          Case{"01 00 01 00 61 0D 01 00 62 00", {"a", "b"}, 10}}) {
        MemoryStream stream(bytes(c.input));
        // Reading must replace this line, even when the stream holds an empty list.
        StringList list{"stale"};
        ReadLenStringList(stream, list);
        EXPECT_EQ(list, c.lines) << c.input;
        EXPECT_EQ(stream.position(), c.consumed) << c.input;
    }
    MemoryStream stream(bytes("01 00 61 FF 07"));
    EXPECT_EQ(ReadLenString(stream), "a");  // the terminator is not checked
    EXPECT_EQ(stream.position(), 4);
}

TEST(StreamStringsTest, OldFormReaders) {
    struct Case {
        std::vector<std::uint8_t> input;
        StringList lines;
    };
    // A 13 ends a line and the 0 ends the list: "a" 13 0 gives one line with no empty one after
    // it, while 13 13 0 gives two empty lines.
    for (const auto& c :
         {Case{concat({ascii("a"), {13}, ascii("b"), {0}}), {"a", "b"}},
          Case{concat({ascii("a"), {13, 0}}), {"a"}}, Case{{13, 0}, {""}}, Case{{0}, {}},
          Case{{13, 13, 0}, {"", ""}}, Case{concat({ascii("a"), {0}}), {"a"}}}) {
        MemoryStream stream(c.input);
        StringList list;
        ReadOldStringList(stream, list);
        EXPECT_EQ(list, c.lines) << hex(c.input);
        EXPECT_EQ(stream.remaining(), 0);
    }
    MemoryStream stream(concat({ascii("hello"), {0}}));
    EXPECT_EQ(ReadOldString(stream), "hello");
}

TEST(StreamStringsTest, VersionedReadersFollowStreamVersion) {
    const auto input = test::concat({bytes("03 00"), test::ascii("abc"), bytes("00")});
    for (std::uint8_t version : {std::uint8_t{22}, std::uint8_t{23}, std::uint8_t{24}}) {
        StreamVersion = version;
        MemoryStream stream(input);
        // Version 22 reads up to the first 0 byte: the length's 03 and nothing more.
        EXPECT_EQ(ReadVersionedString(stream), version < 23 ? "\x03" : "abc");
    }
    StreamVersion = 24;
}

TEST(StreamStringsTest, CutInputEndsWithAnError) {
    const auto full = bytes("02 00 01 00 61 0D 02 00 62 63 00");
    // Cuts after 0 to 10 of the 11 bytes must each throw; the longest lacks just the closing 00.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        MemoryStream stream(std::vector<std::uint8_t>(full.begin(), full.begin() + cut));
        StringList list;
        EXPECT_THROW(ReadLenStringList(stream, list), StreamReadError) << cut;
    }
    MemoryStream noTerminator(test::ascii("abc\r"));
    StringList list;
    EXPECT_THROW(ReadOldStringList(noTerminator, list), StreamReadError);
    MemoryStream huge(bytes("FF FF 61"));
    EXPECT_THROW(ReadLenString(huge), StreamReadError);
}

TEST(StreamStringsTest, LongStringsAreCutAtACharacterBoundary) {
    CodePage::setAnsi(936);
    // 65,534 ASCII bytes, then a two-byte character that would straddle the limit.
    std::string text(65534, 'x');
    // The text is now 65,536 bytes, one more than a 16-bit length can hold. A cut at 65,535 would
    // keep D6 without its D0.
    text += "\xD6\xD0";
    MemoryStream stream;
    WriteLenString(stream, text);
    stream.setPosition(0);
    EXPECT_EQ(ReadLenString(stream), std::string(65534, 'x'));
    CodePage::setAnsi(1252);
}

TEST(StreamStringsTest, ListCountsThatWrapStillReadBackWhole) {
    StringList many;
    for (int i = 0; i < 65536; ++i)
        many.add("");
    // As a 16-bit count 65,536 wraps to 0, the value that stands for an empty list, yet every line
    // must come back.
    MemoryStream stream;
    WriteLenStringList(stream, many);
    stream.setPosition(0);
    StringList back;
    ReadLenStringList(stream, back);
    EXPECT_EQ(back.count(), 65536);
}

TEST(StreamStringsTest, FontStyleWord) {
    EXPECT_EQ(FontStyleToWord(FontStyle::Bold), 2);
    EXPECT_EQ(FontStyleToWord(FontStyle::Italic), 1);
    EXPECT_EQ(FontStyleToWord(FontStyle::Bold | FontStyle::Italic | FontStyle::Underline |
                              FontStyle::StrikeOut),
              15);
    // None of the four style bits (1, 2, 4 and 8, together 15) is set in 0xFFF0, and the higher
    // bits are ignored.
    EXPECT_TRUE(FontStyleFromWord(0xFFF0).empty());
    EXPECT_EQ(FontStyleFromWord(3), FontStyle::Bold | FontStyle::Italic);
}

}  // namespace
}  // namespace fr
