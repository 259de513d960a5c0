#pragma once
// The per-user file-type association of the desktop, which the shell here reads instead
// of the registry: a shared-mime-info package naming the MIME type and its glob, a desktop
// entry that opens a document with the program, and the program as the type's default in
// mimeapps.list. The MIME and desktop caches are refreshed by their tools when installed,
// and only when the files changed.

#include <string>

namespace fr {

// The desktop's caches that association files written since their last refresh leave stale.
struct DesktopCaches {
    bool mime = false;          // of $XDG_DATA_HOME/mime, by update-mime-database
    bool applications = false;  // of $XDG_DATA_HOME/applications, by update-desktop-database

    bool empty() const { return !mime && !applications; }
    // Runs the tools of the stale caches when they are installed (arguments passed directly,
    // no shell). Raises an Exception naming a tool that failed.
    void refresh() const;
};

class DesktopAssociation {
public:
    static constexpr const char* kDesktopFileId = "frprint.desktop";

    // extension without the dot ("frp"); iconName may be empty (no icon is written).
    // Raises an Exception when a value cannot be written into these files: a program
    // path that is not absolute, text that is not UTF-8 or holds control characters, a
    // malformed MIME type, an extension with glob or path characters.
    DesktopAssociation(std::string executablePath, std::string extension, std::string mimeType,
                       std::string description, std::string iconName);

    // Writes those of the three files whose text differs from what is there, each replaced
    // atomically. Raises an Exception naming the file that failed; the files written before
    // it stay. The caches to refresh: those of a file written now, or of one newer than its
    // cache (a refresh that did not run).
    DesktopCaches write() const;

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
