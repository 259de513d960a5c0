#pragma once
// Failures of arithmetic, worded as the platform words them.

#include "platform/Exception.h"

namespace fr {

class ArithmeticError : public Exception {
public:
    using Exception::Exception;
    // div or mod by zero: "Division by zero".
    static ArithmeticError divisionByZero();
    // A number other than 0 divided by 0: "Floating point division by zero".
    static ArithmeticError zeroDivide();
    // 0 divided by 0: "Invalid floating point operation".
    static ArithmeticError invalidOperation();
    // A result beyond the range of a double: "Floating point overflow".
    static ArithmeticError overflow();
};

}  // namespace fr
