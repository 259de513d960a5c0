#pragma once
// The data sets of a build, where the report's texts find them: each query is a platform
// data set at its component path (NAME in the report's form, FORM.NAME, FORM.MODULE.NAME),
// and beside it a report data set frNAME over it, which bands name. The forms and modules a
// path names are made as needed; the report's own form is one of them. Everything lives as
// long as this object, which must outlive the report's build.

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/ApplicationModule.h"
#include "platform/data/DataSet.h"
#include "platform/data/TfrDBDataSet.h"

namespace fr::build {

// A report data set that counts the records it reads, for the progress shown while building.
class CountingDataSet : public TfrDBDataSet {
public:
    CountingDataSet(Component* owner, std::int64_t& records)
        : TfrDBDataSet(owner), records_(records) {}

protected:
    void MoveFirst() override;
    bool MoveNext() override;

private:
    std::int64_t& records_;
};

class ReportDataSets {
public:
    // The report's form, named formName (code page bytes).
    explicit ReportDataSets(std::string formName);
    // Closes the data sets before they go.
    ~ReportDataSets();
    ReportDataSets(const ReportDataSets&) = delete;
    ReportDataSets& operator=(const ReportDataSets&) = delete;

    ApplicationModule& form() { return *modules_.front(); }

    // Registers the query under path (UTF-8, as on the command line) on the connection, and
    // runs it, so that a query the database refuses fails here, before any page is built:
    // DataSetError with the database's message.
    void add(const QString& path, const QString& sql, const QString& connectionName);
    // Closes every data set (the connection may go afterwards).
    void close();

    // Records read so far by the bands of the build.
    std::int64_t recordsRead() const { return records_; }

private:
    ApplicationModule& module(const std::string& name);

    std::vector<std::unique_ptr<ApplicationModule>> modules_;
    std::vector<std::unique_ptr<Component>> parts_;  // modules inside forms
    std::vector<std::unique_ptr<DataSet>> queries_;
    std::vector<std::unique_ptr<CountingDataSet>> reportDataSets_;
    std::int64_t records_ = 0;
};

}  // namespace fr::build
