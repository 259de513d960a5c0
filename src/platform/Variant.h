#pragma once
// The tagged value of expressions, scripts and script properties. Conversions follow the
// platform's variant rules; one that cannot be made raises VariantConversionError.
// Strings are bytes of the ANSI code page.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace fr {

enum class VariantType { Unassigned, Null, Integer, Int64, Double, Boolean, String, Date, Array };

class Variant {
public:
    Variant() = default;  // Unassigned
    Variant(std::int32_t value) : value_(value) {}
    Variant(std::int64_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(bool value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(std::vector<Variant> items) : value_(std::move(items)) {}
    static Variant null();
    // Days since 1899-12-30, the fraction being the time of day.
    static Variant date(double days);

    VariantType type() const;
    bool isUnassigned() const { return type() == VariantType::Unassigned; }
    bool isNull() const { return type() == VariantType::Null; }
    bool isArray() const { return type() == VariantType::Array; }
    bool isString() const { return type() == VariantType::String; }
    bool isNumeric() const;  // integers and double
    // The platform's name of the type, as its conversion errors show it.
    const char* typeName() const;

    // Numbers round to even; True is -1; a string converts when it is a number (under the
    // format settings, without thousands separators).
    std::int32_t toInt() const;
    std::int64_t toInt64() const;
    double toDouble() const;
    // Numbers are true when not 0; strings "True" and "False" in any case, or numbers.
    bool toBool() const;
    // Doubles as FloatToStr writes them, Booleans "True" and "False", dates under the
    // format settings: the date alone at midnight, the time alone on day 0, else both.
    std::string toString() const;
    // Days since 1899-12-30; a string as StrToDateTime reads it.
    double toDate() const;
    const std::vector<Variant>& items() const;  // raises unless an array

    bool operator==(const Variant& other) const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct DateValue {
        double days;
        bool operator==(const DateValue&) const = default;
    };
    Variant(NullTag tag) : value_(tag) {}
    Variant(DateValue value) : value_(value) {}
    [[noreturn]] void fail(const char* toType) const;

    std::variant<std::monostate, NullTag, std::int32_t, std::int64_t, double, bool, std::string,
                 DateValue, std::vector<Variant>>
        value_;
};

// Text of a value for display: Unassigned and Null give the empty string.
std::string VarToStr(const Variant& value);

}  // namespace fr
