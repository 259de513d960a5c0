/*
 * Builds the tree of named owners in which a report finds its data sets, and counts the records
 * the report reads. For each path, add() finds or creates the owners, then makes a query and a
 * report data set that feeds from it. The queries are closed before anything is taken apart.
 */
#include "ReportDataSets.h"

#include "platform/CodePage.h"

namespace fr::build {

// MoveFirst returns nothing, so the end test tells whether there is a record to count. Three
// records read through once count 1 here and 2 in MoveNext, whose last call fails and adds
// nothing; a second reading counts them again.
void CountingDataSet::MoveFirst() {
    TfrDBDataSet::MoveFirst();
    if (!RecordsEnded()) ++records_;
}

bool CountingDataSet::MoveNext() {
    const bool moved = TfrDBDataSet::MoveNext();
    if (moved) ++records_;
    return moved;
}

// The form is the first module, so module() finds it by name, and "Form1.Orders" lands beside a
// plain "Orders".
ReportDataSets::ReportDataSets(std::string formName) {
    modules_.push_back(std::make_unique<ApplicationModule>(std::move(formName)));
}

// The modules own the other components and are destroyed last, as a member, after this body.
ReportDataSets::~ReportDataSets() {
    close();
    // The report data sets refer to the queries, which refer to their owners.
    reportDataSets_.clear();
    queries_.clear();
    parts_.clear();
}

ApplicationModule& ReportDataSets::module(const std::string& name) {
    const CodePage& codePage = CodePage::ansi();
    for (const auto& known : modules_) {
        if (codePage.sameText(known->Name, name)) return *known;
    }
    modules_.push_back(std::make_unique<ApplicationModule>(name));
    return *modules_.back();
}

void ReportDataSets::add(const QString& path, const QString& sql, const QString& connectionName) {
    const CodePage& codePage = CodePage::ansi();
    std::vector<std::string> parts;
    for (const QString& part : path.split('.'))
        parts.push_back(codePage.fromUnicode(part.trimmed()));
    Component* owner = &form();
    if (parts.size() >= 2) owner = &module(parts[0]);
    if (parts.size() == 3) {
        // A second data set under the same FORM.MODULE reuses the component made for the first.
        Component* inner = owner->FindComponent(parts[1]);
        if (!inner) {
            parts_.push_back(std::make_unique<Component>(owner));
            parts_.back()->Name = parts[1];
            inner = parts_.back().get();
        }
        owner = inner;
    }
    auto query = std::make_unique<DataSet>(owner);
    query->Name = parts.back();
    query->setConnectionName(connectionName);
    query->setSql(sql);
    auto reportData = std::make_unique<CountingDataSet>(owner, records_);
    reportData->Name = "fr" + parts.back();
    reportData->DataSet = query.get();
    // The object stays where it is when its pointer moves into the list, so this reference remains
    // valid.
    DataSet& kept = *query;
    queries_.push_back(std::move(query));
    reportDataSets_.push_back(std::move(reportData));
    // Opened last, when both lists already hold their objects; if it throws, the destructor still
    // takes them down in order.
    kept.open();
}

// Runs twice in a successful build, once from the host and once from the destructor.
void ReportDataSets::close() {
    for (const auto& query : queries_)
        query->close();
}

}  // namespace fr::build
