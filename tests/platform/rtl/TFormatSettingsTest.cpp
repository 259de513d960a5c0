#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/rtl/TFormatSettings.h"
#include "support/TempFolder.h"

namespace fr {
namespace {

// Locales compiled from the C library's sources into a folder of the test's own, which
// LOCPATH points the C library at while the test runs.
class LocaleFolder {
public:
    LocaleFolder() {
        const char* previous = std::getenv("LOCPATH");
        if (previous) previous_ = previous;
        hadPrevious_ = previous != nullptr;
        setenv("LOCPATH", folder_.folder().c_str(), 1);
    }
    ~LocaleFolder() {
        if (hadPrevious_) {
            setenv("LOCPATH", previous_.c_str(), 1);
        } else {
            unsetenv("LOCPATH");
        }
        CodePage::setAnsi(CodePage::numberFromEnvironment());
    }
    // False when this machine cannot compile the locale (no localedef or no sources).
    bool add(const std::string& name) {
        if (!std::filesystem::exists("/usr/share/i18n/locales/" + name)) return false;
        std::string command = "localedef -i " + name + " -f UTF-8 '" +
                              folder_.path(name + ".UTF-8") + "' >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

private:
    test::TempFolder folder_;
    std::string previous_;
    bool hadPrevious_ = false;
};

TEST(TFormatSettingsTest, ReadsTheLocalesNumbersDatesNamesAndCurrency) {
    LocaleFolder locales;
    if (!locales.add("de_DE") || !locales.add("ru_RU") || !locales.add("zh_CN"))
        GTEST_SKIP() << "localedef or the locale sources (package locales) are missing";

    CodePage::setAnsi(1252);
    TFormatSettings german = TFormatSettings::fromLocale("de_DE.UTF-8");
    EXPECT_EQ(german.DecimalSeparator, ',');
    EXPECT_EQ(german.ThousandSeparator, '.');
    EXPECT_EQ(german.DateSeparator, '.');
    EXPECT_EQ(german.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(german.LongDateFormat, "dddd, d mmmm yyyy");
    EXPECT_EQ(german.TimeSeparator, ':');
    EXPECT_EQ(german.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(german.ShortTimeFormat, "hh:nn");
    EXPECT_EQ(german.LongMonthNames[2], "M\xE4rz");
    EXPECT_EQ(german.ShortDayNames[0], "So");
    EXPECT_EQ(german.LongDayNames[6], "Samstag");
    EXPECT_EQ(german.CurrencyString, "\x80");  // the euro sign of code page 1252
    EXPECT_EQ(german.CurrencyFormat, 3);       // "1 €"
    EXPECT_EQ(german.NegCurrFormat, 8);        // "-1 €"
    EXPECT_EQ(german.CurrencyDecimals, 2);

    // Nominative month names; a currency sign the code page lacks gives the currency code;
    // the narrow no-break space between thousands becomes the code page's no-break space.
    CodePage::setAnsi(1251);
    TFormatSettings russian = TFormatSettings::fromLocale("ru_RU.UTF-8");
    EXPECT_EQ(russian.LongMonthNames[0], CodePage::ansi().fromUtf8("Январь"));
    EXPECT_EQ(russian.CurrencyString, "RUB");
    EXPECT_EQ(russian.ThousandSeparator, '\xA0');

    // Dates and times written with words.
    CodePage::setAnsi(936);
    TFormatSettings chinese = TFormatSettings::fromLocale("zh_CN.UTF-8");
    const CodePage& gbk = CodePage::ansi();
    EXPECT_EQ(chinese.ShortDateFormat, "yyyy/mm/dd");
    EXPECT_EQ(chinese.DateSeparator, '/');
    EXPECT_EQ(chinese.LongDateFormat, gbk.fromUtf8("yyyy\"年\"mm\"月\"dd\"日\""));
    EXPECT_EQ(chinese.LongTimeFormat, gbk.fromUtf8("hh\"时\"nn\"分\"ss\"秒\""));
    EXPECT_EQ(chinese.ShortTimeFormat, gbk.fromUtf8("hh\"时\"nn\"分\""));
    EXPECT_EQ(chinese.TimeAMString, gbk.fromUtf8("上午"));
}

TEST(TFormatSettingsTest, TheCLocaleAndAnUnknownOneGiveTheNeutralSettings) {
    for (const char* name : {"C", "POSIX", "no_SUCH.locale"}) {
        TFormatSettings settings = TFormatSettings::fromLocale(name);
        EXPECT_EQ(settings.ShortDateFormat, "m/d/yyyy") << name;
        EXPECT_EQ(settings.LongTimeFormat, "h:nn:ss AMPM") << name;
        EXPECT_EQ(settings.ThousandSeparator, ',') << name;
        EXPECT_EQ(settings.CurrencyString, "$") << name;
    }
}

}  // namespace
}  // namespace fr
