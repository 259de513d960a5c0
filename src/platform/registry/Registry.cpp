/*
 * Gives access to typed values under one open key of a registry kept in a file per root. openKey
 * loads the file into hive_ and sets current_; reads are answered from that copy, while each write
 * goes through a fresh load and a save. Opening reports failure by its result and keeps the reason
 * in lastFailure_, which a later write raises as a RegistryError.
 */
#include "platform/registry/Registry.h"

#include "platform/Exception.h"
#include "platform/registry/RegistryError.h"

namespace fr {

Registry::Registry(RootKey root) : root_(root), file_(root) {}

// The open key is closed first, because its path was resolved under the old root.
void Registry::setRootKey(RootKey root) {
    closeKey();
    root_ = root;
    file_ = RegistryHiveFile(root);
}

// With "Software\App" open, "Forms" becomes "Software\App\Forms", while a leading backslash makes
// the path start from the root.
std::optional<std::string> Registry::resolved(std::string_view path) const {
    std::string full(path);
    if (!path.starts_with('\\') && current_ && !current_->empty()) {
        full = *current_ + "\\" + full;
    }
    return RegistryHive::normalizedPath(full);
}

bool Registry::openKey(std::string_view path, bool canCreate) {
    // Resolved before closeKey, since a relative path needs the key still open. A failed call
    // therefore leaves no key open, not the previous one.
    std::optional<std::string> target = resolved(path);
    closeKey();
    if (!target) {
        lastFailure_ = "the key name \"" + std::string(path) + "\" is not valid";
        return false;
    }
    try {
        hive_ = file_.load();
        if (!hive_.hasKey(*target)) {
            if (!canCreate) {
                lastFailure_ = "the registry key \"" + *target + "\" does not exist in \"" +
                               file_.path() + "\"";
                return false;
            }
            // A created key is saved at once, so it exists in the file even if no value is ever
            // written.
            hive_.createKey(*target);
            file_.save(hive_);
        }
    } catch (const Exception& failure) {
        lastFailure_ = failure.message();
        hive_ = RegistryHive();
        return false;
    }
    current_ = std::move(target);
    lastFailure_.clear();
    return true;
}

void Registry::closeKey() {
    current_.reset();
}

// Looks in the file and not in hive_, and leaves the open key as it is. A file that cannot be
// loaded counts as not having the key.
bool Registry::keyExists(std::string_view path) const {
    std::optional<std::string> target = resolved(path);
    if (!target) return false;
    try {
        return file_.load().hasKey(*target);
    } catch (const Exception&) {
        return false;
    }
}

const RegistryValue* Registry::value(std::string_view name) const {
    return current_ ? hive_.value(*current_, name) : nullptr;
}

// A value of another type reads as absent; nothing is converted.
std::optional<std::string> Registry::readString(std::string_view name) const {
    const auto* found = value(name);
    const auto* text = found ? std::get_if<std::string>(found) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<std::int32_t> Registry::readInteger(std::string_view name) const {
    const auto* found = value(name);
    const auto* number = found ? std::get_if<std::int32_t>(found) : nullptr;
    return number ? std::optional(*number) : std::nullopt;
}

std::optional<bool> Registry::readBool(std::string_view name) const {
    std::optional<std::int32_t> number = readInteger(name);
    return number ? std::optional(*number != 0) : std::nullopt;
}

void Registry::writeString(std::string_view name, std::string_view value) {
    write(name, std::string(value));
}

void Registry::writeInteger(std::string_view name, std::int32_t value) {
    write(name, value);
}

// Stored as the integer 1 or 0; readBool takes any non-zero integer as true.
void Registry::writeBool(std::string_view name, bool value) {
    write(name, std::int32_t{value ? 1 : 0});
}

void Registry::write(std::string_view name, RegistryValue value) {
    if (!current_) {
        throw RegistryError(name, lastFailure_.empty() ? "no registry key is open" : lastFailure_);
    }
    try {
        // Loading again keeps values saved to the file since the key was opened; saving hive_
        // instead would overwrite them.
        RegistryHive fresh = file_.load();
        fresh.setValue(*current_, name, std::move(value));
        file_.save(fresh);
        // Replaced only after the save succeeds, so reads never show a value that failed to reach
        // the file.
        hive_ = std::move(fresh);
    } catch (const Exception& failure) {
        throw RegistryError(name, failure.message());
    }
}

}  // namespace fr
