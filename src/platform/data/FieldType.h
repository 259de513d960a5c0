#pragma once
// The kinds of data set fields, named as the platform named them. A field's kind decides how
// its value reads (FieldValue's rules for Null, the display text of large integers) and
// whether a report object may load its content from it (the blob kinds).

#include <cstdint>

namespace fr {

enum TFieldType : std::uint8_t {
    ftUnknown,
    ftString,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftBlob,
    ftGraphic,
};

// Memo, blob and graphic fields: their bytes can go into a text, a stream or a picture.
constexpr bool IsBlobType(TFieldType type) {
    return type == ftMemo || type == ftBlob || type == ftGraphic;
}

// Kinds whose value is text.
constexpr bool IsTextType(TFieldType type) {
    return type == ftString || type == ftWideString || type == ftMemo;
}

}  // namespace fr
