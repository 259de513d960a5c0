#pragma once
// Exact comparison of Variants that shows both as type and text when it fails (a PrintTo of
// one test file would not reach GoogleTest's printer instantiated in another).

#include <gtest/gtest.h>

#include <string>

#include "platform/Variant.h"

namespace fr::test {

inline std::string shownVariant(const Variant& value) {
    std::string shown = value.typeName();
    if (!value.isNull() && !value.isUnassigned() && !value.isArray())
        shown += " " + ::testing::PrintToString(value.toString());
    return shown;
}

inline ::testing::AssertionResult variantsEqual(const char* actualText, const char* expectedText,
                                                const Variant& actual, const Variant& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actualText << " is " << shownVariant(actual) << ", expected " << expectedText << ": "
           << shownVariant(expected);
}

}  // namespace fr::test

#define EXPECT_VARIANT_EQ(actual, expected) \
    EXPECT_PRED_FORMAT2(::fr::test::variantsEqual, actual, expected)
