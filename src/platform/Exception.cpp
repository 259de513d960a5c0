/*
 * Puts together each message in full when the exception is made and hands it to the Exception
 * base, which owns the text, so the views passed in need to last only for the call.
 */
#include "platform/Exception.h"

namespace fr {

StreamReadError::StreamReadError() : Exception("Stream read error") {}

StreamWriteError::StreamWriteError() : Exception("Stream write error") {}

// The index is signed, so -1 is reported as "(-1)" and not as a huge number.
ListIndexError::ListIndexError(long long index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

// Returns the exception without throwing it; the throw is left to the caller.
ConvertError ConvertError::invalidInteger(std::string_view text) {
    return ConvertError("'" + std::string(text) + "' is not a valid integer value");
}

ConvertError ConvertError::invalidFloat(std::string_view text) {
    return ConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

FileOpenError::FileOpenError(std::string_view path, std::string_view reason)
    : Exception("Cannot open file \"" + std::string(path) + "\". " + std::string(reason)) {}

FileCreateError::FileCreateError(std::string_view path, std::string_view reason)
    : Exception("Cannot create file \"" + std::string(path) + "\". " + std::string(reason)) {}

VariantConversionError::VariantConversionError(std::string_view fromType, std::string_view toType)
    : Exception("Could not convert variant of type (" + std::string(fromType) + ") into type (" +
                std::string(toType) + ")") {}

}  // namespace fr
