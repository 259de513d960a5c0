#include "platform/Variant.h"

#include <cmath>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/Rounding.h"

namespace fr {

Variant Variant::null() {
    return Variant(NullTag{});
}

Variant Variant::date(double days) {
    return Variant(DateValue{days});
}

VariantType Variant::type() const {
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
            if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) fail("Int64");
            return roundHalfEven64(d);
        }
        case VariantType::String: {
            const auto& text = std::get<std::string>(value_);
            std::int32_t small;
            if (TryStrToInt(text, small)) return small;
            double d;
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
        wide = toInt64();
    } catch (const VariantConversionError&) {
        fail("Integer");
    }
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
        case VariantType::Date: {
            // ISO form until the display formats take over dates.
            double days = std::get<DateValue>(value_).days;
            auto whole = static_cast<long long>(std::floor(days));
            double fraction = days - static_cast<double>(whole);
            // Civil date from days since 1899-12-30 (day 25569 is 1970-01-01).
            long long z = whole - 25569 + 719468;
            long long era = (z >= 0 ? z : z - 146096) / 146097;
            long long doe = z - era * 146097;
            long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
            long long y = yoe + era * 400;
            long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
            long long mp = (5 * doy + 2) / 153;
            long long d = doy - (153 * mp + 2) / 5 + 1;
            long long m = mp < 10 ? mp + 3 : mp - 9;
            if (m <= 2) ++y;
            long long seconds = std::llround(fraction * 86400.0);
            char buffer[128];
            if (seconds == 0) {
                std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", y, m, d);
            } else {
                std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", y,
                              m, d, seconds / 3600, seconds / 60 % 60, seconds % 60);
            }
            return buffer;
        }
        default:
            fail("String");
    }
}

double Variant::toDate() const {
    if (type() == VariantType::String) fail("Date");
    if (type() == VariantType::Null || type() == VariantType::Array) fail("Date");
    return toDouble();
}

const std::vector<Variant>& Variant::items() const {
    if (type() != VariantType::Array) fail("Array Variant");
    return std::get<std::vector<Variant>>(value_);
}

bool Variant::operator==(const Variant& other) const {
    return value_ == other.value_;
}

std::string VarToStr(const Variant& value) {
    if (value.isNull()) return {};
    return value.toString();
}

}  // namespace fr
