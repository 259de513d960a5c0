#include "platform/data/DataSet.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/data/DataSetError.h"
#include "platform/data/SqlFieldTypes.h"

namespace fr {
namespace {

// The database's own words where it gave any, else the driver's.
std::string messageOf(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    if (text.isEmpty()) text = error.text().trimmed();
    return text.toStdString();
}

std::string quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

}  // namespace

DataSet::DataSet(Component* owner) : Component(owner) {}

DataSet::~DataSet() = default;

void DataSet::fail(std::string_view what) const {
    throw DataSetError(Name, what);
}

void DataSet::open() {
    if (isActive()) return;
    if (!QSqlDatabase::contains(connectionName_))
        fail("there is no database connection named " + quoted(connectionName_));
    QSqlDatabase database = QSqlDatabase::database(connectionName_, false);
    if (!database.isOpen() && !database.open())
        fail("cannot connect to the database: " + messageOf(database.lastError()));
    auto query = std::make_unique<QSqlQuery>(database);
    query->setForwardOnly(false);
    if (!query->exec(sql_)) fail("the query failed: " + messageOf(query->lastError()));
    if (!query->isSelect()) fail("the query gives no records");

    const QSqlRecord record = query->record();
    const std::vector<TFieldType> types = ColumnFieldTypes(*query);
    const CodePage& codePage = CodePage::ansi();
    std::vector<std::unique_ptr<Field>> fields;
    for (int i = 0; i < record.count(); ++i) {
        fields.push_back(std::make_unique<Field>(*this, i,
                                                 codePage.fromUnicode(record.fieldName(i)),
                                                 types[static_cast<std::size_t>(i)]));
    }
    query_ = std::move(query);
    fields_ = std::move(fields);
    try {
        first();
    } catch (...) {
        close();
        throw;
    }
}

void DataSet::close() {
    fields_.clear();
    query_.reset();
    eof_ = bof_ = true;
}

void DataSet::ensureOpen() {
    if (!isActive()) open();
}

// A fetch that failed looks like the end of the records; the error tells them apart.
void DataSet::checkRead() const {
    if (query_->lastError().isValid())
        fail("a record cannot be read: " + messageOf(query_->lastError()));
}

void DataSet::first() {
    if (!isActive()) {
        open();  // stands on the first record
        return;
    }
    const bool found = query_->first();
    if (!found) checkRead();
    eof_ = !found;
    bof_ = true;
}

void DataSet::next() {
    ensureOpen();
    if (eof_) return;
    const int at = query_->at();
    if (query_->next()) {
        bof_ = false;
        return;
    }
    checkRead();
    eof_ = true;
    if (at >= 0) query_->seek(at);
}

void DataSet::prior() {
    ensureOpen();
    if (bof_) return;
    const int at = query_->at();
    if (at > 0 && query_->previous()) {
        eof_ = false;
        return;
    }
    checkRead();
    bof_ = true;
    if (at >= 0) query_->seek(at);
}

int DataSet::recordIndex() const {
    if (!isActive() || !query_->isValid()) return -1;
    return query_->at();
}

bool DataSet::moveTo(int index) {
    if (!isActive() || index < 0) return false;
    const int at = query_->at();
    if (!query_->seek(index)) {
        if (at >= 0) query_->seek(at);
        return false;
    }
    eof_ = bof_ = false;
    return true;
}

QVariant DataSet::rawValue(int index) const {
    if (!isActive() || !query_->isValid()) return {};
    return query_->value(index);
}

int DataSet::fieldCount() {
    ensureOpen();
    return static_cast<int>(fields_.size());
}

Field& DataSet::field(int index) {
    ensureOpen();
    if (index < 0 || index >= static_cast<int>(fields_.size())) throw ListIndexError(index);
    return *fields_[static_cast<std::size_t>(index)];
}

Field* DataSet::findField(std::string_view name) {
    ensureOpen();
    const CodePage& codePage = CodePage::ansi();
    for (const std::unique_ptr<Field>& field : fields_) {
        if (codePage.sameText(field->fieldName(), name)) return field.get();
    }
    return nullptr;
}

Field& DataSet::fieldByName(std::string_view name) {
    if (Field* found = findField(name)) return *found;
    fail("there is no field named \"" + CodePage::ansi().toUtf8(name) + "\"");
}

StringList DataSet::fieldNames() {
    ensureOpen();
    StringList names;
    for (const std::unique_ptr<Field>& field : fields_)
        names.add(field->fieldName());
    return names;
}

}  // namespace fr
