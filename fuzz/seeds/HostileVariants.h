#pragma once
// Damaged forms of a well-formed input, derived from where its structure lies: the input cut
// inside a field, or the field set to each value a hostile writer would pick for its role.
// They are few per field and always the same, so a corpus of them stays small.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSeeds.h"

namespace fr::fuzz {

enum class FieldRole {
    Size,    // a length, count or dimension: 0, 1, -1, 0x7FFF, 0xFFFF, 0x7FFFFFFF, past the end
    Offset,  // a position: 0, -1, 0x7FFFFFFF, the end, past the end, back at the field itself
    Code,    // a kind, signature, version or flag word: 0, and every bit flipped
};

struct Field {
    std::string name;
    std::size_t offset = 0;
    int width = 4;  // bytes: 1, 2 or 4
    FieldRole role = FieldRole::Size;
    bool bigEndian = false;
    std::size_t origin = 0;  // where the positions an Offset field holds count from
};

// The field's value in input, and input with the field set to value (cut to its width).
// A field outside input raises std::logic_error: the seed writer's layout is wrong.
std::uint32_t fieldValue(const Bytes& input, const Field& field);
Bytes withField(Bytes input, const Field& field, std::uint32_t value);
// The little-endian 16- and 32-bit values at at, as the seed writers find their way.
inline std::uint32_t u16At(const Bytes& input, std::size_t at) {
    return fieldValue(input, {"", at, 2});
}
inline std::uint32_t u32At(const Bytes& input, std::size_t at) {
    return fieldValue(input, {"", at, 4});
}

// For each field: input cut inside it, and input with each hostile value of its role in it,
// named base.field=value (base.field.cut). Values that leave the input as it is are skipped.
// Both take input as a copy, so it may be a seed of seeds.
void addHostileVariants(Seeds& seeds, const std::string& base, Bytes input,
                        const std::vector<Field>& fields);
// Input cut to each length below its size, named base.cut-LENGTH.
void addCuts(Seeds& seeds, const std::string& base, Bytes input,
             const std::vector<std::size_t>& lengths);

}  // namespace fr::fuzz
