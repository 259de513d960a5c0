#pragma once
// Fresh, empty XDG configuration and data folders for one test: XDG_CONFIG_HOME and
// XDG_DATA_HOME point into a new temporary folder until the object ends.

#include <filesystem>
#include <optional>
#include <string>

namespace fr::test {

class TemporaryXdgHome {
public:
    TemporaryXdgHome();
    ~TemporaryXdgHome();
    TemporaryXdgHome(const TemporaryXdgHome&) = delete;
    TemporaryXdgHome& operator=(const TemporaryXdgHome&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path config() const { return root_ / "config"; }
    std::filesystem::path data() const { return root_ / "data"; }

private:
    std::filesystem::path root_;
    std::optional<std::string> savedConfig_;
    std::optional<std::string> savedData_;
};

// The whole file as bytes; empty when it cannot be read.
std::string fileText(const std::filesystem::path& path);
// Writes text to path, creating its folder.
void putFile(const std::filesystem::path& path, const std::string& text);

}  // namespace fr::test
