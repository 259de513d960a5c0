/*
 * Makes a temporary folder that cleans up after itself, and switches a root process to an ordinary
 * effective user for a scope. The two fit together because the folder is opened to all users.
 */
#include "support/TempFolder.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace fr::test {
namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frprint-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder");
    folder_ = pattern;
    // mkdtemp gives access to the owner alone, which would shut out the switched user.
    std::filesystem::permissions(folder_, std::filesystem::perms::all);
}

TempFolder::~TempFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
        // A test may have closed a subfolder; its rights must return before the iterator descends
        // into it.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(folder_, error);
}

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

UnprivilegedUser::UnprivilegedUser() {
    if (::geteuid() != 0) return;
    if (::seteuid(kNobody) != 0) throw std::runtime_error("cannot act as an ordinary user");
    switched_ = true;
}

UnprivilegedUser::~UnprivilegedUser() {
    if (switched_ && ::seteuid(0) != 0) std::abort();
}

}  // namespace fr::test
