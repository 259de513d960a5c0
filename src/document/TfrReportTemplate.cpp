// Loading and saving a report's template: the version byte of the template stream, its
// three outcomes when it cannot be read, and the messages that report them.

#include <QString>
#include <exception>
#include <limits>

#include "document/CurrentState.h"
#include "document/DataDictionaryHandle.h"
#include "document/TfrLocale.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/ui/ErrorMessage.h"

namespace fr {
namespace {

constexpr std::uint8_t kOldestTemplateVersion = 21;
constexpr std::uint8_t kTemplateVersion = 24;
constexpr std::int32_t kErrorCaptionId = 55206;
constexpr std::int32_t kUnsupportedFormatId = 55345;

std::string unsupportedFormat() {
    return CodePage::ansi().toUtf8(ResourceString(kUnsupportedFormatId));
}

}  // namespace

void TfrReport::LoadTemplate(Stream& stream) {
    const std::string message = ReadTemplate(stream);
    if (message.empty()) return;
    ShowErrorBox(CodePage::ansi().toUnicode(ResourceString(kErrorCaptionId)),
                 QString::fromStdString(message));
}

std::string TfrReport::ReadTemplate(Stream& stream) {
    DocumentMode = 0;
    // The printer object starts before any report on this one thread: waiting for it here
    // could never end.
    if (!PrinterReady) throw Exception("Templates are read once the printer object has started");
    CurrentReport = this;
    ClearDictionary(*Dictionary);
    if (stream.remaining() == 0) return {};
    // Entries store their end as a 32-bit position.
    if (stream.size() > std::numeric_limits<std::int32_t>::max()) return unsupportedFormat();
    const std::int64_t start = stream.position();
    StreamVersion = stream.readU8();
    if (StreamVersion < kOldestTemplateVersion) {
        // No version byte: the stream starts with the body of a version-21 template.
        StreamVersion = kOldestTemplateVersion;
        stream.setPosition(start);
    }
    ErrorRecorded = 0;
    ErrorText.clear();
    if (StreamVersion > kTemplateVersion) return unsupportedFormat();
    try {
        Pages->ReadTemplateBody(stream);
    } catch (const ClassNotFoundError& missing) {
        return std::string("Report contains the following non-plugged components:\r") +
               missing.what() + "You must include these components into your project.";
    } catch (const std::exception&) {
        Pages->ClearPages();
        Pages->AddPage();
        return unsupportedFormat();
    }
    return {};
}

void TfrReport::SaveTemplate(MemoryStream& stream) {
    CurrentReport = this;
    StreamVersion = kTemplateVersion;
    stream.writeU8(kTemplateVersion);
    Pages->WriteTemplateBody(stream);
}

}  // namespace fr
