// Seeds of the dictionary block: the version byte the target reads first, then blocks of both
// forms as the tests' writers and the dictionary itself write them, with variables that
// refer to one another and to themselves, and their damaged variants.
#include "FuzzSeeds.h"
#include "HostileVariants.h"
#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "platform/MemoryStream.h"
#include "support/DictionaryBlocks.h"

namespace {

using fr::fuzz::Bytes;
using enum fr::fuzz::FieldRole;

// The target's first byte selects version 21 + byte % 4.
Bytes withVersion(int version, const Bytes& block) {
    Bytes seed{static_cast<std::uint8_t>(version - 21)};
    seed.insert(seed.end(), block.begin(), block.end());
    return seed;
}

const fr::test::NameValues kVariables{{" Totals", ""},
                                      {"Total", "[Amount] * 2"},
                                      {"Twice", "[Total] + Total"},
                                      {"Loop", "[Loop] + 1"},
                                      {"Field", "Customers.\"Cust Name\""}};
const fr::test::NameValues kAliases{{"Form1.Customers", "Clients"},
                                    {"Form1.Customers.CustName", "ClientName"},
                                    {"Customers.Amount", ""}};

Bytes olderBlock(int version) {
    return fr::test::OldDictionaryBlock({{2, 1, "", "[Amount]*2", "Sum"},
                                         {2, 2, "", "", "Today"},
                                         {1, 0, "Customers", "Cust Name", "Name"},
                                         {2, 9, "", "", "Nine"}},
                                        {"Totals", " Sum", " Today", " Name", " Nine"}, version);
}

// What the dictionary writes after reading block.
Bytes rewritten(int version, const Bytes& block) {
    fr::StreamVersion = static_cast<std::uint8_t>(version);
    fr::TfrDataDictionary dictionary;
    fr::MemoryStream in(block);
    dictionary.ReadDictionary(in);
    fr::MemoryStream out;
    dictionary.WriteDictionary(out);
    return out.takeBytes();
}

}  // namespace

FRPRINT_FUZZ_SEEDS(dictionary) {
    fr::fuzz::Seeds seeds;
    const Bytes current = withVersion(
        24, fr::test::DictionaryBlock(kVariables, kAliases, {{"Extra", "1"}, {"X", ""}}));
    seeds.push_back({"current", current});
    seeds.push_back({"earlier-marker",
                     withVersion(24, fr::test::DictionaryBlock(kVariables, kAliases, {}, 0xFFFF))});
    seeds.push_back({"older-marks", withVersion(24, fr::test::DictionaryBlock(
                                                        {{"Total", "1"}, {" Group", ""}}, {}))});
    seeds.push_back({"empty", withVersion(24, fr::test::DictionaryBlock({}, {}))});
    for (int version : {21, 22, 23}) {
        const std::string name = "v" + std::to_string(version);
        seeds.push_back({name + "-older-form", withVersion(version, olderBlock(version))});
        seeds.push_back(
            {name + "-rewritten", withVersion(version, rewritten(version, olderBlock(version)))});
    }
    fr::StreamVersion = 0;

    // After the version byte: the marker, the variables' count and the first name's length.
    fr::fuzz::addHostileVariants(
        seeds, "current", current,
        {{"marker", 1, 2, Code}, {"variables", 3, 4, Size}, {"name-length", 7, 2, Size}});
    fr::fuzz::addCuts(seeds, "current", current, {2, 5, 9, 20});
    // The entries' count, the first entry's kind, index and first string's length.
    const Bytes older = withVersion(22, olderBlock(22));
    fr::fuzz::addHostileVariants(seeds, "v22", older,
                                 {{"entries", 1, 4, Size},
                                  {"kind", 5, 1, Code},
                                  {"index", 6, 4, Size},
                                  {"s1-length", 10, 1, Size}});
    fr::fuzz::addCuts(seeds, "v22", older, {3, 8, older.size() - 2});
    return seeds;
}
