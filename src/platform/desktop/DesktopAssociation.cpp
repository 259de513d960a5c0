/*
 * Checks the values of a file association, fills them into two templates and writes the MIME
 * package, the desktop entry and the default program. The constructor refuses unfit values, so the
 * text methods and write use them without checking again. write compares before it replaces a file
 * and returns which caches are stale; calling refresh on that result starts the tools and raises
 * when one fails.
 */
#include "platform/desktop/DesktopAssociation.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <optional>

#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/Utf8.h"
#include "platform/XdgFolders.h"
#include "platform/desktop/DesktopEntryEscaping.h"
#include "platform/desktop/MimeAppsList.h"
#include "platform/desktop/TemplateText.h"

namespace fr {
namespace {

// mimeapps.list is small; a larger one is left alone rather than rewritten from a part.
constexpr std::size_t kMaxMimeAppsSize = 1024 * 1024;
// Applied to the start and to the run separately, so each of the two waits may take up to 60,000
// ms.
constexpr int kToolTimeoutMs = 60 * 1000;

[[noreturn]] void refuse(std::string_view what, std::string_view value, std::string_view why) {
    throw Exception("Cannot register the file type: the " + std::string(what) + " \"" +
                    std::string(value) + "\" " + std::string(why) + ".");
}

void checkText(std::string_view what, std::string_view value) {
    if (!isValidUtf8(value)) refuse(what, value, "is not UTF-8 text");
    for (char c : value) {
        // The cast keeps UTF-8 text such as "é" (bytes C3 A9) from being refused: where char is
        // signed, those bytes are negative and would count as below 0x20.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            refuse(what, value, "holds control characters");
        }
    }
}

// type/subtype of restricted names (RFC 6838).
bool isMimeType(std::string_view type) {
    auto isNameChar = [](char c, bool first) {
        bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return alphanumeric ||
               (!first && std::string_view("!#$&^_.+-").find(c) != std::string_view::npos);
    };
    auto isName = [&](std::string_view name) {
        // The length limit holds for the type and the subtype separately, not for the two
        // together.
        if (name.empty() || name.size() > 127) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (!isNameChar(name[i], i == 0)) return false;
        }
        return true;
    };
    // Splits at the first slash only. In "a/b/c" the subtype is "b/c", which fails because a slash
    // is not a name character.
    std::size_t slash = type.find('/');
    return slash != std::string_view::npos && isName(type.substr(0, slash)) &&
           isName(type.substr(slash + 1));
}

// Turns <, >, & and the double quote into entities. A MIME type needs this too, since isMimeType
// lets & through.
std::string xmlEscaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

void runTool(const char* name, const std::string& folder) {
    QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) return;  // not installed: then there is no such cache to refresh
    QProcess process;
    process.setProgram(program);
    process.setArguments({QString::fromStdString(folder)});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    std::string failure;
    if (!process.waitForStarted(kToolTimeoutMs)) {
        failure = "could not be started";
    } else if (!process.waitForFinished(kToolTimeoutMs)) {
        // kill does not wait for the process to end; the wait after it gives the process time to
        // do so before the QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        failure = "did not finish";
    } else if (process.exitStatus() != QProcess::NormalExit) {
        failure = "crashed";
    } else if (process.exitCode() != 0) {
        failure = "ended with exit code " + std::to_string(process.exitCode());
    }
    if (!failure.empty()) {
        throw Exception("\"" + program.toStdString() + "\" " + failure + " on \"" + folder + "\".");
    }
}

// Writes text to path unless the file holds it already; true when it was written.
bool writeWhenChanged(const std::string& path, const std::string& text) {
    std::optional<std::string> current;
    try {
        // The size of the new text is limit enough: a larger file cannot be equal to it.
        current = readSmallFile(path, text.size());
    } catch (const FileOpenError&) {
        // Unreadable or larger: written anew.
    }
    // An empty optional never equals a text, so a path that gave no content is written, even with
    // an empty text.
    if (current == text) return false;
    writeFileAtomically(path, text);
    return true;
}

// The cache is missing, or older than the file it is made from.
bool staleCache(const std::string& cache, const std::string& source) {
    std::error_code error;
    const auto made = std::filesystem::last_write_time(cache, error);
    if (error) return true;
    const auto changed = std::filesystem::last_write_time(source, error);
    // Equal times count as fresh. A source whose time cannot be read counts as stale, which costs
    // at most a needless refresh.
    return error || made < changed;
}

std::string mimeFolder() {
    return xdgDataHome() + "/mime";
}

std::string applicationsFolder() {
    return xdgDataHome() + "/applications";
}

}  // namespace

void DesktopCaches::refresh() const {
    // When this tool fails, the exception skips the second one. The applications cache then stays
    // older than its entry, and a later write can still report it from the file times.
    if (mime) runTool("update-mime-database", mimeFolder());
    if (applications) runTool("update-desktop-database", applicationsFolder());
}

DesktopAssociation::DesktopAssociation(std::string executablePath, std::string extension,
                                       std::string mimeType, std::string description,
                                       std::string iconName)
    : executablePath_(std::move(executablePath)),
      extension_(std::move(extension)),
      mimeType_(std::move(mimeType)),
      description_(std::move(description)),
      iconName_(std::move(iconName)) {
    checkText("program path", executablePath_);
    if (!executablePath_.starts_with('/'))
        refuse("program path", executablePath_, "is not absolute");
    checkText("extension", extension_);
    // The dot is refused anywhere, so "frp" passes while ".frp" and "tar.gz" do not.
    if (extension_.empty() || extension_.find_first_of("/\\*?[]. ") != std::string::npos) {
        refuse("extension", extension_, "is not a plain file-name extension");
    }
    // checkText is not needed here: isMimeType admits only ASCII letters, digits and a few signs.
    // desktopEntryText relies on this when it inserts the type unescaped.
    if (!isMimeType(mimeType_)) refuse("MIME type", mimeType_, "is not a valid MIME type name");
    checkText("description", description_);
    checkText("icon name", iconName_);
}

std::string DesktopAssociation::mimePackagePath() {
    return xdgDataHome() + "/mime/packages/frprint.xml";
}

std::string DesktopAssociation::desktopEntryPath() {
    return xdgDataHome() + "/applications/" + kDesktopFileId;
}

std::string DesktopAssociation::mimeAppsListPath() {
    return xdgConfigHome() + "/mimeapps.list";
}

std::string DesktopAssociation::mimePackageText() const {
    // The MIME icon is a theme name; a path goes to the desktop entry only.
    bool iconIsName = iconName_.find('/') == std::string::npos;
    return filledTemplate(resourceTemplate(":/frprint/desktop/frprint.xml.in"),
                          {{"MIME_TYPE", xmlEscaped(mimeType_)},
                           {"DESCRIPTION", xmlEscaped(description_)},
                           {"ICON_NAME", iconIsName ? xmlEscaped(iconName_) : std::string()},
                           {"EXTENSION", xmlEscaped(extension_)}});
}

std::string DesktopAssociation::desktopEntryText() const {
    return filledTemplate(
        resourceTemplate(":/frprint/desktop/frprint.desktop.in"),
        {{"EXEC", desktopEntryString(desktopExecArgument(executablePath_) + " %f")},
         {"MIME_TYPE", mimeType_},
         {"ICON", desktopEntryString(iconName_)}});
}

DesktopCaches DesktopAssociation::write() const {
    DesktopCaches stale;
    const std::string package = mimePackagePath();
    // The times are compared only when the text was unchanged; a file written just now makes its
    // cache stale in any case.
    stale.mime = writeWhenChanged(package, mimePackageText()) ||
                 staleCache(mimeFolder() + "/mime.cache", package);
    const std::string entry = desktopEntryPath();
    stale.applications = writeWhenChanged(entry, desktopEntryText()) ||
                         staleCache(applicationsFolder() + "/mimeinfo.cache", entry);
    std::string listPath = mimeAppsListPath();
    // No content reads as an empty list, to which the default is added. An exception from this
    // read is not caught, unlike in writeWhenChanged, so a list that could not be read is not
    // overwritten and the user's other defaults stay.
    std::string list = readSmallFile(listPath, kMaxMimeAppsSize).value_or(std::string());
    // The result is dropped because neither cache flag depends on mimeapps.list.
    writeWhenChanged(listPath, mimeAppsWithDefault(list, mimeType_, kDesktopFileId));
    return stale;
}

}  // namespace fr
