#pragma once
// Where the data of a build lives: an SQLite file, or a database server named by a URL
// DRIVER://[USER@][HOST][:PORT]/DATABASE[?OPTION=VALUE&...] for a Qt SQL driver. A URL never
// carries a password: it would stand on the command line, visible to every user of the
// machine. The driver's own environment gives it (libpq reads PGPASSWORD and ~/.pgpass, the
// MySQL client MYSQL_PWD), or FRPRINT_DATABASE_PASSWORD for any driver.

#include <QString>

namespace fr::build {

struct DatabaseAddress {
    QString driver;  // the Qt SQL driver: QSQLITE, QPSQL, QMYSQL, QODBC
    QString databaseName;
    QString host;
    int port = -1;
    QString user;
    // The driver's connection options, "NAME=VALUE;..." as QSqlDatabase takes them.
    QString connectOptions;

    // The address as messages name it (never with a password).
    QString display() const;
};

// The address that text names: a URL when it holds "://", else an SQLite file. Raises
// Exception for a URL that cannot be used (unknown driver, a password in it, no database).
DatabaseAddress ParseDatabaseAddress(const QString& text);

// Opens the address on a new Qt SQL connection of that name. Raises Exception with the
// database's own message when it cannot be opened; the connection is then removed again.
void OpenDatabase(const DatabaseAddress& address, const QString& connectionName);

}  // namespace fr::build
