/*
 * Checks that a program can be registered as the opener of a file type: the texts of its MIME
 * package, desktop entry and mimeapps.list, the writing of those files, and the refresh of the
 * desktop's caches. Some tests build an association and inspect only its strings, while the
 * fixture tests write into temporary folders found through environment variables. There write()
 * returns which caches are stale, and refresh() on that result runs tools found through PATH, so
 * PATH has to be set before refresh(). The environment belongs to the whole process, which is why
 * the fixture saves PATH and puts it back.
 */
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/desktop/DesktopAssociation.h"
#include "platform/desktop/MimeAppsList.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

using test::fileText;
using test::putFile;

// The Exec value read back as a launcher reads it (Desktop Entry specification): string
// escapes first, then the quoting of arguments, then "%%" in each argument.
std::optional<std::vector<std::string>> execArguments(std::string_view value) {
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        // A backslash at the very end escapes nothing, so the value is malformed.
        if (++i == value.size()) return std::nullopt;
        switch (value[i]) {
            case 's':
                unescaped += ' ';
                break;
            case 'n':
                unescaped += '\n';
                break;
            case 't':
                unescaped += '\t';
                break;
            case 'r':
                unescaped += '\r';
                break;
            case '\\':
                unescaped += '\\';
                break;
            default:
                // An unknown escape fails the whole value. This catches a writer that escapes for
                // the quotes but forgets the string level: \$ ends here, while \\$ becomes \$ for
                // the next pass.
                return std::nullopt;
        }
    }
    std::vector<std::string> arguments;
    std::string current;
    // Kept apart from the text of the argument, so that an empty pair of quotes still counts as an
    // argument while repeated blanks add none.
    bool inArgument = false;
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        char c = unescaped[i];
        if (c == ' ') {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else if (c == '"') {
            inArgument = true;
            // Takes everything up to the closing quote, blanks included. The character after a
            // backslash is consumed inside the loop body, so an escaped quote does not end the
            // argument.
            for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
                if (unescaped[i] == '\\') {
                    if (++i == unescaped.size()) return std::nullopt;
                    // Within quotes a backslash may stand only before a double quote, a backtick,
                    // a dollar sign or another backslash.
                    if (std::string_view("\"`$\\").find(unescaped[i]) == std::string::npos) {
                        return std::nullopt;
                    }
                }
                current += unescaped[i];
            }
            // The closing quote is missing. Otherwise i rests on that quote and the outer loop
            // steps past it.
            if (i == unescaped.size()) return std::nullopt;
        } else {
            // Reserved characters are not allowed outside quotes.
            if (std::string_view("\t\n'\\><~|&;$*?#()`").find(c) != std::string::npos) {
                return std::nullopt;
            }
            inArgument = true;
            current += c;
        }
    }
    // The last argument has no blank behind it that would have stored it.
    if (inArgument) arguments.push_back(current);
    for (std::string& argument : arguments) {
        // Skipped before the check below, which would refuse its single percent sign. Only an
        // argument that is exactly %f gets through; one inside a longer path must have been
        // doubled.
        if (argument == "%f") continue;  // the field code
        std::string literal;
        for (std::size_t i = 0; i < argument.size(); ++i) {
            literal += argument[i];
            if (argument[i] == '%') {
                // The first sign of a pair is already copied, so the second is only stepped over:
                // 100%%/ becomes 100%/. A single sign would be a field code and fails the value.
                if (i + 1 == argument.size() || argument[i + 1] != '%') return std::nullopt;
                ++i;
            }
        }
        argument = literal;
    }
    return arguments;
}

// Returns the rest of the first line that begins with start, or an empty string if there is none.
// Searching for the line break as well keeps matches inside a line out, and also means that the
// very first line of the text is not found. Without a final line end, the length computed from
// npos is larger than what remains, and substr stops at the end of the text.
std::string lineStarting(const std::string& text, std::string_view start) {
    std::size_t at = text.find("\n" + std::string(start));
    if (at == std::string::npos) return {};
    at += 1 + start.size();
    return text.substr(at, text.find('\n', at) - at);
}

// Fixes the extension, type and description, so that a test varies only the program and the icon.
DesktopAssociation frpAssociation(const std::string& program, const std::string& icon = "") {
    return DesktopAssociation(program, "frp", "application/x-frp", "ReportLib报表文件", icon);
}

// Writes into fresh XDG folders; PATH names only the tools a test puts there.
class DesktopWriteTest : public testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // getenv gives null for an unset variable, and a string must not be built from null.
        savedPath_ = path ? path : "";
        // Points at a folder the fixture never fills, so that a refresh cannot run the tools
        // installed on the machine.
        setenv("PATH", (home_.root() / "no tools").c_str(), 1);
    }
    // Runs after a failed test too, so a changed PATH does not reach the tests that follow.
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    // Fake tools that record their arguments, one a line, and end with exitCode.
    std::filesystem::path fakeTools(int exitCode) {
        std::filesystem::path bin = home_.root() / "bin";
        for (const char* tool : {"update-mime-database", "update-desktop-database"}) {
            // printf has to be the shell's own, because PATH will name nothing but this folder.
            // The record lands beside the script, for example bin/update-mime-database.args.
            putFile(bin / tool, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit " +
                                    std::to_string(exitCode) + "\n");
            // Without the execute permission the script could not be started as a program.
            std::filesystem::permissions(bin / tool, std::filesystem::perms::owner_all);
        }
        setenv("PATH", bin.c_str(), 1);
        return bin;
    }

    test::TemporaryXdgHome home_;
    // PATH as it was before the test. The test of the real MIME database puts it back early.
    std::string savedPath_;
};

TEST(DesktopAssociationTest, ExecOpensTheDocumentWithThatVeryProgram) {
    // Each path has characters that some layer of the Exec value treats specially: blanks and
    // quotes for the arguments, backslashes for both escape levels, percent signs for the field
    // codes. A layer left out or applied in the wrong order gives another path or no result.
    const std::string programs[] = {
        "/usr/bin/frprint",
        "/opt/my reports/frprint",
        "/opt/\"quoted\" and 'single'/frprint",
        "/home/$USER/`id`/back\\slash\\\\/frprint",
        "/opt/100%/%f %u/frprint",
        "/opt/~;|&<>*?#()=/frprint",
        "/opt/报表/ leading blank",
    };
    for (const std::string& program : programs) {
        std::string exec = lineStarting(frpAssociation(program).desktopEntryText(), "Exec=");
        // Exactly two arguments are expected. Unquoted, "/opt/my reports/frprint" would give
        // three: "/opt/my", "reports/frprint" and "%f".
        EXPECT_EQ(execArguments(exec), (std::vector<std::string>{program, "%f"}))
            << program << " -> " << exec;
    }
}

TEST(DesktopAssociationTest, TextsThatCannotBeWrittenSafelyAreRefused) {
    // Each row has one flaw. The description names it and is also passed as the file type's
    // description; in the last row the description is itself the flaw, as it contains a tab.
    struct Case {
        const char* program;
        const char* extension;
        const char* mimeType;
        const char* description;
    } cases[] = {
        {"frprint", "frp", "application/x-frp", "relative program path"},
        {"/opt/a\nb/frprint", "frp", "application/x-frp", "control character"},
        {"/opt/\xB1\xA8/frprint", "frp", "application/x-frp", "not UTF-8"},
        {"/usr/bin/frprint", "", "application/x-frp", "empty extension"},
        {"/usr/bin/frprint", "f/rp", "application/x-frp", "path in extension"},
        {"/usr/bin/frprint", "*", "application/x-frp", "glob in extension"},
        {"/usr/bin/frprint", "frp", "application", "no subtype"},
        {"/usr/bin/frprint", "frp", "application/x frp", "blank in type"},
        {"/usr/bin/frprint", "frp", "application/\"x\"", "quote in type"},
        {"/usr/bin/frprint", "frp", "application/x-frp", "tab\tin description"},
    };
    for (const Case& c : cases) {
        // The constructor itself refuses, so no object comes into being from which a bad file
        // could be written.
        EXPECT_THROW(DesktopAssociation(c.program, c.extension, c.mimeType, c.description, ""),
                     Exception)
            << c.description;
    }
}

TEST_F(DesktopWriteTest, WritesThePackageTheEntryAndTheDefault) {
    // Another type already has its default here, so the result shows that the new entry goes to
    // the head of the group and the old line stays.
    putFile(home_.config() / "mimeapps.list",
            "[Default Applications]\ntext/plain=editor.desktop;\n");
    frpAssociation("/usr/bin/frprint", "x-office-document").write();

    EXPECT_EQ(fileText(home_.data() / "mime/packages/frprint.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-frp\">\n"
              "    <comment>ReportLib报表文件</comment>\n"
              "    <icon name=\"x-office-document\"/>\n"
              "    <glob pattern=\"*.frp\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // Compared as a whole, so an added key or another order of lines fails as well. The icon is a
    // plain name here and therefore appears both in the package and in this entry.
    EXPECT_EQ(fileText(home_.data() / "applications/frprint.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=frprint\n"
              "Exec=\"/usr/bin/frprint\" %f\n"
              "MimeType=application/x-frp;\n"
              "Icon=x-office-document\n"
              "NoDisplay=true\n"
              "Terminal=false\n");
    EXPECT_EQ(fileText(home_.config() / "mimeapps.list"),
              "[Default Applications]\n"
              "application/x-frp=frprint.desktop;\n"
              "text/plain=editor.desktop;\n");
}

TEST(DesktopAssociationTest, AnIconPathIsNoMimeIconAndNoIconWritesNoLine) {
    // The icon element of a MIME package takes the name of a theme icon, whereas Icon= in a
    // desktop entry takes a name or an absolute path.
    std::string withPath =
        frpAssociation("/usr/bin/frprint", "/opt/fr/report.png").mimePackageText();
    EXPECT_EQ(withPath.find("<icon"), std::string::npos);
    EXPECT_EQ(
        lineStarting(frpAssociation("/usr/bin/frprint", "/opt/fr/report.png").desktopEntryText(),
                     "Icon="),
        "/opt/fr/report.png");
    EXPECT_EQ(frpAssociation("/usr/bin/frprint").desktopEntryText().find("Icon"),
              std::string::npos);
    // Markup in the description stays text.
    std::string package =
        DesktopAssociation("/usr/bin/frprint", "frp", "application/x-frp", "<b>&\"", "")
            .mimePackageText();
    // The ampersand must not be escaped after the other characters, or &lt; would turn into
    // &amp;lt;.
    EXPECT_NE(package.find("<comment>&lt;b&gt;&amp;&quot;</comment>"), std::string::npos);
}

// An existing entry of the group is rewritten where it stands, and otherwise a new one goes right
// below the group's heading. In the third case the list
// "viewer.desktop;frprint.desktop;;old.desktop" becomes
// "frprint.desktop;viewer.desktop;old.desktop;": ours moves to the front, its second mention and
// the empty item go, and the others keep their order.
TEST(MimeAppsListTest, TheDefaultIsSetAndEverythingElseKept) {
    struct Case {
        const char* name;
        std::string existing;
        std::string expected;
    } cases[] = {
        {"no file", "", "[Default Applications]\napplication/x-frp=frprint.desktop;\n"},
        {"no group, no final line end", "[Added Associations]\napplication/x-frp=viewer.desktop;",
         "[Added Associations]\napplication/x-frp=viewer.desktop;\n\n"
         "[Default Applications]\napplication/x-frp=frprint.desktop;\n"},
        {"others stay after ours, ours only once",
         "# mine\n[Default Applications]\ntext/plain=ed.desktop\n"
         " application/x-frp = viewer.desktop;frprint.desktop;;old.desktop\n"
         "[Other]\napplication/x-frp=keep.desktop;\n",
         "# mine\n[Default Applications]\ntext/plain=ed.desktop\n"
         "application/x-frp=frprint.desktop;viewer.desktop;old.desktop;\n"
         "[Other]\napplication/x-frp=keep.desktop;\n"},
        {"the entry of another group is not ours",
         "[Default Applications]\n[Other]\napplication/x-frp=keep.desktop;\n",
         "[Default Applications]\napplication/x-frp=frprint.desktop;\n"
         "[Other]\napplication/x-frp=keep.desktop;\n"},
        {"lines it cannot read stay as they are",
         "\xFF\xFE garbage\r\n[Default Applications]\r\n#application/x-frp=x\n=\n",
         "\xFF\xFE garbage\r\n[Default Applications]\r\napplication/x-frp=frprint.desktop;\n"
         "#application/x-frp=x\n=\n"},
    };
    for (const Case& c : cases) {
        // Whole texts are compared, so foreign lines are checked byte for byte, carriage returns
        // and invalid UTF-8 included. The inserted line ends with a bare line feed even among
        // lines that end otherwise.
        EXPECT_EQ(mimeAppsWithDefault(c.existing, "application/x-frp", "frprint.desktop"),
                  c.expected)
            << c.name;
    }
}

TEST_F(DesktopWriteTest, ToolsGetTheFoldersAsTheyAreWithoutAShell) {
    // A data folder that a shell would split and expand.
    setenv("XDG_DATA_HOME", (home_.root() / "da ta $HOME \"q\" `x`;").c_str(), 1);
    std::filesystem::path bin = fakeTools(0);
    frpAssociation("/usr/bin/frprint").write().refresh();
    // The scripts write one line for each argument, so a single line with the unchanged path
    // proves that the tool got exactly one argument. A shell would have split it at the blank.
    std::string data = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(fileText(bin / "update-mime-database.args"), data + "/mime\n");
    EXPECT_EQ(fileText(bin / "update-desktop-database.args"), data + "/applications\n");
}

TEST_F(DesktopWriteTest, AFailingToolIsAnErrorAndAMissingOneIsNot) {
    fakeTools(3);
    // FAIL() normally returns from the test instead of throwing, so the handler below does not
    // hide it.
    try {
        frpAssociation("/usr/bin/frprint").write().refresh();
        FAIL() << "a failing tool must raise";
    } catch (const Exception& error) {
        EXPECT_NE(error.message().find("update-mime-database"), std::string::npos);
        EXPECT_NE(error.message().find("exit code 3"), std::string::npos) << error.message();
    }
    // The fake tools made no caches, so there is still something to refresh, but now no tool to be
    // found.
    setenv("PATH", (home_.root() / "empty").c_str(), 1);
    EXPECT_NO_THROW(frpAssociation("/usr/bin/frprint").write().refresh());
}

TEST_F(DesktopWriteTest, OnlyFilesThatChangedOrCachesOlderThanTheirFilesAreRefreshed) {
    // The tools make their caches, as the real ones do.
    std::filesystem::path bin = home_.root() / "bin";
    for (const auto& [tool, cache] : {std::pair{"update-mime-database", "mime.cache"},
                                      std::pair{"update-desktop-database", "mimeinfo.cache"}}) {
        // Creates an empty cache in the folder given as the argument, or renews the time of an
        // existing one. That time decides whether the cache counts as older than its files.
        putFile(bin / tool, std::string("#!/bin/sh\n: > \"$1/") + cache + "\"\n");
        std::filesystem::permissions(bin / tool, std::filesystem::perms::owner_all);
    }
    setenv("PATH", bin.c_str(), 1);
    // Makes the result comparable in one step: the MIME cache first, then the one of the
    // applications.
    const auto stale = [](const DesktopCaches& caches) {
        return std::pair{caches.mime, caches.applications};
    };
    // Kept because refresh() is called on it only after a second write() has looked at the stale
    // caches.
    DesktopCaches first = frpAssociation("/usr/bin/frprint").write();
    EXPECT_EQ(stale(first), std::pair(true, true));
    // Not refreshed: the next start refreshes them still.
    EXPECT_EQ(stale(frpAssociation("/usr/bin/frprint").write()), std::pair(true, true));
    first.refresh();
    EXPECT_EQ(stale(frpAssociation("/usr/bin/frprint").write()), std::pair(false, false));
    // The program moved: only its desktop entry changes.
    EXPECT_EQ(stale(frpAssociation("/opt/frprint").write()), std::pair(false, true));
    // An unchanged package must not even be rewritten: the new time would make it younger than its
    // cache and cause a needless refresh.
    const auto written = std::filesystem::last_write_time(DesktopAssociation::mimePackagePath());
    frpAssociation("/opt/frprint").write();
    EXPECT_EQ(std::filesystem::last_write_time(DesktopAssociation::mimePackagePath()), written);
}

TEST_F(DesktopWriteTest, TheRealMimeDatabaseTakesThePackage) {
    // Undoes the fixture's PATH, so that both the search below and refresh() see the installed
    // tools.
    setenv("PATH", savedPath_.c_str(), 1);
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        GTEST_SKIP() << "update-mime-database is not installed";
    }
    frpAssociation("/usr/bin/frprint").write().refresh();
    std::string globs =
        fileText(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "mime/globs2");
    // Lines of globs2 begin with a weight, so only the type and the pattern after it are searched
    // for.
    EXPECT_NE(globs.find("application/x-frp:*.frp"), std::string::npos) << globs;
}

TEST_F(DesktopWriteTest, AFileThatCannotBeWrittenIsNamedAndOthersAreKept) {
    // A plain file in place of the data folder makes the creation of folders below it fail even
    // for root, whom a read-only folder would not stop.
    putFile(home_.root() / "blocker", "");
    setenv("XDG_DATA_HOME", (home_.root() / "blocker").c_str(), 1);
    try {
        frpAssociation("/usr/bin/frprint").write();
        FAIL() << "the write must raise";
    } catch (const Exception& error) {
        // The path is asked for while XDG_DATA_HOME still names the blocker, so it is the one that
        // write() tried.
        EXPECT_NE(error.message().find(DesktopAssociation::mimePackagePath()), std::string::npos)
            << error.message();
    }
    // A mimeapps.list too large to be one is not rewritten from a part of it.
    setenv("XDG_DATA_HOME", home_.data().c_str(), 1);
    // 1048577 bytes, one more than 1 MiB.
    std::string huge(1024 * 1024 + 1, 'x');
    putFile(home_.config() / "mimeapps.list", huge);
    EXPECT_THROW(frpAssociation("/usr/bin/frprint").write(), Exception);
    EXPECT_EQ(fileText(home_.config() / "mimeapps.list"), huge);
}

}  // namespace
}  // namespace fr
