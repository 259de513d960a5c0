/*
 * Turns the text of the --database option into a DatabaseAddress and opens that address as a named
 * Qt SQL connection. Parsing touches neither the disk nor the network: it only sorts the text into
 * fields and refuses what cannot work. OpenDatabase then checks the driver and the file, copies
 * the fields into the connection and opens it. Both halves fail through refuse(), so a caller sees
 * a single kind of exception.
 */
#include "DatabaseAddress.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>
#include <cstdlib>

#include "platform/Exception.h"

namespace fr::build {
namespace {

struct Scheme {
    const char* name;
    const char* driver;
};

// Several URL schemes may share a driver. Names must be lower case here, since the parser lowers
// the scheme before it compares.
constexpr Scheme kSchemes[] = {
    {"postgresql", "QPSQL"}, {"postgres", "QPSQL"}, {"mysql", "QMYSQL"},
    {"mariadb", "QMYSQL"},   {"odbc", "QODBC"},     {"sqlite", "QSQLITE"},
};

// Marked as not returning, which is why callers go on without an else, for example using the found
// scheme right after its null check.
[[noreturn]] void refuse(const QString& why) {
    throw Exception(why.toStdString());
}

DatabaseAddress sqliteFile(const QString& fileName) {
    if (fileName.isEmpty()) refuse("The database names no file");
    DatabaseAddress address;
    address.driver = "QSQLITE";
    address.databaseName = fileName;
    // A build only reads; opened so, a mistyped name cannot leave an empty database behind.
    address.connectOptions = "QSQLITE_OPEN_READONLY";
    return address;
}

}  // namespace

QString DatabaseAddress::display() const {
    // For a file the name says enough. A server reads like: QPSQL database "shop" as ann on
    // db:5433.
    if (driver == "QSQLITE") return databaseName;
    QString text = driver + " database \"" + databaseName + "\"";
    if (!host.isEmpty() || !user.isEmpty()) {
        text += " as ";
        text += user.isEmpty() ? QString("the default user") : user;
        if (!host.isEmpty()) text += " on " + host;
        if (port >= 0) text += ":" + QString::number(port);
    }
    return text;
}

DatabaseAddress ParseDatabaseAddress(const QString& text) {
    // Anything without "://" is taken as a file name, so plain paths never go through URL parsing.
    if (!text.contains("://")) return sqliteFile(text);
    const QUrl url(text, QUrl::StrictMode);
    // Not the URL itself in messages: whatever it holds stays off the screen.
    if (!url.isValid()) refuse("The database URL cannot be read: " + url.errorString());
    const QString scheme = url.scheme().toLower();
    const Scheme* found = nullptr;
    for (const Scheme& known : kSchemes) {
        if (scheme == QLatin1String(known.name)) found = &known;
    }
    if (!found)
        refuse("The database URL names no known driver (\"" + scheme +
               "\"); use postgresql, mysql, odbc or sqlite");
    QUrlQuery query(url);
    const bool passwordGiven = !url.password().isEmpty() || query.hasQueryItem("password") ||
                               query.hasQueryItem("PASSWORD");
    if (passwordGiven)
        refuse(
            "The database URL holds a password, which a command line shows to every user of "
            "the machine. Give it through the driver's environment (PGPASSWORD or ~/.pgpass "
            "for PostgreSQL, MYSQL_PWD for MySQL) or FRPRINT_DATABASE_PASSWORD instead.");
    QString path = url.path(QUrl::FullyDecoded);
    if (QLatin1String(found->driver) == QLatin1String("QSQLITE")) return sqliteFile(path);
    if (path.startsWith('/')) path.remove(0, 1);

    DatabaseAddress address;
    address.driver = found->driver;
    address.databaseName = path;
    address.user = url.userName(QUrl::FullyDecoded);
    address.host = url.host(QUrl::FullyDecoded);
    // Without a port this stays -1, which tells OpenDatabase to leave the port to the driver.
    address.port = url.port(-1);
    QStringList options;
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // Replaces the host taken from the URL's server part. A socket folder has to come this
        // way, because its slashes cannot stand in that part.
        if (name == "host") {
            address.host = value;
        } else if (name == "port") {
            bool number = false;
            address.port = value.toInt(&number);
            // The range test is needed besides the conversion: "70000" converts well but is no
            // port.
            if (!number || address.port < 0 || address.port > 65535)
                refuse("The database URL's port is no port number: " + value);
        } else {
            // The options are joined with ";" below, so one inside a value would start a new
            // option. Two plain ones give "connect_timeout=5;sslmode=require".
            if (value.contains(';')) refuse("The database URL's option " + name + " holds a \";\"");
            options << name + "=" + value;
        }
    }
    address.connectOptions = options.join(';');
    if (address.databaseName.isEmpty()) refuse("The database URL names no database");
    return address;
}

void OpenDatabase(const DatabaseAddress& address, const QString& connectionName) {
    if (!QSqlDatabase::isDriverAvailable(address.driver))
        refuse("The Qt SQL driver " + address.driver + " is not installed");
    // Checked beforehand to give a plain message; a folder of that name is refused too.
    if (address.driver == "QSQLITE" && !QFileInfo(address.databaseName).isFile())
        refuse("Cannot open database \"" + address.databaseName + "\": there is no such file");
    // The failure is kept as text instead of thrown at once, because the connection has to be
    // removed first, and that must wait until the handle in the block below is gone. Qt warns when
    // a connection is removed while a QSqlDatabase for it still exists.
    QString failure;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(address.driver, connectionName);
        database.setDatabaseName(address.databaseName);
        if (!address.host.isEmpty()) database.setHostName(address.host);
        if (address.port >= 0) database.setPort(address.port);
        if (!address.user.isEmpty()) database.setUserName(address.user);
        // Only a variable that exists sets a password; otherwise the driver is left to find one
        // itself.
        if (const char* password = std::getenv("FRPRINT_DATABASE_PASSWORD"))
            database.setPassword(QString::fromLocal8Bit(password));
        // Qt applies connection options when the connection opens, so they must be set before
        // open().
        database.setConnectOptions(address.connectOptions);
        if (!database.open())
            failure = "Cannot open " + address.display() + ": " + database.lastError().text();
    }
    if (failure.isEmpty()) return;
    QSqlDatabase::removeDatabase(connectionName);
    refuse(failure);
}

}  // namespace fr::build
