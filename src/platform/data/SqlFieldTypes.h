#pragma once
// The kind of each column of a query. SQLite keeps only a few storage classes, so its columns
// take their kind from the type the table declares for them (DATE, MONEY, MEMO, GRAPHIC...);
// PostgreSQL names its types by number; any other driver, and columns without a declared
// type (expressions), go by the Qt type of their values.

#include <QMetaType>
#include <string_view>
#include <vector>

#include "platform/data/FieldType.h"

class QSqlQuery;

namespace fr {

// One kind per column of the executed query.
std::vector<TFieldType> ColumnFieldTypes(const QSqlQuery& query);

// ftUnknown when the name says nothing (or is empty). Letter case is ignored; a size such as
// "(10,2)" does not count.
TFieldType FieldTypeFromDeclaredType(std::string_view declared);
// ftUnknown for a type without a kind of its own.
TFieldType FieldTypeFromPostgresType(int oid);
// Text for any type without a kind of its own: every value has a text.
TFieldType FieldTypeFromMetaType(QMetaType type);

}  // namespace fr
