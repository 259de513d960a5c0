#include "platform/data/DataSet.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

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
    run(*query);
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
    read_ = 0;
    ended_ = false;
    current_ = -1;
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
    for (std::vector<QVariant>& values : kept_)
        values.clear();
    read_ = 0;
    ended_ = false;
    current_ = -1;
    eof_ = bof_ = true;
}

void DataSet::ensureOpen() {
    if (!isActive()) open();
}

// SQLite reads a forward-only query a row at a time, keeps no rows behind it and lets any
// number of such queries be read at once. Drivers that stream a forward-only result
// (PostgreSQL, MySQL) allow one per connection while a build reads several: their queries
// stay scrollable, holding the rows their client library fetches whole anyway.
void DataSet::run(QSqlQuery& query) const {
    const QSqlDriver* driver = query.driver();
    query.setForwardOnly(driver && driver->dbmsType() == QSqlDriver::SQLite);
    if (!query.exec(sql_)) fail("the query failed: " + messageOf(query.lastError()));
}

// A fetch that failed looks like the end of the records; the error tells them apart.
void DataSet::checkRead() const {
    if (query_->lastError().isValid())
        fail("a record cannot be read: " + messageOf(query_->lastError()));
}

bool DataSet::fetch() {
    if (ended_) return false;
    if (!query_->next()) {
        checkRead();
        ended_ = true;
        return false;
    }
    std::vector<QVariant>& values = kept_[static_cast<std::size_t>(read_ % 2)];
    values.resize(fields_.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = query_->value(static_cast<int>(i));
    ++read_;
    return true;
}

bool DataSet::isKept(int index) const {
    return index >= 0 && index < read_ && index >= read_ - 2;
}

// Reads on to the record at index. Behind the kept ones a forward-only query runs again and a
// scrollable result goes back to just before them.
bool DataSet::reach(int index) {
    if (index < read_ - 2) {
        if (query_->isForwardOnly()) {
            run(*query_);
            read_ = 0;
        } else {
            if (!query_->seek(index - 2)) checkRead();
            read_ = std::max(index - 1, 0);
        }
        ended_ = false;
    }
    while (read_ <= index) {
        if (!fetch()) return false;
    }
    return true;
}

bool DataSet::seek(int index) {
    if (index < 0) return false;
    try {
        if (isKept(index) || reach(index)) {
            current_ = index;
            return true;
        }
        // Reading on may have passed the current record: stand on it again.
        if (current_ >= 0 && !isKept(current_) && !reach(current_)) loseCurrent();
    } catch (...) {
        // A read that failed part way may have replaced the current record's values.
        if (!isKept(current_)) loseCurrent();
        throw;
    }
    return false;
}

void DataSet::loseCurrent() {
    current_ = -1;
    eof_ = bof_ = true;
}

void DataSet::first() {
    if (!isActive()) {
        open();  // stands on the first record
        return;
    }
    const bool found = seek(0);
    eof_ = !found;
    bof_ = true;
}

void DataSet::next() {
    ensureOpen();
    if (eof_) return;
    if (seek(current_ + 1)) {
        bof_ = false;
        return;
    }
    eof_ = true;
}

void DataSet::prior() {
    ensureOpen();
    if (bof_) return;
    if (current_ > 0 && seek(current_ - 1)) {
        eof_ = false;
        return;
    }
    bof_ = true;
}

int DataSet::recordIndex() const {
    return isActive() ? current_ : -1;
}

bool DataSet::moveTo(int index) {
    if (!isActive() || !seek(index)) return false;
    eof_ = bof_ = false;
    return true;
}

QVariant DataSet::rawValue(int index) const {
    if (!isActive() || !isKept(current_)) return {};
    const std::vector<QVariant>& values = kept_[static_cast<std::size_t>(current_ % 2)];
    if (index < 0 || index >= static_cast<int>(values.size())) return {};
    return values[static_cast<std::size_t>(index)];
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
