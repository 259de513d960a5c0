#pragma once
// The per-user file-type association of the desktop, which the shell here reads instead
// of the registry: a shared-mime-info package naming the MIME type and its glob, a desktop
// entry that opens a document with the program, and the program as the type's default in
// mimeapps.list. The MIME and desktop caches are refreshed by their tools when installed.

#include <string>

namespace fr {

class DesktopAssociation {
public:
    static constexpr const char* kDesktopFileId = "frprint.desktop";

    // extension without the dot ("frp"); iconName may be empty (no icon is written).
    // Raises an Exception when a value cannot be written into these files: a program
    // path that is not absolute, text that is not UTF-8 or holds control characters, a
    // malformed MIME type, an extension with glob or path characters.
    DesktopAssociation(std::string executablePath, std::string extension, std::string mimeType,
                       std::string description, std::string iconName);

    // Writes the three files, each replaced atomically, then runs update-mime-database and
    // update-desktop-database when they are installed. Raises an Exception naming the file
    // or tool that failed; the files written before it stay.
    void write() const;

    std::string mimePackageText() const;
    std::string desktopEntryText() const;

    // $XDG_DATA_HOME/mime/packages/frprint.xml
    static std::string mimePackagePath();
    // $XDG_DATA_HOME/applications/frprint.desktop
    static std::string desktopEntryPath();
    // $XDG_CONFIG_HOME/mimeapps.list
    static std::string mimeAppsListPath();

private:
    std::string executablePath_;
    std::string extension_;
    std::string mimeType_;
    std::string description_;
    std::string iconName_;
};

}  // namespace fr
