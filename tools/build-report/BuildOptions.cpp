/*
 * Turns the argument list into a BuildOptions value in one pass from left to right, and throws
 * UsageError at the first argument it cannot accept. Options take their value through one shared
 * helper, and the two NAME=VALUE options are then split by splitAssignment, with checkPath testing
 * the names of data sets. Rules that concern several options together wait until the loop has
 * ended, so the order of the arguments does not matter for them.
 */
#include "BuildOptions.h"

namespace fr::build {
namespace {

// "NAME=VALUE" split at its first "=": a query or an expression may hold more of them.
std::pair<QString, QString> splitAssignment(const QString& option, const QString& text) {
    // For "Orders=select * from t where id=5" this finds the sign after Orders, and the one in the
    // query stays part of the value.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    // Covers both a missing sign (-1) and an empty name (0).
    if (equals <= 0)
        throw UsageError((option + " needs NAME=VALUE, not \"" + text + "\"").toStdString());
    const QString value = text.mid(equals + 1);
    // The trimmed copy serves only this test; the value itself is returned with its blanks, while
    // the name is returned without them.
    if (value.trimmed().isEmpty())
        throw UsageError((option + " " + text.left(equals) + " has no value").toStdString());
    return {text.left(equals).trimmed(), value};
}

void checkPath(const QString& path) {
    // split keeps empty parts, so "A..B" yields three parts with an empty one in the middle and is
    // refused, as is "A.B.C.D" with its four.
    const QStringList parts = path.split(QLatin1Char('.'));
    bool empty = false;
    for (const QString& part : parts)
        empty = empty || part.trimmed().isEmpty();
    if (parts.size() > 3 || empty)
        throw UsageError(
            ("--dataset " + path + ": a data set is named NAME, FORM.NAME or FORM.MODULE.NAME")
                .toStdString());
}

}  // namespace

BuildOptions ParseBuildOptions(const QStringList& arguments) {
    BuildOptions options;
    bool onlyFiles = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        // A lone "-" counts as a file name, and so does everything after "--", which allows a
        // template whose name begins with a dash.
        if (onlyFiles || !argument.startsWith(QLatin1Char('-')) || argument == "-") {
            if (!options.templateFile.isEmpty())
                throw UsageError(
                    ("one template at a time: \"" + argument + "\" is a second").toStdString());
            options.templateFile = argument;
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        // --name=value and --name value alike.
        std::optional<QString> inlineValue;
        // Only long options are split, so "-o=x" ends as an unknown option.
        // "--dataset=Orders=select 1" becomes the option --dataset with the value "Orders=select
        // 1", which splitAssignment then divides once more.
        if (argument.startsWith("--")) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            if (equals > 0) {
                inlineValue = argument.mid(equals + 1);
                argument = argument.left(equals);
            }
        }
        // Takes the inline value if there is one, else the next argument as it stands, even if
        // that begins with a dash. In the second case it moves the loop's own index forward, so a
        // branch must call it just once; a second call would swallow another argument.
        auto value = [&]() -> QString {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= arguments.size())
                throw UsageError((argument + " needs a value").toStdString());
            return arguments[++i];
        };
        if (argument == "-h" || argument == "--help") {
            // Parsing goes on after this, so a wrong argument further along still raises
            // UsageError even though help was asked for.
            options.help = true;
        } else if (argument == "-o" || argument == "--output") {
            if (options.outputFile) throw UsageError("one output file at a time");
            options.outputFile = value();
            if (options.outputFile->isEmpty()) throw UsageError("-o needs a file name");
        } else if (argument == "--show") {
            // The flag never calls value(), so without this test an inline value would be dropped
            // silently.
            if (inlineValue) throw UsageError("--show takes no value");
            options.show = true;
        } else if (argument == "--database") {
            if (options.database) throw UsageError("one database at a time");
            options.database = value();
            if (options.database->isEmpty()) throw UsageError("--database needs a file or URL");
        } else if (argument == "--dataset") {
            auto [path, sql] = splitAssignment("--dataset", value());
            checkPath(path);
            for (const DataSetOption& known : options.dataSets) {
                // Names are compared without regard to case, so "Orders" and "orders" count as the
                // same data set.
                if (known.path.compare(path, Qt::CaseInsensitive) == 0)
                    throw UsageError(("--dataset " + path + " is given twice").toStdString());
            }
            options.dataSets.push_back({path, sql});
        } else if (argument == "--variable") {
            auto [name, expression] = splitAssignment("--variable", value());
            // Unlike data sets, variables are not checked for repeated names; they are kept in the
            // order given, and the host sets them in that order.
            options.variables.push_back({name, expression});
        } else {
            throw UsageError(("unknown option " + argument).toStdString());
        }
    }
    // Help leaves before the completeness checks, so "--help" alone is a valid command line.
    if (options.help) return options;
    if (options.templateFile.isEmpty()) throw UsageError("no template named");
    if (!options.outputFile && !options.show)
        throw UsageError("nothing to do: name an output file (-o) or show the pages (--show)");
    // The reverse is allowed: a database without data sets passes, and the host still opens it.
    if (!options.dataSets.empty() && !options.database)
        throw UsageError("data sets need a database (--database)");
    return options;
}

const char* UsageText() {
    // A raw literal, printed with its line breaks as they stand here. It repeats rules enforced
    // elsewhere, such as the URL form and the shape of data set names, so a change to
    // ParseDatabaseAddress or checkPath needs a matching change here.
    return R"(usage: frprint-build TEMPLATE [-o OUT.frp] [--show] [--database FILE|URL]
                     [--dataset PATH=SELECT...]... [--variable NAME=EXPRESSION]...

Builds the report template TEMPLATE from its data into prepared pages.

  -o OUT.frp               write the prepared pages to OUT.frp; an old file is replaced
                           only once the new one is complete, and kept when the build fails
  --show                   show the pages in the preview window (needs a display)
  --database FILE|URL      an SQLite database file (opened read-only), or a URL
                           DRIVER://[USER@][HOST][:PORT]/DATABASE[?OPTION=VALUE&...] for
                           the Qt SQL drivers: postgresql, mysql, odbc; the option host=FOLDER
                           names a socket folder, other options go to the driver. A password
                           never stands in the URL: the driver's own environment gives it
                           (PGPASSWORD or ~/.pgpass for PostgreSQL, MYSQL_PWD for MySQL), or
                           else FRPRINT_DATABASE_PASSWORD.
  --dataset PATH=SELECT    run the query as data set PATH: NAME (in the report's form Form1),
                           FORM.NAME or FORM.MODULE.NAME. Texts read its fields as
                           [PATH.FIELD]; bands name it frNAME at the same place (frNAME,
                           FORM.frNAME, FORM.MODULE.frNAME).
  --variable NAME=EXPRESSION
                           set the report variable NAME to the expression ('text', 12.5,
                           [OTHER] * 2)

Errors go to standard error and end the program with status 1 (2 for a wrong command line).
)";
}

}  // namespace fr::build
