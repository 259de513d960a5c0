#pragma once
// The operators of expressions on variants, with the platform's rules:
// - Null propagates through arithmetic; Null equals only Null and is below every other value.
// - Unassigned takes the other operand's kind: 0, an empty string, or False beside a Boolean.
// - True is -1 beside numbers; two Booleans combine and compare as Booleans (False < True).
// - + joins two strings; otherwise a string takes part as a number, and one that is no number
//   raises VariantConversionError. Beside a date a string is taken as a date.
// - Whole numbers stay whole (32 bits, 64 bits when they grow beyond); / always gives a
//   double; div and mod round doubles to whole numbers (halves to even).
// - date + number and date - number are dates; date - date is a number of days.
// - div or mod by zero, a division by zero and a double overflow raise ArithmeticError.
// Arrays take part in none of them (VariantConversionError).

#include <cstdint>

#include "platform/Variant.h"

namespace fr {

// A whole number: 32 bits when it fits, else 64.
Variant VarFromInt64(std::int64_t value);

Variant VarAdd(const Variant& a, const Variant& b);
Variant VarSubtract(const Variant& a, const Variant& b);
Variant VarMultiply(const Variant& a, const Variant& b);
Variant VarDivide(const Variant& a, const Variant& b);     // /
Variant VarIntDivide(const Variant& a, const Variant& b);  // div, truncating toward zero
Variant VarModulo(const Variant& a, const Variant& b);     // mod, with the sign of a
// Logical for Booleans (and strings beside a Boolean), bitwise for whole numbers; beside
// Null the result is the other operand when that decides it (False and, True or), else Null.
Variant VarAnd(const Variant& a, const Variant& b);
Variant VarOr(const Variant& a, const Variant& b);
Variant VarNegate(const Variant& a);
Variant VarNot(const Variant& a);

// -1, 0 or 1 as a is below, equal to or above b.
int VarCompare(const Variant& a, const Variant& b);

}  // namespace fr
