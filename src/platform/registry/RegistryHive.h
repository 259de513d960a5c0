#pragma once
// One registry hive in memory: a tree of keys, each with named values, and the text form
// it is kept in on disk. Key and value names compare without regard to ASCII case and
// keep the spelling they were created with, as the Windows registry does. Text is UTF-8.
//
// The text form, one item a line:
//   ; comment
//   [Software\ReportLib\Form]     a key, its names joined by '\'; [] is the root
//   @="text"                      the key's default value
//   "Width"=int:-12               a 32-bit integer value
// Inside names and strings a control byte, DEL, '%', '"' and any byte that is not part of
// well-formed UTF-8 are written as %HH, so every name and value reads back as it was.
// The reader skips lines it cannot read (and the values under an unreadable key line)
// and keeps the rest.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fr {

using RegistryValue = std::variant<std::string, std::int32_t>;

class RegistryHive {
public:
    // The path without leading and trailing '\'; nullopt when a name inside is empty.
    // "" is the root, which always exists.
    static std::optional<std::string> normalizedPath(std::string_view path);

    static RegistryHive parse(std::string_view text);
    // The text form, opened by a comment line holding heading.
    std::string text(std::string_view heading) const;

    // Paths below are normalized ones (normalizedPath).
    bool hasKey(std::string_view path) const;
    // Creates the key and every missing parent.
    void createKey(std::string_view path);
    // nullptr when the key or the value is missing. "" names the default value.
    const RegistryValue* value(std::string_view path, std::string_view name) const;
    // Creates the key when missing; replaces a value of the same name.
    void setValue(std::string_view path, std::string_view name, RegistryValue value);

    bool operator==(const RegistryHive& other) const = default;

private:
    struct NamedValue {
        std::string name;
        RegistryValue value;
        bool operator==(const NamedValue& other) const = default;
    };
    struct Key {
        std::string path;                          // as spelled
        std::map<std::string, NamedValue> values;  // by folded name
        void setValue(std::string_view name, RegistryValue value);
        bool operator==(const Key& other) const = default;
    };

    static std::string folded(std::string_view name);
    Key& keyAt(std::string_view path);

    std::map<std::string, Key> keys_{{"", Key{}}};  // by folded path; "" is the root
};

}  // namespace fr
