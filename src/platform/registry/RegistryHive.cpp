/*
 * Turns registry text into a map of keys and back, and answers lookups in that map. parse cuts the
 * text into lines, keyLinePath and valueLine decode them, and keyAt and Key::setValue store the
 * results; text walks the same map and escapes names and strings again. The maps are indexed by
 * folded text while the entries hold the spelling, so output is ordered by folded path and name,
 * not by creation. Lookups and changes expect normalized paths, since they neither strip nor check
 * separators themselves.
 */
#include "platform/registry/RegistryHive.h"

#include <charconv>
#include <limits>

#include "platform/Utf8.h"

namespace fr {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Copies a multi-byte character whole. A byte with length 0 takes the escape branch, which
// advances by one, so the loop always moves on. For example, 50% becomes 50%25.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = utf8CharLength(text, i);
        bool plain = length > 1 ||
                     (length == 1 && byte >= 0x20 && byte != 0x7F && byte != '%' && byte != '"');
        if (plain) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            ++i;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') return std::nullopt;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // The '%' and both digits must lie within text: for a trailing %4 the difference is 2, and
        // decoding fails before text[i + 2] is read.
        if (text.size() - i < 3) return std::nullopt;
        int high = hexDigit(text[i + 1]);
        int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The key path of a "[...]" line: its names are escaped one by one.
std::optional<std::string> keyLinePath(std::string_view inner) {
    // [] is the root; without this return its empty name would be rejected below.
    if (inner.empty()) return std::string();
    std::string path;
    while (true) {
        std::size_t end = inner.find('\\');
        auto name = unescaped(inner.substr(0, end));
        // The separator test runs after decoding because %5C yields a '\', which would silently
        // split one name into two levels.
        if (!name || name->empty() || name->find('\\') != std::string::npos) return std::nullopt;
        if (!path.empty()) path += '\\';
        path += *name;
        if (end == std::string_view::npos) return path;
        inner.remove_prefix(end + 1);
    }
}

std::string keyLine(std::string_view path) {
    std::string line = "[";
    while (!path.empty()) {
        std::size_t end = path.find('\\');
        line += escaped(path.substr(0, end));
        if (end == std::string_view::npos) break;
        line += '\\';
        path.remove_prefix(end + 1);
    }
    return line + "]";
}

// A quoted text at the start of rest: the unescaped text, rest moved past the closing quote.
std::optional<std::string> quoted(std::string_view& rest) {
    if (rest.empty() || rest[0] != '"') return std::nullopt;
    // The first quote found is the closing one, because escaped() writes a quote inside the text
    // as %22.
    std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    auto text = unescaped(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    return text;
}

std::optional<std::int32_t> integer(std::string_view text) {
    std::int32_t value = 0;
    if (text.empty() || text[0] == '+') return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: 2147483648 sets error, while 12x parses as 12 and is caught only
    // because end stops before the x.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct ValueLine {
    std::string name;
    RegistryValue value;
};

std::optional<ValueLine> valueLine(std::string_view line) {
    ValueLine result;
    // For '@' the name stays empty, which is how the default value is stored.
    if (line.starts_with("@")) {
        line.remove_prefix(1);
    } else {
        auto name = quoted(line);
        if (!name) return std::nullopt;
        result.name = std::move(*name);
    }
    if (!line.starts_with("=")) return std::nullopt;
    line.remove_prefix(1);
    if (line.starts_with("int:")) {
        auto number = integer(line.substr(4));
        if (!number) return std::nullopt;
        result.value = *number;
        return result;
    }
    auto text = quoted(line);
    if (!text || !line.empty()) return std::nullopt;
    result.value = std::move(*text);
    return result;
}

}  // namespace

std::optional<std::string> RegistryHive::normalizedPath(std::string_view path) {
    while (path.starts_with('\\'))
        path.remove_prefix(1);
    while (path.ends_with('\\'))
        path.remove_suffix(1);
    if (path.find("\\\\") != std::string_view::npos) return std::nullopt;
    return std::string(path);
}

std::string RegistryHive::folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Bytes outside A to Z pass unchanged, so multi-byte characters stay intact, and names
        // differing only in the case of a non-ASCII letter are different names.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

RegistryHive RegistryHive::parse(std::string_view text) {
    RegistryHive hive;
    // Points into hive.keys_. Adding entries to a std::map does not move existing ones, so the
    // pointer stays valid while further keys are created.
    Key* current = nullptr;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            std::optional<std::string> path;
            if (line.size() >= 2 && line.back() == ']') {
                path = keyLinePath(line.substr(1, line.size() - 2));
            }
            // An unreadable key line clears current; otherwise the values after it would land in
            // the key before it.
            current = path ? &hive.keyAt(*path) : nullptr;
            continue;
        }
        if (current == nullptr) continue;
        // When a name is repeated under a key, the later line's value wins.
        if (auto item = valueLine(line)) current->setValue(item->name, std::move(item->value));
    }
    return hive;
}

std::string RegistryHive::text(std::string_view heading) const {
    // Escaping the heading keeps a line break in it from ending the comment early.
    std::string out = "; " + escaped(heading) + "\n";
    for (const auto& [foldedPath, key] : keys_) {
        // An empty root needs no line because each hive starts with one. Other empty keys are
        // written, or they would be gone after the next parse.
        if (foldedPath.empty() && key.values.empty()) continue;
        out += keyLine(key.path);
        out += '\n';
        for (const auto& [foldedName, item] : key.values) {
            out += item.name.empty() ? "@" : "\"" + escaped(item.name) + "\"";
            if (const auto* number = std::get_if<std::int32_t>(&item.value)) {
                out += "=int:" + std::to_string(*number) + "\n";
            } else {
                out += "=\"" + escaped(std::get<std::string>(item.value)) + "\"\n";
            }
        }
    }
    return out;
}

bool RegistryHive::hasKey(std::string_view path) const {
    return keys_.contains(folded(path));
}

void RegistryHive::createKey(std::string_view path) {
    keyAt(path);
}

// Walks down from the root one name at a time and creates each missing level, so a key never
// exists without its parents. Software\Form visits software, then software\form; an empty path
// returns the root.
RegistryHive::Key& RegistryHive::keyAt(std::string_view path) {
    Key* key = &keys_.at("");
    std::string foldedPath;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = std::min(path.find('\\', start), path.size());
        std::string_view name = path.substr(start, end - start);
        // Copied before key moves on to the child, whose path is built from the parent's stored
        // spelling.
        std::string parentPath = key->path;
        if (!foldedPath.empty()) foldedPath += '\\';
        foldedPath += folded(name);
        key = &keys_[foldedPath];
        // An empty path marks a key that operator[] has just inserted; an existing one keeps its
        // spelling. With Software stored, asking for SOFTWARE\Form creates Software\Form.
        if (key->path.empty()) {
            key->path =
                parentPath.empty() ? std::string(name) : parentPath + "\\" + std::string(name);
        }
        start = end + 1;
    }
    return *key;
}

// The result points into the hive, so it must not outlive it, and a later setValue of the same
// name changes what it points to.
const RegistryValue* RegistryHive::value(std::string_view path, std::string_view name) const {
    auto key = keys_.find(folded(path));
    if (key == keys_.end()) return nullptr;
    auto item = key->second.values.find(folded(name));
    return item == key->second.values.end() ? nullptr : &item->second.value;
}

void RegistryHive::setValue(std::string_view path, std::string_view name, RegistryValue value) {
    keyAt(path).setValue(name, std::move(value));
}

void RegistryHive::Key::setValue(std::string_view name, RegistryValue value) {
    NamedValue& item = values[folded(name)];
    if (item.name.empty()) item.name = name;  // a replaced value keeps its spelling
    item.value = std::move(value);
}

}  // namespace fr
