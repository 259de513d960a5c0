#include "platform/Variant.h"

#include <cmath>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/rtl/DateTimeEncoding.h"
#include "platform/rtl/FloatToStrF.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrToDateTime.h"
#include "platform/rtl/StrToNumber.h"

namespace fr {
namespace {

// A date as the platform's variants write it: the date alone at midnight, the time alone
// on 30 December 1899 (day 0), else both.
std::string dateText(double days) {
    const DecodedDateTime parts = DecodeDateTime(days);
    const bool midnight =
        parts.hour == 0 && parts.minute == 0 && parts.second == 0 && parts.millisecond == 0;
    // Day 0 is tested before midnight, so the value 0.0, which is both, is written as a time and
    // not as 30 December 1899.
    if (parts.dayNumber == 0) return TimeToStr(days);
    if (midnight) return DateToStr(days);
    return DateToStr(days) + ' ' + TimeToStr(days);
}

}  // namespace

Variant Variant::null() {
    return Variant(NullTag{});
}

Variant Variant::date(double days) {
    return Variant(DateValue{days});
}

VariantType Variant::type() const {
    // The enumerators must stay in the order of the alternatives of value_: std::monostate is
    // index 0 and Unassigned, the vector is index 8 and Array. A type added to one list needs the
    // same place in the other.
    return static_cast<VariantType>(value_.index());
}

bool Variant::isNumeric() const {
    auto t = type();
    return t == VariantType::Integer || t == VariantType::Int64 || t == VariantType::Double;
}

const char* Variant::typeName() const {
    switch (type()) {
        case VariantType::Unassigned:
            return "Empty";
        case VariantType::Null:
            return "Null";
        case VariantType::Integer:
            return "Integer";
        case VariantType::Int64:
            return "Int64";
        case VariantType::Double:
            return "Double";
        case VariantType::Boolean:
            return "Boolean";
        case VariantType::String:
            return "String";
        case VariantType::Date:
            return "Date";
        case VariantType::Array:
            return "Array Variant";
    }
    return "Unknown";
}

void Variant::fail(const char* toType) const {
    throw VariantConversionError(typeName(), toType);
}

std::int64_t Variant::toInt64() const {
    switch (type()) {
        case VariantType::Unassigned:
            return 0;
        case VariantType::Integer:
            return std::get<std::int32_t>(value_);
        case VariantType::Int64:
            return std::get<std::int64_t>(value_);
        case VariantType::Boolean:
            return std::get<bool>(value_) ? -1 : 0;
        case VariantType::Double:
        case VariantType::Date: {
            double d = toDouble();
            // The bound lies just below 2^63 (about 9.223e18), so the rounded value fits 64 bits;
            // NaN and the infinities are refused by isfinite.
            if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) fail("Int64");
            return roundHalfEven64(d);
        }
        case VariantType::String: {
            const auto& text = std::get<std::string>(value_);
            std::int32_t small;
            if (TryStrToInt(text, small)) return small;
            double d;
            // Text that is no 32-bit integer is read as a double and rounded, so "2.5" gives 2.
            // NaN fails the comparison and ends in fail.
            if (TryStrToFloat(text, d) && std::fabs(d) < 9.2e18) return roundHalfEven64(d);
            fail("Int64");
        }
        default:
            fail("Int64");
    }
}

std::int32_t Variant::toInt() const {
    if (type() == VariantType::Null || type() == VariantType::Array) fail("Integer");
    std::int64_t wide;
    try {
        // The error of toInt64 names Int64 as the target; it is caught and raised again so that
        // the message names Integer.
        wide = toInt64();
    } catch (const VariantConversionError&) {
        fail("Integer");
    }
    // 2147483648 is refused here; the cast alone would not keep its value.
    if (wide < INT32_MIN || wide > INT32_MAX) fail("Integer");
    return static_cast<std::int32_t>(wide);
}

double Variant::toDouble() const {
    switch (type()) {
        case VariantType::Unassigned:
            return 0;
        case VariantType::Integer:
            return std::get<std::int32_t>(value_);
        case VariantType::Int64:
            return static_cast<double>(std::get<std::int64_t>(value_));
        case VariantType::Double:
            return std::get<double>(value_);
        case VariantType::Date:
            return std::get<DateValue>(value_).days;
        case VariantType::Boolean:
            return std::get<bool>(value_) ? -1 : 0;
        case VariantType::String: {
            double d;
            if (TryStrToFloat(std::get<std::string>(value_), d)) return d;
            fail("Double");
        }
        default:
            fail("Double");
    }
}

bool Variant::toBool() const {
    switch (type()) {
        case VariantType::Unassigned:
            return false;
        case VariantType::Boolean:
            return std::get<bool>(value_);
        case VariantType::String: {
            const auto& text = std::get<std::string>(value_);
            const CodePage& codePage = CodePage::ansi();
            // The two words are tried before the number, so "False" gives false, "0" gives false
            // and "-1" gives true.
            if (codePage.sameText(text, "True")) return true;
            if (codePage.sameText(text, "False")) return false;
            double d;
            if (TryStrToFloat(text, d)) return d != 0;
            fail("Boolean");
        }
        case VariantType::Null:
        case VariantType::Array:
            fail("Boolean");
        default:
            return toDouble() != 0;
    }
}

std::string Variant::toString() const {
    switch (type()) {
        case VariantType::Unassigned:
            return {};
        case VariantType::Integer:
            return std::to_string(std::get<std::int32_t>(value_));
        case VariantType::Int64:
            return std::to_string(std::get<std::int64_t>(value_));
        case VariantType::Double:
            return FloatToStr(std::get<double>(value_));
        case VariantType::Boolean:
            return std::get<bool>(value_) ? "True" : "False";
        case VariantType::String:
            return std::get<std::string>(value_);
        case VariantType::Date:
            try {
                return dateText(std::get<DateValue>(value_).days);
            } catch (const ConvertError&) {
                fail("String");  // a day outside the calendar
            }
        default:
            fail("String");
    }
}

double Variant::toDate() const {
    if (type() == VariantType::String) {
        double date;
        if (TryStrToDateTime(std::get<std::string>(value_), date)) return date;
        fail("Date");
    }
    if (type() == VariantType::Null || type() == VariantType::Array) fail("Date");
    return toDouble();
}

// The reference points into this value and ends with it or with the next assignment to it.
const std::vector<Variant>& Variant::items() const {
    if (type() != VariantType::Array) fail("Array Variant");
    return std::get<std::vector<Variant>>(value_);
}

bool Variant::operator==(const Variant& other) const {
    // Equal means the same type and the same content: Integer 1 differs from Double 1.0, while
    // Null equals Null.
    return value_ == other.value_;
}

std::string VarToStr(const Variant& value) {
    // Null is caught first because toString raises on it; an array still raises.
    if (value.isNull()) return {};
    return value.toString();
}

}  // namespace fr
