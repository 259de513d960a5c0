/*
 * Registers the .frp type through TkvxAccessRegistry and checks both places it writes to, the
 * registry's classes root and the desktop's association files. The tests share one call,
 * registerFrp, and vary only the icon path and the only-if-missing flag. Each creates a
 * TemporaryXdgHome first, so that a registration starts from an empty configuration and leaves
 * nothing for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "client/ClientFixture.h"
#include "client/TkvxAccessRegistry.h"
#include "platform/desktop/DesktopAssociation.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

// The blank in the path matters: an unquoted command would end at "/opt/My".
constexpr const char* kProgram = "/opt/My Tools/frprint";

std::optional<std::string> classesRootValue(const std::string& key) {
    Registry registry(RootKey::ClassesRoot);
    if (!registry.openKey(key, false)) return std::nullopt;
    return registry.readString("");
}

bool classesRootHasKey(const std::string& key) {
    return Registry(RootKey::ClassesRoot).keyExists(key);
}

void registerFrp(const std::string& iconPath = "", bool onlyIfMissing = false) {
    TkvxAccessRegistry().RegisterFileType("frp", "ReportLib报表文件", kProgram, iconPath,
                                          onlyIfMissing);
}

TEST(TkvxAccessRegistry, WritesTheThreeValuesAndTheDesktopAssociationAtEveryRun) {
    test::TemporaryXdgHome xdg;
    // The second run meets the keys and files of the first and has to give the same values.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        registerFrp();
        EXPECT_EQ(classesRootValue(".frp"), "frp_KVX_File");
        EXPECT_EQ(classesRootValue("frp_KVX_File"), "ReportLib报表文件");
        EXPECT_EQ(classesRootValue("frp_KVX_File\\shell\\open\\command"),
                  "\"/opt/My Tools/frprint\" \"%1\"");
        // Without an icon path the key is not even created, rather than left without a value.
        EXPECT_FALSE(classesRootHasKey("frp_KVX_File\\DefaultIcon"));
    }
    std::string entry = test::fileText(DesktopAssociation::desktopEntryPath());
    // The desktop entry has its own placeholder, %f for one file, where the registry's command has
    // "%1". The program is quoted in both.
    EXPECT_NE(entry.find("Exec=\"/opt/My Tools/frprint\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-frp;"), std::string::npos);
    EXPECT_NE(entry.find("Icon=frprint\n"), std::string::npos);
    EXPECT_NE(test::fileText(DesktopAssociation::mimePackagePath()).find("*.frp"),
              std::string::npos);
    EXPECT_NE(test::fileText(DesktopAssociation::mimeAppsListPath())
                  .find("application/x-frp=frprint.desktop;"),
              std::string::npos);
}

TEST(TkvxAccessRegistry, IconPathIsWrittenAsGivenUnlessBlank) {
    struct Case {
        const char* iconPath;
        std::optional<std::string> defaultIcon;
    };
    // Blanks alone count as no icon. Any other path is stored with its outer blanks, so trimming
    // serves the test for blank and does not change the value.
    for (const Case& c : {Case{"   ", std::nullopt}, Case{" /opt/frp.ico ", " /opt/frp.ico "}}) {
        SCOPED_TRACE(c.iconPath);
        // A new home for each case, so an icon key from one cannot show up in the other.
        test::TemporaryXdgHome xdg;
        registerFrp(c.iconPath);
        EXPECT_EQ(classesRootValue("frp_KVX_File\\DefaultIcon"), c.defaultIcon);
    }
}

TEST(TkvxAccessRegistry, OnlyIfMissingWritesNothingOnceTheExtensionKeyExists) {
    test::TemporaryXdgHome xdg;
    // Creates the key without a value. Its existence alone has to hold the registration back.
    Registry(RootKey::ClassesRoot).openKey(".frp", true);
    registerFrp("", true);
    // The key is there, yet reading it gives nullopt because it still has no value.
    EXPECT_EQ(classesRootValue(".frp"), std::nullopt);
    EXPECT_FALSE(classesRootHasKey("frp_KVX_File"));
    EXPECT_FALSE(std::filesystem::exists(DesktopAssociation::desktopEntryPath()));

    // With a second, empty home the same call does register, which shows that the key and not the
    // flag alone stopped it before.
    test::TemporaryXdgHome fresh;
    registerFrp("", true);
    EXPECT_EQ(classesRootValue(".frp"), "frp_KVX_File");
}

TEST(TkvxAccessRegistry, AnUnwritableConfigurationRaisesTheRegistryWriteError) {
    test::TemporaryXdgHome xdg;
    test::makeUnwritable(xdg.config());
    EXPECT_THROW(registerFrp(), RegistryError);
    // The error must not leave a desktop entry behind for a type the registry does not know.
    EXPECT_FALSE(std::filesystem::exists(DesktopAssociation::desktopEntryPath()));
}

}  // namespace
}  // namespace fr
