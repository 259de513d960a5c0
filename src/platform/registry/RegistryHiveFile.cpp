/*
 * Ties a root key to its file path and moves a whole hive between that file and memory. load and
 * save share one size limit.
 */
#include "platform/registry/RegistryHiveFile.h"

#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/XdgFolders.h"

namespace fr {

const char* rootKeyName(RootKey root) {
    return root == RootKey::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

// The path is worked out once, here, so a later change of the configuration folder does not move
// this object's file.
RegistryHiveFile::RegistryHiveFile(RootKey root)
    : root_(root), path_(xdgConfigHome() + "/frprint/" + rootKeyName(root) + ".reg") {}

RegistryHive RegistryHiveFile::load() const {
    std::optional<std::string> text = readSmallFile(path_, kMaxFileSize);
    return text ? RegistryHive::parse(*text) : RegistryHive();
}

void RegistryHiveFile::save(const RegistryHive& hive) const {
    std::string text = hive.text(std::string("frprint registry: ") + rootKeyName(root_));
    // A file that load() would refuse is as good as lost: keep the old one instead.
    if (text.size() > kMaxFileSize) {
        throw FileCreateError(path_, "The registry file would be too large.");
    }
    writeFileAtomically(path_, text);
}

}  // namespace fr
