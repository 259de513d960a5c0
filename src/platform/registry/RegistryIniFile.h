#pragma once
// Settings kept like an ini file in one registry key: a section is a subkey of it, an
// ident a value of that subkey. Reads fall back to the caller's default when the section
// or value is missing or holds another type, so damaged settings read as defaults.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/Registry.h"

namespace fr {

class RegistryIniFile {
public:
    // Opens the key, creating it when missing. A key that cannot be created is no error
    // here: reads then give their defaults and writes raise.
    explicit RegistryIniFile(std::string keyPath, RootKey root = RootKey::CurrentUser);

    const std::string& keyPath() const { return keyPath_; }
    const std::string& fileName() const { return registry_.fileName(); }

    std::string readString(std::string_view section, std::string_view ident,
                           std::string_view fallback);
    std::int32_t readInteger(std::string_view section, std::string_view ident,
                             std::int32_t fallback);
    bool readBool(std::string_view section, std::string_view ident, bool fallback);

    // Create the section when missing; raise RegistryError naming the file.
    void writeString(std::string_view section, std::string_view ident, std::string_view value);
    void writeInteger(std::string_view section, std::string_view ident, std::int32_t value);
    void writeBool(std::string_view section, std::string_view ident, bool value);

private:
    bool openSection(std::string_view section, bool canCreate);

    std::string keyPath_;
    Registry registry_;
};

}  // namespace fr
