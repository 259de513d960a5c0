#include "platform/registry/RegistryHiveFile.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/XdgFolders.h"

namespace fr {

const char* rootKeyName(RootKey root) {
    return root == RootKey::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER";
}

RegistryHiveFile::RegistryHiveFile(RootKey root)
    : root_(root), path_(xdgConfigHome() + "/frprint/" + rootKeyName(root) + ".reg") {}

RegistryHive RegistryHiveFile::load() const {
    std::error_code error;
    auto status = std::filesystem::symlink_status(path_, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    FileStream file(path_, FileStream::Mode::Read);
    std::int64_t size = file.size();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileSize) {
        throw FileOpenError(path_, "The file is too large for a registry file.");
    }
    std::string text;
    try {
        text = file.readBytes(static_cast<std::size_t>(size));
    } catch (const StreamReadError& failure) {  // the file shrank while being read
        throw FileOpenError(path_, failure.message());
    }
    return RegistryHive::parse(text);
}

void RegistryHiveFile::save(const RegistryHive& hive) const {
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileCreateError(path_, error.message());
    SaveFileStream file(path_);
    try {
        file.writeBytes(hive.text(std::string("frprint registry: ") + rootKeyName(root_)));
        file.commit();
    } catch (const StreamWriteError& failure) {
        throw FileCreateError(path_, failure.message());
    }
}

}  // namespace fr
