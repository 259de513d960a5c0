#pragma once
// Seed inputs for the fuzz targets, made by the project's own writers. Each seeds/*.cpp
// registers the writer of one target: FRPRINT_FUZZ_SEEDS(name) { return {...}; }

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fr::fuzz {

using Bytes = std::vector<std::uint8_t>;

// One input. A named one is written under its name, so a failure on it says what it holds
// (a damaged variant names its base, the field and the damage); others are numbered.
struct Seed {
    Seed(Bytes data) : bytes(std::move(data)) {}
    Seed(std::initializer_list<std::uint8_t> data) : bytes(data) {}
    Seed(std::string seedName, Bytes data) : name(std::move(seedName)), bytes(std::move(data)) {}

    std::string name;
    Bytes bytes;
};

using Seeds = std::vector<Seed>;
using SeedWriter = Seeds (*)();

// The input form of the targets that take a selector byte, the eight bytes of a double and
// a text.
inline Bytes SelectorValueAndText(std::uint8_t selector, double value, std::string_view text) {
    Bytes bytes(9 + text.size());
    bytes[0] = selector;
    std::memcpy(bytes.data() + 1, &value, sizeof value);
    std::memcpy(bytes.data() + 9, text.data(), text.size());
    return bytes;
}

struct SeedRegistration {
    SeedRegistration(const char* target, SeedWriter writer);
};

}  // namespace fr::fuzz

#define FRPRINT_FUZZ_SEEDS(target)                                                        \
    static fr::fuzz::Seeds target##Seeds();                                               \
    static const fr::fuzz::SeedRegistration target##Registration(#target, target##Seeds); \
    static fr::fuzz::Seeds target##Seeds()
