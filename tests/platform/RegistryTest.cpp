/*
 * Exercises Registry and RegistryIniFile against real hive files under a temporary configuration
 * folder. A test usually writes through one accessor and reads through a second one or from the
 * file itself, so the file on disk is the state they share. Failure tests put a plain file or a
 * folder where the hive should go, then check that opening returns false and that the write is
 * what raises. The order of calls matters, because openKey moves the current key and a later
 * relative path starts there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryIniFile.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

using test::fileText;
using test::putFile;

class RegistryTest : public testing::Test {
protected:
    // The path is built here without asking Registry, so comparing it with fileName() is a real
    // check. "HKEY_CLASSES_ROOT" gives frprint/HKEY_CLASSES_ROOT.reg below the configuration
    // folder.
    std::filesystem::path hiveFile(const char* root) const {
        return home_.config() / "frprint" / (std::string(root) + ".reg");
    }
    // GoogleTest builds a new fixture for each test, so hives written by one test are not seen by
    // the next.
    test::TemporaryXdgHome home_;
};

TEST_F(RegistryTest, ValuesWrittenByOneAccessorAreReadByTheNext) {
    {
        // The inner block destroys this accessor before the second one is made, so the values can
        // reach it only through the file.
        Registry registry(RootKey::ClassesRoot);
        ASSERT_TRUE(registry.openKey(".frp", true));
        registry.writeString("", "frp_KVX_File");
        // Without closing the key, the next path, which has no leading backslash, would be created
        // beneath .frp.
        registry.closeKey();
        ASSERT_TRUE(registry.openKey("frp_KVX_File\\shell\\open\\command", true));
        registry.writeString("", "\"/opt/fr print/frprint\" \"%1\"");
    }
    Registry registry(RootKey::ClassesRoot);
    EXPECT_EQ(registry.fileName(), hiveFile("HKEY_CLASSES_ROOT").string());
    // The leading backslash starts at the root, and key names match without regard to case: .FRP
    // finds .frp.
    ASSERT_TRUE(registry.openKey("\\.FRP", false));
    EXPECT_EQ(registry.readString(""), "frp_KVX_File");
    EXPECT_EQ(registry.readInteger(""), std::nullopt);  // another type
    // No value was written to shell itself; it exists as a parent of the command key.
    EXPECT_TRUE(registry.keyExists("\\frp_KVX_File\\shell"));
    ASSERT_TRUE(registry.openKey("\\frp_KVX_File\\shell\\open\\command", false));
    EXPECT_EQ(registry.readString(""), "\"/opt/fr print/frprint\" \"%1\"");
    // The other root is another file.
    EXPECT_FALSE(std::filesystem::exists(hiveFile("HKEY_CURRENT_USER")));
}

TEST_F(RegistryTest, KeysOpenRelativeToTheOpenKeyOrFromTheRoot) {
    Registry registry;
    ASSERT_TRUE(registry.openKey("Software\\ReportLib", true));
    // A path without a leading backslash continues from the open key, so Form lands below
    // Software\ReportLib.
    ASSERT_TRUE(registry.openKey("Form", true));
    EXPECT_EQ(registry.currentPath(), "Software\\ReportLib\\Form");
    registry.writeInteger("Width", -7);
    registry.writeBool("Maximized", true);
    EXPECT_EQ(registry.readInteger("width"), -7);
    EXPECT_EQ(registry.readBool("Maximized"), true);
    EXPECT_EQ(registry.readBool("Missing"), std::nullopt);

    // A failed open also drops the key that was open before, so a caller cannot go on writing to
    // the old one.
    EXPECT_FALSE(registry.openKey("Missing", false));
    EXPECT_FALSE(registry.hasCurrentKey());
    // The doubled separator leaves an empty key name in the middle, which is refused even when
    // creating is allowed.
    EXPECT_FALSE(registry.openKey("Software\\\\Empty", true));
    ASSERT_TRUE(registry.openKey("\\Software", false));
    EXPECT_TRUE(registry.keyExists("ReportLib\\Form"));
    // From the root there is no ReportLib, although the same name without the backslash is found
    // below the open Software key.
    EXPECT_FALSE(registry.keyExists("\\ReportLib"));
}

TEST_F(RegistryTest, OpeningWithoutCreatingWritesNothing) {
    Registry registry;
    EXPECT_FALSE(registry.openKey("Software\\ReportLib", false));
    EXPECT_FALSE(std::filesystem::exists(hiveFile("HKEY_CURRENT_USER")));
    try {
        registry.writeString("x", "y");
        FAIL() << "a write without an open key must raise";
    } catch (const RegistryError& error) {
        // The message must carry both the value name and the hive path, so that a user can tell
        // which file failed.
        EXPECT_NE(error.message().find("Failed to set data for 'x'"), std::string::npos);
        EXPECT_NE(error.message().find(hiveFile("HKEY_CURRENT_USER").string()), std::string::npos);
    }
}

TEST_F(RegistryTest, AnUncreatableFolderRaisesAnErrorNamingTheFile) {
    // A folder cannot be made below a plain file, whoever runs the test; folder permissions would
    // not stop root.
    putFile(home_.root() / "blocker", "a file where the folder should be");
    setenv("XDG_CONFIG_HOME", (home_.root() / "blocker").c_str(), 1);
    Registry registry(RootKey::ClassesRoot);
    std::string expected = (home_.root() / "blocker" / "frprint" / "HKEY_CLASSES_ROOT.reg");
    // As in the file-type registration: the open is not checked, the write raises.
    EXPECT_FALSE(registry.openKey(".frp", true));
    try {
        registry.writeString("", "frp_KVX_File");
        FAIL() << "the write must raise";
    } catch (const RegistryError& error) {
        EXPECT_NE(error.message().find("Failed to set data for ''"), std::string::npos);
        EXPECT_NE(error.message().find(expected), std::string::npos) << error.message();
    }
}

TEST_F(RegistryTest, AHiveThatCannotBeReadIsNeverReplaced) {
    // A folder in the hive's place cannot be read as a file. Its child shows afterwards that
    // nothing was removed or replaced.
    std::filesystem::create_directories(hiveFile("HKEY_CURRENT_USER") / "inside");
    Registry registry;
    EXPECT_FALSE(registry.openKey("Software", true));
    EXPECT_THROW(registry.writeString("a", "b"), RegistryError);
    EXPECT_TRUE(std::filesystem::exists(hiveFile("HKEY_CURRENT_USER") / "inside"));
}

TEST_F(RegistryTest, AHiveTooLargeToReadBackIsNotWritten) {
    Registry registry;
    ASSERT_TRUE(registry.openKey("Software", true));
    registry.writeString("small", "kept");
    std::string before = fileText(hiveFile("HKEY_CURRENT_USER"));
    // The value alone is as long as the size limit, so with its key and name the file would exceed
    // it.
    EXPECT_THROW(registry.writeString("huge", std::string(RegistryHiveFile::kMaxFileSize, 'x')),
                 RegistryError);
    EXPECT_EQ(fileText(hiveFile("HKEY_CURRENT_USER")), before);
    ASSERT_TRUE(registry.openKey("\\Software", false));
    // The refused value must be gone from the accessor as well as from the file, while the earlier
    // value still reads.
    EXPECT_EQ(registry.readString("small"), "kept");
    EXPECT_EQ(registry.readString("huge"), std::nullopt);
}

TEST_F(RegistryTest, ADamagedHiveKeepsWhatCanBeReadAcrossWrites) {
    // Between the damaged lines stands one sound section with one sound value; "lost" has the
    // right form but no number after int:.
    putFile(hiveFile("HKEY_CURRENT_USER"),
            "\x01\xFF garbage\n[Software\\ReportLib]\n\"kept\"=int:5\n\"lost\"=int:x\n[\n");
    Registry registry;
    ASSERT_TRUE(registry.openKey("Software\\ReportLib", false));
    EXPECT_EQ(registry.readInteger("kept"), 5);
    EXPECT_EQ(registry.readInteger("lost"), std::nullopt);
    // Writing saves the hive anew from what was parsed, which is why the unreadable first line is
    // gone at the end.
    registry.writeString("new", "value");

    Registry again;
    ASSERT_TRUE(again.openKey("Software\\ReportLib", false));
    EXPECT_EQ(again.readInteger("kept"), 5);
    EXPECT_EQ(again.readString("new"), "value");
    EXPECT_EQ(fileText(hiveFile("HKEY_CURRENT_USER")).find("garbage"), std::string::npos);
}

TEST_F(RegistryTest, IniFileSectionsAreSubkeysAndDamageReadsAsDefaults) {
    RegistryIniFile ini("Software\\ReportLib\\My report");
    EXPECT_TRUE(Registry().keyExists("Software\\ReportLib\\My report"));
    // Asking for the same absent value with both defaults shows that the answer is the default and
    // not a fixed false.
    EXPECT_FALSE(ini.readBool("Form\\TfrDesignerForm", "GrayButtons", false));
    EXPECT_TRUE(ini.readBool("Form\\TfrDesignerForm", "GrayButtons", true));

    ini.writeInteger("Form\\TfrPreviewForm", "Width", 640);
    ini.writeBool("Form\\TfrPreviewForm", "Maximized", false);
    // A string is stored where an integer is read later; the type mismatch gives the default 480
    // instead of raising.
    ini.writeString("Form\\TfrPreviewForm", "Height", "not a number");
    // An empty section name stands for the key the object was opened on.
    ini.writeString("", "Top level", "text");
    EXPECT_EQ(ini.readInteger("Form\\TfrPreviewForm", "Width", 1), 640);
    EXPECT_FALSE(ini.readBool("Form\\TfrPreviewForm", "Maximized", true));
    EXPECT_EQ(ini.readInteger("Form\\TfrPreviewForm", "Height", 480), 480);
    EXPECT_EQ(ini.readString("", "Top level", ""), "text");
    EXPECT_EQ(ini.readString("Form\\TfrPreviewForm", "Width", "fallback"), "fallback");
}

TEST_F(RegistryTest, IniFileWithoutAWritableFolderReadsDefaultsAndRefusesWrites) {
    putFile(home_.root() / "blocker", "");
    setenv("XDG_CONFIG_HOME", (home_.root() / "blocker").c_str(), 1);
    // Construction must not raise here: reads still answer with their defaults, and the first
    // write reports the failure.
    RegistryIniFile ini("Software\\ReportLib\\Title");
    EXPECT_EQ(ini.readInteger("Form", "Width", 77), 77);
    EXPECT_THROW(ini.writeInteger("Form", "Width", 1), RegistryError);
}

}  // namespace
}  // namespace fr
