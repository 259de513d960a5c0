/*
 * Checks a tree of named keys holding strings and 32-bit integers, which is written as text and
 * parsed back. The tests fill a hive through createKey and setValue, then compare it with its
 * parsed text, look up values by key and name, or give the parser damaged text. Setting a value
 * also creates the keys on its path, and names match whatever their case.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/registry/RegistryHive.h"

namespace fr {

// Failures show the hive's text form.
void PrintTo(const RegistryHive& hive, std::ostream* out) {
    *out << hive.text("hive");
}

namespace {

using namespace std::string_literals;

TEST(RegistryHiveTest, EveryNameAndValueReadsBackAsWritten) {
    // Bytes that would break a line, a quote, an escape, or UTF-8 itself.
    const std::string awkward[] = {
        "",
        "plain",
        "ReportLib报表文件",
        "\"quoted\" 100% [x] ]",
        "line\nbreak\rand\ttab",
        "nul\0byte\x7F"s,
        "\xB1\xA8\xB1\xED",  // GBK bytes, not UTF-8
        "\xE6\x8A",          // a cut-off UTF-8 character
        "%41 is not A",
        "@",
        ";starts like a comment",
        "= = =",
        "back\\slash",
    };
    RegistryHive hive;
    int n = 0;
    for (const std::string& text : awkward) {
        std::string key = "Key " + std::to_string(n++);
        // A backslash would split the text into two keys, and an empty text would add only a
        // trailing separator, so these two serve as value names and data alone.
        if (text.find('\\') == std::string::npos && !text.empty()) key += "\\" + text;
        hive.setValue(key, text, text);
        hive.setValue(key, text + "#", n);
    }
    hive.createKey("Empty\\Key");
    hive.setValue("", "root value", "at the root");

    std::string written = hive.text("heading\nwith a break");
    RegistryHive read = RegistryHive::parse(written);
    EXPECT_EQ(read, hive);
    EXPECT_TRUE(read.hasKey("Empty\\Key"));
    // Readable where it can be: UTF-8 stays as it is, and every item keeps to its line.
    EXPECT_NE(written.find("ReportLib报表文件"), std::string::npos);
    // Only the text "line\nbreak" could produce this sequence, so its absence shows that the line
    // break was escaped.
    EXPECT_EQ(written.find("line\n"), std::string::npos);
    // Writing the parsed hive again must give the same bytes.
    EXPECT_EQ(read.text("heading\nwith a break"), written);
}

TEST(RegistryHiveTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
    RegistryHive hive;
    hive.createKey("Software\\ReportLib");
    hive.setValue("SOFTWARE\\reportlib\\Form", "Width", 300);
    hive.setValue("software\\ReportLib\\FORM", "WIDTH", 400);
    hive.setValue("software\\ReportLib\\FORM", "", "default");

    ASSERT_NE(hive.value("Software\\ReportLib\\Form", "width"), nullptr);
    EXPECT_EQ(std::get<std::int32_t>(*hive.value("Software\\ReportLib\\Form", "width")), 400);
    EXPECT_EQ(std::get<std::string>(*hive.value("software\\reportlib\\form", "")), "default");
    // A value belongs to its own key: the parent does not find what was set in Form.
    EXPECT_EQ(hive.value("Software\\ReportLib", "Width"), nullptr);
    EXPECT_EQ(hive.value("Missing", ""), nullptr);
    EXPECT_TRUE(hive.hasKey("software"));
    // Every parent key has its own line, the spelling of the first call wins over SOFTWARE and
    // FORM, and the value with the empty name is written as @.
    EXPECT_EQ(hive.text("h"),
              "; h\n"
              "[Software]\n"
              "[Software\\ReportLib]\n"
              "[Software\\ReportLib\\Form]\n"
              "@=\"default\"\n"
              "\"Width\"=int:400\n");
}

TEST(RegistryHiveTest, DamagedLinesAreSkippedAndTheRestIsKept) {
    // A bad key line also ends the key before it, so the values that follow are dropped instead of
    // landing in Good. The later [good] opens the same key again.
    RegistryHive hive = RegistryHive::parse(
        "\"before any key\"=\"lost\"\n"
        "[Good]\r\n"
        "\"a\"=\"kept\"\r\n"
        "\"big\"=int:2147483648\n"
        "\"plus\"=int:+1\n"
        "\"junk\"=int:12x\n"
        "\"open\"=\"unterminated\n"
        "\"escape\"=\"bad%zz\"\n"
        "\"cut\"=\"bad%4\"\n"
        "\"tail\"=\"x\"y\n"
        "\"inner\"=\"a\"b\"\n"
        "garbage without structure\n"
        "[Bad\\\\Empty name]\n"
        "\"b\"=\"under a bad key\"\n"
        "[Bad%5CName]\n"
        "\"c\"=\"under a bad key\"\n"
        "[unclosed\n"
        "\"d\"=\"under a bad key\"\n"
        "[good]\n"
        "@=int:-2147483648\n"
        "\"e\"=\"%E6%8A%a5\"");  // the last line has no line end
    RegistryHive expected;
    expected.setValue("Good", "a", "kept");
    // The lowest 32-bit number is read, while 2147483648, one above the highest, is dropped.
    expected.setValue("Good", "", INT32_MIN);
    expected.setValue("Good", "e", "\xE6\x8A\xA5");
    EXPECT_EQ(hive, expected);
    // A refused path must not leave its first part behind as a key.
    EXPECT_FALSE(hive.hasKey("Bad"));
}

TEST(RegistryHiveTest, PathsAreNormalizedOrRefused) {
    // An empty path is the root and differs from nullopt, which means refused. One backslash at
    // either end is dropped, but an empty name in the middle is an error.
    struct Case {
        const char* path;
        std::optional<std::string> normalized;
    } cases[] = {
        {"", ""},
        {"\\", ""},
        {"\\.frp", ".frp"},
        {"frp_KVX_File\\shell\\open\\command\\", "frp_KVX_File\\shell\\open\\command"},
        {"a\\\\b", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistryHive::normalizedPath(c.path), c.normalized);
}

}  // namespace
}  // namespace fr
