/*
 * Fills placeholders in text and reads the templates that contain them. Filling works on one line
 * at a time: the finished part collects in a buffer of its own, which is added to the output only
 * if no empty value turned up in that line.
 */
#include "platform/desktop/TemplateText.h"

#include <QFile>

#include "platform/Exception.h"

// The templates live in the platform library's resources, which a static library must
// pull in by name; this cannot stand inside a namespace.
static void initDesktopTemplates() {
    Q_INIT_RESOURCE(desktop_templates);
}

namespace fr {

std::string filledTemplate(std::string_view text,
                           const std::map<std::string, std::string>& values) {
    std::string out;
    while (!text.empty()) {
        // The newline stays part of the line, so a dropped line leaves no blank one behind.
        std::size_t end = text.find('\n');
        std::string_view line =
            text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        std::string filled;
        bool keep = true;
        while (!line.empty()) {
            std::size_t open = line.find('@');
            std::size_t close = open == std::string_view::npos ? open : line.find('@', open + 1);
            if (close == std::string_view::npos) {
                filled += line;
                break;
            }
            auto value = values.find(std::string(line.substr(open + 1, close - open - 1)));
            // Only the first '@' is passed over, since the second may open a real name: in "a@b
            // @NAME@" the text "b " is no name, and the search goes on from there and finds NAME.
            if (value == values.end()) {  // a lone '@': text
                filled += line.substr(0, open + 1);
                line.remove_prefix(open + 1);
                continue;
            }
            if (value->second.empty()) {
                keep = false;
                break;
            }
            filled += line.substr(0, open);
            filled += value->second;
            line.remove_prefix(close + 1);
        }
        if (keep) out += filled;
    }
    return out;
}

std::string resourceTemplate(const char* path) {
    // Has to come before the open, which finds the path only once the resources are registered.
    initDesktopTemplates();
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Exception(std::string("The built-in template ") + path + " is missing.");
    }
    return file.readAll().toStdString();
}

}  // namespace fr
