#pragma once
// The command line of frprint-build: the template, where the pages go, the database and the
// data sets and report variables to register. Texts stay as the user wrote them (UTF-8);
// the host turns names into code page bytes where the report needs them.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/Exception.h"

namespace fr::build {

// A command line that cannot be run; the message says why, the usage follows it.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

struct DataSetOption {
    QString path;  // NAME, FORM.NAME or FORM.MODULE.NAME
    QString sql;
};

struct VariableOption {
    QString name;
    QString expression;
};

struct BuildOptions {
    QString templateFile;
    std::optional<QString> outputFile;
    bool show = false;
    std::optional<QString> database;
    std::vector<DataSetOption> dataSets;
    std::vector<VariableOption> variables;
    bool help = false;
};

// The options of arguments (without the program's name). Raises UsageError.
BuildOptions ParseBuildOptions(const QStringList& arguments);

// The usage text, ending with a line break.
const char* UsageText();

}  // namespace fr::build
