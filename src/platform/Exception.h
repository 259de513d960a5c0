#pragma once
// The one exception family. Each carries the message the user sees, worded as the
// platform worded it, so message boxes read as they always did.

#include <exception>
#include <string>
#include <string_view>

namespace fr {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    // UTF-8 text for display.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// A checked read found fewer bytes than it needed: "Stream read error".
class StreamReadError : public Exception {
public:
    StreamReadError();
};

// "Stream write error".
class StreamWriteError : public Exception {
public:
    StreamWriteError();
};

// Damaged bytes with a more specific message than "Stream read error".
class FormatError : public Exception {
public:
    using Exception::Exception;
};

// "List index out of bounds (%d)".
class ListIndexError : public Exception {
public:
    explicit ListIndexError(long long index);
};

// "'%s' is not a valid integer value" and its floating-point sibling.
class ConvertError : public Exception {
public:
    using Exception::Exception;
    static ConvertError invalidInteger(std::string_view text);
    static ConvertError invalidFloat(std::string_view text);
};

// "Cannot open file \"%s\". %s" (the reason is the system's).
class FileOpenError : public Exception {
public:
    FileOpenError(std::string_view path, std::string_view reason);
};

// "Cannot create file \"%s\". %s".
class FileCreateError : public Exception {
public:
    FileCreateError(std::string_view path, std::string_view reason);
};

// A class name that names no registered class.
class ClassNotFoundError : public Exception {
public:
    using Exception::Exception;
};

// An object is not of the class it had to be: "Invalid class typecast".
class InvalidCastError : public Exception {
public:
    InvalidCastError() : Exception("Invalid class typecast") {}
};

// "Could not convert variant of type (%s) into type (%s)".
class VariantConversionError : public Exception {
public:
    VariantConversionError(std::string_view fromType, std::string_view toType);
};

}  // namespace fr
