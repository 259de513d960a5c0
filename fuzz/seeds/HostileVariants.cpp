/*
 * Turns one well-formed input into a list of damaged ones, guided by the fields its writer
 * recorded. For each field, addHostileVariants() adds a cut input and then the values
 * hostileValues() picks for the role, masked to the field's width and stored by withField().
 * fieldValue() and withField() share the byte order rule and the bounds check, so what one stores
 * the other reads back.
 */
#include "HostileVariants.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace fr::fuzz {
namespace {

struct Value {
    const char* label;
    std::uint32_t value;
};

// Subtracting only after the offset is known to fit keeps the unsigned sum from wrapping. In 10
// bytes, width 4 at offset 8 fails because only 2 remain.
void checkField(const Bytes& input, const Field& field) {
    if (field.width < 1 || field.width > 4 || field.offset > input.size() ||
        static_cast<std::size_t>(field.width) > input.size() - field.offset) {
        throw std::logic_error("field " + field.name + " lies outside its input");
    }
}

std::vector<Value> hostileValues(const Bytes& input, const Field& field) {
    // Counted from the field's origin: 101 bytes with origin 1 give an end of 100 and a past-end
    // of 101.
    const auto end = static_cast<std::uint32_t>(input.size() - field.origin);
    switch (field.role) {
        case FieldRole::Size:
            return {{"0", 0},
                    {"1", 1},
                    {"-1", 0xFFFFFFFF},
                    {"0x7fff", 0x7FFF},
                    {"0xffff", 0xFFFF},
                    {"0x7fffffff", 0x7FFFFFFF},
                    {"past-end", end + 1}};
        case FieldRole::Offset:
            return {{"0", 0},
                    {"-1", 0xFFFFFFFF},
                    {"0x7fffffff", 0x7FFFFFFF},
                    {"end", end},
                    {"past-end", end + 1},
                    {"back", static_cast<std::uint32_t>(field.offset - field.origin)}};
        case FieldRole::Code:
            // The complement has 32 bits until the caller masks it: a one-byte 0x01 ends up as
            // 0xFE.
            return {{"0", 0}, {"flipped", ~fieldValue(input, field)}};
    }
    return {};
}

std::uint32_t widthMask(int width) {
    // A 32-bit shift of a 32-bit value is undefined, so width 4 is handled apart. Width 2 gives
    // 0xFFFF.
    return width >= 4 ? 0xFFFFFFFF : (std::uint32_t{1} << (8 * width)) - 1;
}

}  // namespace

std::uint32_t fieldValue(const Bytes& input, const Field& field) {
    checkField(input, field);
    std::uint32_t value = 0;
    for (int i = 0; i < field.width; ++i) {
        const int shift = field.bigEndian ? 8 * (field.width - 1 - i) : 8 * i;
        value |= std::uint32_t{input[field.offset + static_cast<std::size_t>(i)]} << shift;
    }
    return value;
}

Bytes withField(Bytes input, const Field& field, std::uint32_t value) {
    checkField(input, field);
    for (int i = 0; i < field.width; ++i) {
        const int shift = field.bigEndian ? 8 * (field.width - 1 - i) : 8 * i;
        input[field.offset + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(value >> shift);
    }
    return input;
}

void addHostileVariants(Seeds& seeds, const std::string& base, Bytes input,
                        const std::vector<Field>& fields) {
    for (const Field& field : fields) {
        const std::string name = base + "." + field.name;
        // Inside a wide field, or just before a byte.
        const std::size_t cut = field.offset + static_cast<std::size_t>(field.width / 2);
        seeds.push_back({name + ".cut",
                         Bytes(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(cut))});
        const std::uint32_t mask = widthMask(field.width);
        // Starting with the present value drops variants that change nothing. Masking also makes
        // values meet: in two bytes, -1, 0xffff and 0x7fffffff all become 0xFFFF, and only the
        // first label, "-1", is kept.
        std::set<std::uint32_t> tried{fieldValue(input, field)};
        for (const Value& hostile : hostileValues(input, field)) {
            const std::uint32_t value = hostile.value & mask;
            if (!tried.insert(value).second) continue;
            seeds.push_back({name + "=" + hostile.label, withField(input, field, value)});
        }
    }
}

void addCuts(Seeds& seeds, const std::string& base, Bytes input,
             const std::vector<std::size_t>& lengths) {
    for (std::size_t length : lengths) {
        // A cut at the full size or beyond would not shorten the input.
        if (length >= input.size()) continue;
        seeds.push_back(
            {base + ".cut-" + std::to_string(length),
             Bytes(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(length))});
    }
}

}  // namespace fr::fuzz
