#pragma once
// The platform's data set: a query on a named Qt SQL connection, opened when first used and
// movable both ways. It moves as the platform's data sets move: after next on the last
// record eof is true and the last record stays current; after prior on the first, bof.
// Field names are code page bytes and compare without regard to case.
//
// The data set keeps the current record and the one before it, and on SQLite reads its query
// forward only, so a build's memory does not grow with the records it reads. A step back of
// one record (a group change takes one) costs nothing; going back further (first after
// reading on, as every pass and every master record of a detail band asks) runs a SQLite
// query again, which then sees what was written to the database meanwhile. Other drivers
// keep the one result they fetched and scroll back in it.

#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/StringList.h"
#include "platform/data/Component.h"
#include "platform/data/Field.h"

class QSqlQuery;

namespace fr {

class DataSet : public Component {
public:
    explicit DataSet(Component* owner = nullptr);
    ~DataSet() override;

    // The connection (QSqlDatabase's connection name) and the query it runs; a change takes
    // effect at the next open.
    const QString& connectionName() const { return connectionName_; }
    void setConnectionName(QString name) { connectionName_ = std::move(name); }
    const QString& sql() const { return sql_; }
    void setSql(QString sql) { sql_ = std::move(sql); }

    bool isActive() const { return query_ != nullptr; }
    // Opens the connection when it is closed, runs the query and stands on its first record.
    // A missing or failing connection, a failing query and a statement that gives no
    // records raise DataSetError with the database's message; the data set stays closed.
    void open();
    // Frees the fields and the query's records.
    void close();

    // Each opens the data set first when it is closed; a record that cannot be read raises
    // DataSetError.
    void first();
    void next();
    void prior();
    // True without records.
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // The current record's position from 0; -1 without one.
    int recordIndex() const;
    // Makes the record at index current (one that recordIndex gave); eof and bof clear.
    // False, with nothing changed, when there is no such record.
    bool moveTo(int index);

    // The fields, in the query's order; each of these opens the data set first. A bad index
    // raises ListIndexError.
    int fieldCount();
    Field& field(int index);
    // None when no field has the name.
    Field* findField(std::string_view name);
    // The same; raises DataSetError naming the field when there is none.
    Field& fieldByName(std::string_view name);
    // The names of the fields, opening first.
    StringList fieldNames();

private:
    friend class Field;
    // The value at the current record; a null value without one.
    QVariant rawValue(int index) const;
    void ensureOpen();
    void run(QSqlQuery& query) const;
    void checkRead() const;
    [[noreturn]] void fail(std::string_view what) const;
    // Reads the query's next record into the kept ones; false at the end.
    bool fetch();
    bool isKept(int index) const;
    // Makes the record at index current, reading on or going back as needed; false, with the
    // same record current, when there is no such record. Where the records changed under a
    // run again or a read failed, the current record may be lost: none is current then.
    bool seek(int index);
    bool reach(int index);
    void loseCurrent();

    QString connectionName_;
    QString sql_;
    std::unique_ptr<QSqlQuery> query_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Record n of the query's run is kept in kept_[n % 2] while it is one of the last two read.
    std::array<std::vector<QVariant>, 2> kept_;
    int read_ = 0;        // records read in this run of the query
    bool ended_ = false;  // the run has no more records
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
};

}  // namespace fr
