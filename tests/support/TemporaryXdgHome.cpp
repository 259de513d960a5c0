/*
 * Points the two XDG variables into a fresh temporary folder and puts the earlier values back at
 * the end. The old values are saved before anything is changed. Two helpers read and write whole
 * files.
 */
#include "support/TemporaryXdgHome.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fr::test {
namespace {

// Unset and empty stay distinct, so restore can unset a variable that did not exist.
std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

TemporaryXdgHome::TemporaryXdgHome()
    : savedConfig_(variable("XDG_CONFIG_HOME")), savedData_(variable("XDG_DATA_HOME")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "frprint-xdg-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = name.data();
    // The config and data folders themselves are not created here; putFile makes the folders it
    // needs.
    setenv("XDG_CONFIG_HOME", config().c_str(), 1);
    setenv("XDG_DATA_HOME", data().c_str(), 1);
}

TemporaryXdgHome::~TemporaryXdgHome() {
    restore("XDG_CONFIG_HOME", savedConfig_);
    restore("XDG_DATA_HOME", savedData_);
    std::error_code error;
    // A test may have taken away rights on the root, without which its entries could not be
    // removed.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(root_, error);
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void putFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace fr::test
