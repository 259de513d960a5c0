/*
 * Finds a field kind for each column of a query by one of three routes. ColumnFieldTypes picks the
 * route from the driver: the declared type text for SQLite, the type number for PostgreSQL, the Qt
 * type otherwise. The first two may answer ftUnknown, and then the Qt type decides as well; that
 * last lookup falls back to text, so no column ends as ftUnknown. Declared names are tested from
 * the special to the general, so the order of those tests is part of the result.
 */
#include "platform/data/SqlFieldTypes.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVariant>
#include <cctype>
#include <cstring>
#include <string>

namespace fr {
namespace {

std::string upperAscii(std::string_view text) {
    std::string result(text);
    // toupper needs a value in the unsigned char range; a negative char passed as it is would be
    // undefined behaviour.
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The statement behind a SQLite query, for what only SQLite's own interface tells.
sqlite3_stmt* sqliteStatement(const QSqlQuery& query) {
    if (!query.driver() || query.driver()->dbmsType() != QSqlDriver::SQLite) return nullptr;
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    // The cast below is valid only for a variant that holds exactly this pointer type. constData
    // points at the stored pointer, hence the extra dereference; the statement still belongs to
    // the query.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3_stmt*") != 0) return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

}  // namespace

TFieldType FieldTypeFromDeclaredType(std::string_view declared) {
    const std::string full = upperAscii(declared);
    // Without a parenthesis find gives npos and substr keeps the whole name. "NUMERIC (10,2)"
    // becomes "NUMERIC " with its space, which the is test still accepts as NUMERIC.
    const std::string name = full.substr(0, full.find('('));
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    // Matches whole leading words: "TIMESTAMP WITH TIME ZONE" is TIMESTAMP, but "DATETIME" is not
    // DATE, since a letter follows the four matched.
    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* candidate : names) {
            if (name.rfind(candidate, 0) == 0 &&
                (name.size() == std::strlen(candidate) || name[std::strlen(candidate)] == ' '))
                return true;
        }
        return false;
    };
    if (name.empty()) return ftUnknown;
    if (is({"BOOL", "BOOLEAN", "BIT"})) return ftBoolean;
    // This and the next test must come before the general INT test: BIGINT, INT8 and SMALLINT hold
    // INT too and would end as ftInteger.
    if (is({"BIGINT", "INT8", "LARGEINT"}) || has("BIG INT")) return ftLargeint;
    if (is({"SMALLINT", "INT2", "TINYINT"})) return ftSmallint;
    // SQLite's own rule: a type whose name holds INT is an integer.
    if (has("INT")) return ftInteger;
    if (is({"MONEY", "SMALLMONEY", "CURRENCY"})) return ftCurrency;
    if (is({"DATETIME", "TIMESTAMP"})) return ftDateTime;
    if (is({"DATE"})) return ftDate;
    if (is({"TIME"})) return ftTime;
    if (is({"GRAPHIC", "IMAGE", "PICTURE"})) return ftGraphic;
    if (has("BLOB") || has("BINARY") || is({"BYTEA"})) return ftBlob;
    if (has("TEXT") || has("CLOB") || is({"MEMO"})) return ftMemo;
    // Must precede the CHAR test, which NCHAR and NVARCHAR would also pass.
    if (is({"NCHAR", "NVARCHAR", "NATIONAL"})) return ftWideString;
    if (has("CHAR")) return ftString;
    if (has("REAL") || has("FLOA") || has("DOUB") || is({"NUMERIC", "DECIMAL"})) return ftFloat;
    return ftUnknown;
}

TFieldType FieldTypeFromPostgresType(int oid) {
    switch (oid) {
        case 16:  // bool
            return ftBoolean;
        case 20:  // int8
            return ftLargeint;
        case 21:  // int2
            return ftSmallint;
        case 23:  // int4
        case 26:  // oid
            return ftInteger;
        case 700:   // float4
        case 701:   // float8
        case 1700:  // numeric
            return ftFloat;
        case 790:  // money
            return ftCurrency;
        case 1082:
            return ftDate;
        case 1083:  // time
        case 1266:  // timetz
            return ftTime;
        case 1114:  // timestamp
        case 1184:  // timestamptz
            return ftDateTime;
        case 17:  // bytea
            return ftBlob;
        case 25:  // text
            return ftMemo;
        case 18:    // char
        case 19:    // name
        case 1042:  // bpchar
        case 1043:  // varchar
            return ftString;
        default:
            return ftUnknown;
    }
}

TFieldType FieldTypeFromMetaType(QMetaType type) {
    switch (type.id()) {
        case QMetaType::Bool:
            return ftBoolean;
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
            return ftInteger;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return ftLargeint;
        case QMetaType::Float:
        case QMetaType::Double:
            return ftFloat;
        case QMetaType::QDate:
            return ftDate;
        case QMetaType::QTime:
            return ftTime;
        case QMetaType::QDateTime:
            return ftDateTime;
        case QMetaType::QByteArray:
            return ftBlob;
        default:
            return ftString;
    }
}

std::vector<TFieldType> ColumnFieldTypes(const QSqlQuery& query) {
    const QSqlRecord record = query.record();
    sqlite3_stmt* statement = sqliteStatement(query);
    const bool postgres = query.driver() && query.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    std::vector<TFieldType> types;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        TFieldType type = ftUnknown;
        if (statement) {
            // SQLite gives null for an expression such as count(*); type then stays ftUnknown for
            // the fallback below.
            if (const char* declared = sqlite3_column_decltype(statement, i))
                type = FieldTypeFromDeclaredType(declared);
        } else if (postgres) {
            type = FieldTypeFromPostgresType(field.typeID());
        }
        types.push_back(type != ftUnknown ? type : FieldTypeFromMetaType(field.metaType()));
    }
    return types;
}

}  // namespace fr
