#pragma once
// Where a hive lives on disk: one file per root key under $XDG_CONFIG_HOME/frprint/,
// read whole and replaced whole (atomically) on every change.

#include <string>

#include "platform/registry/RegistryHive.h"

namespace fr {

enum class RootKey { ClassesRoot, CurrentUser };

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER".
const char* rootKeyName(RootKey root);

class RegistryHiveFile {
public:
    // A larger file is taken for damage rather than read.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    // The file of root in the current configuration folder.
    explicit RegistryHiveFile(RootKey root);

    const std::string& path() const { return path_; }
    // A missing file is an empty hive and unreadable lines are skipped; a file that is there
    // but cannot be read (or is over kMaxFileSize) raises an Exception naming it.
    RegistryHive load() const;
    // Creates the folder when missing and replaces the file only once the new one is
    // complete; raises an Exception naming the file, which then keeps its old contents.
    // A hive whose text would exceed kMaxFileSize is refused.
    void save(const RegistryHive& hive) const;

private:
    RootKey root_;
    std::string path_;
};

}  // namespace fr
