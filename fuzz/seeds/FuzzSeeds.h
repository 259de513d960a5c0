#pragma once
// Seed inputs for the fuzz targets, made by the project's own writers. Each seeds/*.cpp
// registers the writer of one target: FRPRINT_FUZZ_SEEDS(name) { return {...}; }

#include <cstdint>
#include <vector>

namespace fr::fuzz {

using Seeds = std::vector<std::vector<std::uint8_t>>;
using SeedWriter = Seeds (*)();

struct SeedRegistration {
    SeedRegistration(const char* target, SeedWriter writer);
};

}  // namespace fr::fuzz

#define FRPRINT_FUZZ_SEEDS(target)                                                        \
    static fr::fuzz::Seeds target##Seeds();                                               \
    static const fr::fuzz::SeedRegistration target##Registration(#target, target##Seeds); \
    static fr::fuzz::Seeds target##Seeds()
