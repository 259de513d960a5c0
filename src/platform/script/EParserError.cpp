/*
 * Builds the messages of parser errors; only an error at a position also keeps its position and
 * detail apart from the text, for callers that want to word it themselves.
 */
#include "platform/script/EParserError.h"

#include <string>

namespace fr {

EParserError EParserError::undefinedSymbol(std::string_view name) {
    return EParserError("Undefined symbol \"" + std::string(name) + "\"");
}

EParserError EParserError::atPosition(std::size_t position, std::string_view detail) {
    EParserError error("Syntax error at position " + std::to_string(position) + ": " +
                       std::string(detail));
    // The position must already count from 1, because 0 tells readers of the error that it has
    // none.
    error.position_ = position;
    error.detail_ = detail;
    return error;
}

EParserError EParserError::inLine(std::size_t line, std::string_view detail) {
    return EParserError("Syntax error in line " + std::to_string(line) + ": " +
                        std::string(detail));
}

}  // namespace fr
