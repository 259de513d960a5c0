#pragma once
// Files for tests: a fresh folder removed with everything in it at the end, and a scope in
// which a test run by root acts as an ordinary user, so that file permissions apply.

#include <filesystem>
#include <string>
#include <vector>

namespace fr::test {

class TempFolder {
public:
    // Open to every user, so that code run under UnprivilegedUser can reach it.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // The names of the folder's entries, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path folder_;
};

// While it lives, the process's effective user is "nobody" when it was root; otherwise it
// changes nothing. Files keep their owner, so a file root made read-only cannot be written.
class UnprivilegedUser {
public:
    UnprivilegedUser();
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

private:
    bool switched_ = false;
};

}  // namespace fr::test
