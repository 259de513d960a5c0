#include "platform/registry/RegistryHiveFile.h"

#include "platform/FileStream.h"
#include "platform/XdgFolders.h"

namespace fr {

const char* rootKeyName(RootKey root) {
    return root == RootKey::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

RegistryHiveFile::RegistryHiveFile(RootKey root)
    : root_(root), path_(xdgConfigHome() + "/frprint/" + rootKeyName(root) + ".reg") {}

RegistryHive RegistryHiveFile::load() const {
    std::optional<std::string> text = readSmallFile(path_, kMaxFileSize);
    return text ? RegistryHive::parse(*text) : RegistryHive();
}

void RegistryHiveFile::save(const RegistryHive& hive) const {
    writeFileAtomically(path_, hive.text(std::string("frprint registry: ") + rootKeyName(root_)));
}

}  // namespace fr
