/*
 * Writes the file type to the registry first and to the desktop second, so a registry write that
 * raises leaves the desktop association and StaleCaches untouched, while keys already written
 * stay.
 */
#include "client/TkvxAccessRegistry.h"

#include "client/Trim.h"
#include "platform/desktop/DesktopAssociation.h"
#include "platform/registry/Registry.h"

namespace fr {
namespace {

void writeDefaultValue(Registry& registry, const std::string& key, const std::string& value) {
    // An open that fails is not checked here: the write that follows raises the error.
    registry.openKey(key, true);
    registry.writeString("", value);
    registry.closeKey();
}

}  // namespace

void TkvxAccessRegistry::RegisterFileType(const std::string& Ext, const std::string& Description,
                                          const std::string& ExePath, const std::string& IconPath,
                                          bool OnlyIfMissing) {
    Registry registry(RootKey::ClassesRoot);
    const std::string extensionKey = "." + Ext;
    // Returns before any write, so StaleCaches also keeps its earlier value.
    if (OnlyIfMissing && registry.openKey(extensionKey, false)) return;
    // For "frp" the key ".frp" points to "frp_KVX_File", which holds the description and the
    // command.
    const std::string className = Ext + "_KVX_File";
    writeDefaultValue(registry, extensionKey, className);
    writeDefaultValue(registry, className, Description);
    // The quotes around %1 keep a path with spaces together as one parameter.
    writeDefaultValue(registry, className + "\\shell\\open\\command", "\"" + ExePath + "\" \"%1\"");
    const bool hasIcon = !Trim(IconPath).empty();
    if (hasIcon) writeDefaultValue(registry, className + "\\DefaultIcon", IconPath);

    StaleCaches = DesktopAssociation(ExePath, Ext, "application/x-" + Ext, Description,
                                     hasIcon ? Trim(IconPath) : std::string(kIconName))
                      .write();
}

}  // namespace fr
