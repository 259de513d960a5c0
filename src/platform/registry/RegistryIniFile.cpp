/*
 * Reads and writes settings as values of subkeys through one Registry object. Each read or write
 * first calls openSection, which moves the shared open key, so none depends on the section used
 * before it. Reads open without creating; writes create.
 */
#include "platform/registry/RegistryIniFile.h"

namespace fr {

RegistryIniFile::RegistryIniFile(std::string keyPath, RootKey root)
    : keyPath_(std::move(keyPath)), registry_(root) {
    registry_.openKey("\\" + keyPath_, true);
}

// The leading '\' makes the path count from the root; without it the section would be looked up
// below the key left open by the previous call. An empty section means the key itself.
bool RegistryIniFile::openSection(std::string_view section, bool canCreate) {
    std::string path = "\\" + keyPath_;
    if (!section.empty()) path += "\\" + std::string(section);
    return registry_.openKey(path, canCreate);
}

std::string RegistryIniFile::readString(std::string_view section, std::string_view ident,
                                        std::string_view fallback) {
    if (!openSection(section, false)) return std::string(fallback);
    return registry_.readString(ident).value_or(std::string(fallback));
}

std::int32_t RegistryIniFile::readInteger(std::string_view section, std::string_view ident,
                                          std::int32_t fallback) {
    if (!openSection(section, false)) return fallback;
    return registry_.readInteger(ident).value_or(fallback);
}

bool RegistryIniFile::readBool(std::string_view section, std::string_view ident, bool fallback) {
    if (!openSection(section, false)) return fallback;
    return registry_.readBool(ident).value_or(fallback);
}

void RegistryIniFile::writeString(std::string_view section, std::string_view ident,
                                  std::string_view value) {
    // The result can be ignored: a failed open leaves no key open, and the write below then
    // raises.
    openSection(section, true);
    registry_.writeString(ident, value);
}

void RegistryIniFile::writeInteger(std::string_view section, std::string_view ident,
                                   std::int32_t value) {
    openSection(section, true);
    registry_.writeInteger(ident, value);
}

void RegistryIniFile::writeBool(std::string_view section, std::string_view ident, bool value) {
    openSection(section, true);
    registry_.writeBool(ident, value);
}

}  // namespace fr
