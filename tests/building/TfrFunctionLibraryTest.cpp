// The registry of function libraries and the catalog of their descriptions, as the start-up
// objects fill and empty them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/TfrFunctionLibrary.h"
#include "building/TfrInstalledFunctions.h"
#include "building/TfrStdFunctionLibrary.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrGlobals.h"
#include "platform/Exception.h"
#include "support/RaisedMessage.h"

namespace fr {
namespace {

// Lists "SUM" and "Extra"; answers with the function's number and what came in.
class TwoFunctionLibrary : public TfrFunctionLibrary {
public:
    static constexpr const char* kClassName = "TTwoFunctionLibrary";
    // The order of the add calls fixes the numbers CallByIndex receives: "SUM" is 0 and "Extra" is
    // 1. The descriptions probe the catalog's rules: "EXTRA" has no description text but still
    // gets an entry, while "HIDDEN" has no category and gets none.
    TwoFunctionLibrary() {
        FunctionNames.add("SUM");
        FunctionNames.add("Extra");
        AddFunctionDescription("SUM", "Mine", "a second SUM");
        AddFunctionDescription("EXTRA", "Mine", "");
        AddFunctionDescription("HIDDEN", "", "no category");
    }
    const char* className() const override { return kClassName; }
    // The old value is read before it is overwritten, so the answer also shows that the caller's
    // value got here: number 1 with "[A]" and a value of "0" gives "1:[A]:0".
    void CallByIndex(int index, const Variant& p1, const Variant&, const Variant&,
                     Variant& value) override {
        value = std::to_string(index) + ":" + p1.toString() + ":" + value.toString();
    }
};

// Lists a name and keeps the base class's CallByIndex.
class AbstractLibrary : public TfrFunctionLibrary {
public:
    AbstractLibrary() { FunctionNames.add("F"); }
    const char* className() const override { return "TAbstractLibrary"; }
};

std::vector<std::string> catalogNames() {
    std::vector<std::string> names;
    for (const auto& entry : FunctionCatalog->Descriptions)
        names.push_back(entry->name + "/" + entry->category);
    return names;
}

std::vector<std::string> installedClasses() {
    std::vector<std::string> names;
    for (const auto& library : FunctionLibraries)
        names.push_back(library->className());
    return names;
}

class FunctionLibraryTest : public test::ReportLibraryTest {
protected:
    // The registry is global, so the class is removed here even when a test stopped early. For a
    // class that is not installed this changes nothing.
    void TearDown() override {
        UninstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());
        test::ReportLibraryTest::TearDown();
    }
};

TEST_F(FunctionLibraryTest, StartUpInstallsTheStandardLibraryWithAnEmptyCatalog) {
    ASSERT_NE(FunctionCatalog, nullptr);
    // The string table has no texts for the catalog's categories.
    EXPECT_TRUE(FunctionCatalog->Descriptions.empty());
    EXPECT_EQ(installedClasses(), std::vector<std::string>{"TfrStdFunctionLibrary"});
    const TfrFunctionLibrary& standard = *FunctionLibraries.front();
    ASSERT_EQ(standard.FunctionNames.count(), 21);
    EXPECT_EQ(standard.FunctionNames[0], "AVG");
    EXPECT_EQ(standard.FunctionNames[11], "MESSAGEBOX");
    EXPECT_EQ(standard.FunctionNames[20], "YEAROF");

    // endUnit empties the registry that the reference above was taken from, so nothing below may
    // use it. Starting the unit again brings back one library and leaves the registry filled for
    // the tear-down.
    TfrGlobals::endUnit();
    EXPECT_EQ(FunctionCatalog, nullptr);
    EXPECT_EQ(FunctionLibraryCount(), 0);
    TfrGlobals::startUnit();
    EXPECT_EQ(FunctionLibraryCount(), 1);
}

TEST_F(FunctionLibraryTest, OneInstancePerClassInInstallationOrder) {
    // The standard library is already in from start-up, so these three installs add one library,
    // and a repeated class keeps its first place.
    InstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());
    InstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());
    InstallFunctionLibrary(FunctionLibraryClassOf<TfrStdFunctionLibrary>());
    EXPECT_EQ(installedClasses(),
              (std::vector<std::string>{"TfrStdFunctionLibrary", "TTwoFunctionLibrary"}));
    // Its catalog entries: the first description of a name stays, none without category.
    EXPECT_EQ(catalogNames(), (std::vector<std::string>{"SUM/Mine", "EXTRA/Mine"}));

    // The catalog keeps both entries here because the standard library had put none in; removing
    // the other library then takes its own two away.
    UninstallFunctionLibrary(FunctionLibraryClassOf<TfrStdFunctionLibrary>());
    EXPECT_EQ(installedClasses(), std::vector<std::string>{"TTwoFunctionLibrary"});
    EXPECT_EQ(catalogNames().size(), 2u);
    UninstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());
    UninstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());  // not installed
    EXPECT_EQ(FunctionLibraryCount(), 0);
    EXPECT_TRUE(catalogNames().empty());
    InstallFunctionLibrary(FunctionLibraryClassOf<TfrStdFunctionLibrary>());
}

TEST_F(FunctionLibraryTest, CatalogKeepsEntriesOfOtherAndOfFreedLibraries) {
    FunctionCatalog->AddFunction(nullptr, "FREE", "Mine", "no library");
    {
        // The constructor alone fills the catalog, without an install: the entry added by hand
        // plus SUM and EXTRA makes three.
        TwoFunctionLibrary loose;  // made outside the registry
        EXPECT_EQ(FunctionCatalog->Descriptions.size(), 3u);
    }
    // Its entries stay without a library, and uninstalling its class leaves them.
    ASSERT_EQ(FunctionCatalog->Descriptions.size(), 3u);
    EXPECT_EQ(FunctionCatalog->Descriptions[1]->library, nullptr);
    // This instance finds both names already described and adds nothing, so uninstalling it has no
    // entries of its own to take away.
    InstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());
    UninstallFunctionLibrary(FunctionLibraryClassOf<TwoFunctionLibrary>());
    EXPECT_EQ(catalogNames(), (std::vector<std::string>{"FREE/Mine", "SUM/Mine", "EXTRA/Mine"}));
    // Uninstalling a class does not reach entries without a library, so they are cleared by hand.
    FunctionCatalog->Descriptions.clear();
}

TEST_F(FunctionLibraryTest, CallByNameFindsNamesWithoutRegardToCase) {
    TwoFunctionLibrary library;
    Variant value = "0";
    EXPECT_TRUE(library.CallByName("EXTRA", "[A]", "", "", value));
    EXPECT_EQ(value.toString(), "1:[A]:0");
    value = "0";
    EXPECT_FALSE(library.CallByName("MISSING", "", "", "", value));
    EXPECT_EQ(value.toString(), "0");

    AbstractLibrary abstract;
    // "f" has to match the listed "F" for the call to get as far as the base CallByIndex, which
    // raises; an unlisted name would just return false.
    EXPECT_EQ(test::raisedMessage<Exception>([&] { abstract.CallByName("f", "", "", "", value); }),
              "Abstract Error");
}

}  // namespace
}  // namespace fr
