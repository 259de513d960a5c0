#pragma once
// The failure of the expression parser and the script interpreter: a syntax error (naming the
// position in an expression or the line of a script), an undefined symbol, or nesting deeper
// than the one limit.

#include "platform/Exception.h"

namespace fr {

class EParserError : public Exception {
public:
    using Exception::Exception;
    // "Undefined symbol \"NAME\"".
    static EParserError undefinedSymbol(std::string_view name);
    // "Syntax error at position N: DETAIL", N counting bytes from 1.
    static EParserError atPosition(std::size_t position, std::string_view detail);
    // "Syntax error in line N: DETAIL", N counting from 1.
    static EParserError inLine(std::size_t line, std::string_view detail);

    // Of a syntax error at a position: the position (from 1) and what is wrong there; else 0
    // and empty.
    std::size_t position() const { return position_; }
    const std::string& detail() const { return detail_; }

private:
    std::size_t position_ = 0;
    std::string detail_;
};

}  // namespace fr
