/*
 * Each factory returns its exception with a fixed message and does not throw it, so the throw is
 * left to the caller.
 */
#include "platform/rtl/ArithmeticError.h"

namespace fr {

ArithmeticError ArithmeticError::divisionByZero() {
    return ArithmeticError("Division by zero");
}

ArithmeticError ArithmeticError::zeroDivide() {
    return ArithmeticError("Floating point division by zero");
}

ArithmeticError ArithmeticError::invalidOperation() {
    return ArithmeticError("Invalid floating point operation");
}

ArithmeticError ArithmeticError::overflow() {
    return ArithmeticError("Floating point overflow");
}

}  // namespace fr
