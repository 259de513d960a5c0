#pragma once
// The client's file-type registration: the association of an extension with a class key
// under HKEY_CLASSES_ROOT, and, since the desktop here reads no registry, the same
// association for the desktop (MIME type application/x-<ext>, desktop entry, default
// application).

#include <string>

#include "platform/desktop/DesktopAssociation.h"

namespace fr {

class TkvxAccessRegistry {
public:
    // Writes ".<Ext>" -> "<Ext>_KVX_File", the class key's description, its
    // "shell\open\command" ("\"ExePath\" \"%1\"") and, when IconPath is not blank,
    // "DefaultIcon"; then the desktop association. With OnlyIfMissing and an existing
    // ".<Ext>" key nothing is written. Values that are there are overwritten. The first
    // failure raises (RegistryError for a registry write) and ends the registration.
    void RegisterFileType(const std::string& Ext, const std::string& Description,
                          const std::string& ExePath, const std::string& IconPath,
                          bool OnlyIfMissing);

    // The icon the desktop shows for the type when no icon path is given.
    static constexpr const char* kIconName = "frprint";

    // The desktop caches the last registration left stale: refreshing them runs tools, which
    // the caller does once its window is up.
    DesktopCaches StaleCaches;
};

}  // namespace fr
