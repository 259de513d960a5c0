#pragma once
// Byte fixtures written as hex text ("03 00 61 62 63 00") so a test shows what a file holds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fr::test {

std::vector<std::uint8_t> bytes(std::string_view hex);
std::string hex(const std::vector<std::uint8_t>& data);
// The bytes of a text, without terminator.
std::vector<std::uint8_t> ascii(std::string_view text);
std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts);

}  // namespace fr::test
