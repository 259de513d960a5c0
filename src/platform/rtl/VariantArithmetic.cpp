/*
 * Computes and compares variants by first settling the special kinds and then choosing one number
 * type for both operands. The binary operators refuse arrays first, then settle Null, and those
 * that need it replace a lone Unassigned operand by a value suited to the other one. What remains
 * is handled as strings, Booleans, dates, 64-bit whole numbers or doubles, and the order of these
 * tests decides which rule wins. Whole results pass through VarFromInt64 to get their width,
 * double results of binary operators through the overflow check. No state is kept between calls.
 */
#include "platform/rtl/VariantArithmetic.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Exception.h"
#include "platform/rtl/ArithmeticError.h"

namespace fr {
namespace {

enum class Op { Add, Subtract, Multiply };

bool isWhole(VariantType type) {
    return type == VariantType::Integer || type == VariantType::Int64 ||
           type == VariantType::Boolean;
}

// A double result; a finite computation that leaves the range of doubles overflows.
double checked(double result) {
    if (std::isinf(result)) throw ArithmeticError::overflow();
    return result;
}

// Called before the Null tests, so an array beside Null raises instead of giving Null.
void refuseArrays(const Variant& a, const Variant& b) {
    if (a.isArray() || b.isArray()) throw VariantConversionError("Array Variant", "Double");
}

// What an Unassigned operand stands for beside other.
enum class Role { Arithmetic, Joining, Logical, Comparing };

// The role matters for strings and Booleans: Unassigned + "5" joins an empty string and gives "5",
// while Unassigned - "5" computes 0 - 5. Beside a Boolean it is False in logic and comparisons but
// 0 in arithmetic.
Variant standIn(const Variant& other, Role role) {
    if (other.isString() && (role == Role::Joining || role == Role::Comparing))
        return std::string();
    if (other.type() == VariantType::Boolean && (role == Role::Logical || role == Role::Comparing))
        return false;
    return std::int32_t{0};
}

// The operands with an Unassigned one replaced; both Unassigned stay so.
class Operands {
public:
    // Holds pointers to the caller's variants, which must outlive this object. A replaced operand
    // points into storage_ of this very object, so it must not be copied: the copy would still
    // point into the first one. One storage is enough because at most one side is replaced.
    Operands(const Variant& a, const Variant& b, Role role) : a_(&a), b_(&b) {
        if (a.isUnassigned() && !b.isUnassigned()) {
            storage_ = standIn(b, role);
            a_ = &storage_;
        } else if (b.isUnassigned() && !a.isUnassigned()) {
            storage_ = standIn(a, role);
            b_ = &storage_;
        }
    }
    const Variant& a() const { return *a_; }
    const Variant& b() const { return *b_; }

private:
    Variant storage_;
    const Variant* a_;
    const Variant* b_;
};

// A number for date arithmetic: a string beside a date is a date.
double asDays(const Variant& value) {
    return value.isString() ? value.toDate() : value.toDouble();
}

bool besideDate(const Variant& a, const Variant& b) {
    return a.type() == VariantType::Date || b.type() == VariantType::Date;
}

Variant arithmetic(Op op, const Variant& left, const Variant& right) {
    refuseArrays(left, right);
    if (left.isNull() || right.isNull()) return Variant::null();
    // Must precede Operands, which leaves two Unassigned values as they are; without this they
    // would go on to the numeric code.
    if (left.isUnassigned() && right.isUnassigned()) return {};
    Operands operands(left, right, op == Op::Add ? Role::Joining : Role::Arithmetic);
    const Variant& a = operands.a();
    const Variant& b = operands.b();
    if (op == Op::Add && a.isString() && b.isString()) return a.toString() + b.toString();
    // Comes after joining and before whole numbers, so that one date makes the whole computation
    // one in days. Only date - date and products give a plain double; number - date is still a
    // date.
    if (besideDate(a, b)) {
        double x = asDays(a);
        double y = asDays(b);
        switch (op) {
            case Op::Add:
                return Variant::date(checked(x + y));
            case Op::Subtract:
                if (a.type() == VariantType::Date && b.type() == VariantType::Date)
                    return checked(x - y);
                return Variant::date(checked(x - y));
            case Op::Multiply:
                return checked(x * y);
        }
    }
    // Computed in 64 bits, whatever the width of the operands: 2147483647 + 1 gives 2147483648 as
    // a 64-bit value. When even 64 bits overflow, the result is dropped and the code below repeats
    // the computation in doubles, which loses low digits but raises nothing.
    if (isWhole(a.type()) && isWhole(b.type())) {
        std::int64_t x = a.toInt64();
        std::int64_t y = b.toInt64();
        std::int64_t result;
        bool overflow = op == Op::Add        ? __builtin_add_overflow(x, y, &result)
                        : op == Op::Subtract ? __builtin_sub_overflow(x, y, &result)
                                             : __builtin_mul_overflow(x, y, &result);
        if (!overflow) return VarFromInt64(result);
    }
    double x = a.toDouble();
    double y = b.toDouble();
    switch (op) {
        case Op::Add:
            return checked(x + y);
        case Op::Subtract:
            return checked(x - y);
        case Op::Multiply:
            break;
    }
    return checked(x * y);
}

enum class Integral { Divide, Modulo };

Variant integral(Integral op, const Variant& left, const Variant& right) {
    refuseArrays(left, right);
    if (left.isNull() || right.isNull()) return Variant::null();
    std::int64_t x = left.toInt64();  // Unassigned is 0
    std::int64_t y = right.toInt64();
    // Tested after rounding, so a divisor of 0.4 is a zero here too. Two Unassigned operands also
    // end here, as 0 div 0.
    if (y == 0) throw ArithmeticError::divisionByZero();
    // The one quotient that does not fit in 64 bits, undefined for / and % alike in C++. The
    // remainder is 0 and the quotient is given as the double 9223372036854775808.
    if (x == std::numeric_limits<std::int64_t>::min() && y == -1) {
        if (op == Integral::Modulo) return std::int32_t{0};
        return -static_cast<double>(x);
    }
    // Both operators truncate toward zero: -7 div 2 is -3 and -7 mod 2 is -1.
    return VarFromInt64(op == Integral::Divide ? x / y : x % y);
}

Variant logical(bool isAnd, const Variant& left, const Variant& right) {
    refuseArrays(left, right);
    if (left.isNull() && right.isNull()) return Variant::null();
    if (left.isNull() || right.isNull()) {
        // Null is unknown: the other operand decides only when it is False (and) or True (or).
        Variant other = left.isNull() ? right : left;
        if (other.isUnassigned()) other = std::int32_t{0};
        // The operand itself is returned, not a Boolean made from it: Null or 5 gives 5, Null and
        // 0 gives 0, while Null and 5 stays Null.
        return other.toBool() != isAnd ? other : Variant::null();
    }
    if (left.isUnassigned() && right.isUnassigned()) return {};
    Operands operands(left, right, Role::Logical);
    const Variant& a = operands.a();
    const Variant& b = operands.b();
    auto boolish = [](VariantType type) {
        return type == VariantType::Boolean || type == VariantType::String;
    };
    // Two strings do not qualify, since one side must be a real Boolean; they go on to the bitwise
    // code as numbers. A Boolean beside a number goes there too, where True is -1 with all bits
    // set: True and 5 is 5.
    if ((a.type() == VariantType::Boolean || b.type() == VariantType::Boolean) &&
        boolish(a.type()) && boolish(b.type())) {
        bool x = a.toBool();  // both convert, whatever the first one says
        bool y = b.toBool();
        return isAnd ? x && y : x || y;
    }
    std::int64_t x = a.toInt64();
    std::int64_t y = b.toInt64();
    return VarFromInt64(isAnd ? x & y : x | y);
}

template <typename T>
int order(T x, T y) {
    return x < y ? -1 : (y < x ? 1 : 0);
}

}  // namespace

Variant VarFromInt64(std::int64_t value) {
    // Keeps equal values in one type however they were computed: 2147483647 is stored in 32 bits,
    // 2147483648 in 64.
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(value);
    return value;
}

Variant VarAdd(const Variant& a, const Variant& b) {
    return arithmetic(Op::Add, a, b);
}

Variant VarSubtract(const Variant& a, const Variant& b) {
    return arithmetic(Op::Subtract, a, b);
}

Variant VarMultiply(const Variant& a, const Variant& b) {
    return arithmetic(Op::Multiply, a, b);
}

Variant VarDivide(const Variant& left, const Variant& right) {
    refuseArrays(left, right);
    if (left.isNull() || right.isNull()) return Variant::null();
    bool dates = besideDate(left, right);
    // Chosen for both operands together, because a string is read as a date only when the other
    // side is one.
    double x = dates ? asDays(left) : left.toDouble();
    double y = dates ? asDays(right) : right.toDouble();
    // Checked before dividing, as a floating division by zero would quietly give infinity or NaN.
    // 0 / 0 and NaN / 0 are invalid operations, 5 / 0 is a division by zero.
    if (y == 0) {
        if (x == 0 || std::isnan(x)) throw ArithmeticError::invalidOperation();
        throw ArithmeticError::zeroDivide();
    }
    return checked(x / y);
}

Variant VarIntDivide(const Variant& a, const Variant& b) {
    return integral(Integral::Divide, a, b);
}

Variant VarModulo(const Variant& a, const Variant& b) {
    return integral(Integral::Modulo, a, b);
}

Variant VarAnd(const Variant& a, const Variant& b) {
    return logical(true, a, b);
}

Variant VarOr(const Variant& a, const Variant& b) {
    return logical(false, a, b);
}

Variant VarNegate(const Variant& value) {
    switch (value.type()) {
        case VariantType::Null:
            return Variant::null();
        case VariantType::Unassigned:
            return std::int32_t{0};
        case VariantType::Array:
            throw VariantConversionError("Array Variant", "Double");
        case VariantType::Double:
        case VariantType::String:
            // A string always becomes a double here, even when it holds a whole number.
            return -value.toDouble();
        case VariantType::Date:
            return Variant::date(-value.toDouble());
        default: {
            // Widened to 64 bits first, so the lowest 32-bit number negates to 2147483648 without
            // overflow. The lowest 64-bit number has no positive counterpart and becomes a double.
            std::int64_t x = value.toInt64();
            if (x == std::numeric_limits<std::int64_t>::min()) return -static_cast<double>(x);
            return VarFromInt64(-x);
        }
    }
}

Variant VarNot(const Variant& value) {
    switch (value.type()) {
        case VariantType::Null:
            return Variant::null();
        case VariantType::Boolean:
            return !value.toBool();
        case VariantType::Array:
            throw VariantConversionError("Array Variant", "Int64");
        default:
            // Bitwise for all that is not a Boolean: not 5 is -6, and not Unassigned is -1.
            // Doubles and strings are converted to whole numbers first.
            return VarFromInt64(~value.toInt64());  // Unassigned is 0
    }
}

int VarCompare(const Variant& left, const Variant& right) {
    refuseArrays(left, right);
    // Orders by "is not Null": two Nulls compare as equal, and Null against 5 is False against
    // True, hence -1.
    if (left.isNull() || right.isNull()) return order(!left.isNull(), !right.isNull());
    if (left.isUnassigned() && right.isUnassigned()) return 0;
    Operands operands(left, right, Role::Comparing);
    const Variant& a = operands.a();
    const Variant& b = operands.b();
    VariantType ta = a.type();
    VariantType tb = b.type();
    // Strings compare byte by byte, with case and without locale, so "10" is below "9"; against
    // the number 9 the same "10" is converted and is above it. The second order call turns the
    // result of compare into -1, 0 or 1.
    if (ta == VariantType::String && tb == VariantType::String)
        return order(a.toString().compare(b.toString()), 0);
    bool boolA = ta == VariantType::Boolean;
    bool boolB = tb == VariantType::Boolean;
    if ((boolA && boolB) || (boolA && tb == VariantType::String) ||
        (boolB && ta == VariantType::String))
        return order(a.toBool(), b.toBool());
    if (besideDate(a, b)) return order(asDays(a), asDays(b));
    // Kept apart from doubles, which cannot tell 9007199254740993 from 9007199254740992. A Boolean
    // beside a whole number lands here as -1 or 0, so True is below 0.
    if (isWhole(ta) && isWhole(tb)) return order(a.toInt64(), b.toInt64());
    return order(a.toDouble(), b.toDouble());
}

}  // namespace fr
