/*
 * Finds a base folder by trying the XDG variable first, then a folder below the home folder, which
 * itself comes from HOME, the user database or, last, the root.
 */
#include "platform/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace fr {
namespace {

std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as the empty string, which callers take as
    // absent.
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string homeFolder() {
    std::string home = absoluteVariable("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        if (entry->pw_dir[0] == '/') return entry->pw_dir;
    }
    return "/";
}

std::string baseFolder(const char* variable, const char* fallbackBelowHome) {
    std::string folder = absoluteVariable(variable);
    if (!folder.empty()) return folder;
    std::string home = homeFolder();
    // Keeps the home folder "/" from giving "//.config".
    if (home.back() != '/') home += '/';
    return home + fallbackBelowHome;
}

}  // namespace

std::string xdgConfigHome() {
    return baseFolder("XDG_CONFIG_HOME", ".config");
}

std::string xdgDataHome() {
    return baseFolder("XDG_DATA_HOME", ".local/share");
}

}  // namespace fr
