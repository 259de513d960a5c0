#pragma once
// Finding one's way in a template this system wrote, to damage it where a test means to.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace fr::test {

// Where the entry of the object named name starts (not an add-in object, whose class name
// comes first): its type code, page index and end position stand before its name.
inline std::size_t TemplateEntryOf(const std::vector<std::uint8_t>& stream,
                                   const std::string& name) {
    std::vector<std::uint8_t> pattern{static_cast<std::uint8_t>(name.size()), 0};
    pattern.insert(pattern.end(), name.begin(), name.end());
    const auto found = std::search(stream.begin(), stream.end(), pattern.begin(), pattern.end());
    if (found == stream.end()) throw std::logic_error("no entry of " + name);
    return static_cast<std::size_t>(found - stream.begin()) - 6;
}

}  // namespace fr::test
