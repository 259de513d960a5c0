#pragma once
// String lookup by id. The texts are the compiled-in string table (resources/StringTable.txt);
// the locale object that holds them is made at the first lookup and freed with the start-up
// objects.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace fr {

class TfrLocale {
public:
    TfrLocale();

    // Set when the library runs inside its development environment, whose own resource
    // loader then serves the texts. There is none here, so it stays clear.
    bool DevelopmentEnvironment = false;

    // The text of id in the ANSI code page; empty when the table has none.
    std::string text(std::int32_t id) const;

private:
    std::unordered_map<std::int32_t, std::string> texts_;
};

inline std::unique_ptr<TfrLocale> LocaleObject;

// The text of a string-table id; empty when the table has none.
std::string ResourceString(std::int32_t id);

}  // namespace fr
