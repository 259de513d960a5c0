#pragma once
// The registry accessor: a root key, at most one open key, and typed reads and writes of
// its values. Every write goes to disk at once (the hive is read again, changed and
// replaced atomically), so several accessors and processes see each other's writes.
// Names and text are UTF-8; callers convert text of the ANSI code page first.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryHiveFile.h"

namespace fr {

class Registry {
public:
    explicit Registry(RootKey root = RootKey::CurrentUser);

    RootKey rootKey() const { return root_; }
    // Closes the open key.
    void setRootKey(RootKey root);
    // The hive file of the root key.
    const std::string& fileName() const { return file_.path(); }

    // Opens a key below the open key, or below the root when none is open or the path
    // starts with '\'. With canCreate a missing key is created (with its parents) and
    // saved at once. False when the key is missing, the path holds an empty name, or the
    // key could not be created; the open key is then closed.
    bool openKey(std::string_view path, bool canCreate);
    void closeKey();
    bool hasCurrentKey() const { return current_.has_value(); }
    // The open key's path from the root ("" for the root itself); empty when none is open.
    std::string currentPath() const { return current_.value_or(std::string()); }
    // Whether the key exists; relative paths as for openKey.
    bool keyExists(std::string_view path) const;

    // Values of the open key; nullopt when no key is open, the value is missing or it has
    // another type. A boolean is an integer, true when not 0. "" names the default value.
    std::optional<std::string> readString(std::string_view name) const;
    std::optional<std::int32_t> readInteger(std::string_view name) const;
    std::optional<bool> readBool(std::string_view name) const;

    // Write into the open key. RegistryError when no key is open or the hive cannot be
    // read or saved; its message names the file, which then keeps its contents.
    void writeString(std::string_view name, std::string_view value);
    void writeInteger(std::string_view name, std::int32_t value);
    void writeBool(std::string_view name, bool value);

private:
    std::optional<std::string> resolved(std::string_view path) const;
    const RegistryValue* value(std::string_view name) const;
    void write(std::string_view name, RegistryValue value);

    RootKey root_;
    RegistryHiveFile file_;
    std::optional<std::string> current_;
    RegistryHive hive_;        // as read when the key was opened, or after the last write
    std::string lastFailure_;  // why the last key creation failed, for the write that follows
};

}  // namespace fr
