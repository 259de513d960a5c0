/*
 * Checks how a Variant of each type converts to every other type, row by row from an oracle table.
 * Each row names one source value and the expected text of six conversions, where a conversion
 * that throws counts as "error". The conversions are called without settings, so the fixture
 * replaces the shared current format settings for each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/Variant.h"
#include "platform/rtl/FloatToStrF.h"
#include "platform/rtl/FormatDateTime.h"
#include "support/OracleTable.h"

namespace fr {
namespace {

// A value of the table's first column: Type:text, doubles and dates by their bits.
Variant tableValue(const std::string& spec) {
    const std::string type = spec.substr(0, spec.find(':'));
    // A spec without a colon, such as "Null", is all type and gets an empty text.
    const std::string text =
        spec.find(':') == std::string::npos ? "" : spec.substr(type.size() + 1);
    if (type == "Boolean") return Variant(text == "True");
    if (type == "Integer") return Variant(static_cast<std::int32_t>(std::stol(text)));
    if (type == "Int64") return Variant(static_cast<std::int64_t>(std::stoll(text)));
    if (type == "Double") return Variant(test::doubleFromBits(text));
    if (type == "Date") return Variant::date(test::doubleFromBits(text));
    if (type == "String") return Variant(text);
    if (type == "Null") return Variant::null();
    // Any other type name gives a default-constructed Variant.
    return Variant();
}

// Turns a failed conversion into a value, so one throwing column does not keep the others in the
// row from being checked.
template <typename Conversion>
std::string attempt(Conversion conversion) {
    try {
        return conversion();
    } catch (const Exception&) {
        return "error";
    }
}

class VariantConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // current() gives access to settings that outlive the test, so they are saved first.
        // Without the restore in TearDown, later tests would run with these changes.
        saved_ = TFormatSettings::current();
        TFormatSettings::current() = test::oracleSettings("us");
        TFormatSettings::current().LongTimeFormat = "hh:nn:ss";
    }
    void TearDown() override { TFormatSettings::current() = saved_; }

private:
    TFormatSettings saved_;
};

TEST_F(VariantConversionTest, FollowsTheOracleTable) {
    for (const auto& row : test::readOracleTable("variant_conversions")) {
        const Variant value = tableValue(row[0]);
        // The order must match table columns 1 to 6, because the loop below pairs them by index.
        const std::string results[] = {
            attempt([&] { return value.toString(); }),
            attempt([&] { return std::to_string(value.toInt()); }),
            attempt([&] { return FloatToStr(value.toDouble()); }),
            attempt([&] { return std::string(value.toBool() ? "True" : "False"); }),
            attempt([&] { return FormatDateTime("yyyy-mm-dd hh:nn:ss", value.toDate()); }),
            attempt([&] { return VarToStr(value); }),
        };
        for (std::size_t column = 0; column < 6; ++column) {
            // A dash marks a conversion for which the table makes no statement.
            if (row[column + 1] == "-") continue;
            EXPECT_EQ(results[column], row[column + 1])
                << "variant_conversions.tsv line " << row.line << " column " << column + 1 << ": "
                << row[0] << " " << row[7];
        }
    }
}

TEST_F(VariantConversionTest, FailuresNameBothTypes) {
    try {
        Variant("1,234").toDouble();
        FAIL();
    } catch (const VariantConversionError& error) {
        EXPECT_EQ(error.message(), "Could not convert variant of type (String) into type (Double)");
    }
    // The day number 1e20 lies far outside the calendar, so writing it as text must raise rather
    // than give a wrong date.
    EXPECT_THROW(Variant::date(1e20).toString(), VariantConversionError);
    EXPECT_THROW(Variant("31/31/2003").toDate(), VariantConversionError);
}

}  // namespace
}  // namespace fr
