#pragma once
// Reports built in a test: a template laid out with the project's own objects, saved and read
// back by the template writer and reader, data in an SQLite database of the test's own, and
// BuildReport without a window. The prepared pages are read back object by object, as the
// client reads them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/CurrentState.h"
#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/TemplatePages.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrPageMetrics.h"
#include "document/TfrReport.h"
#include "platform/MemoryStream.h"
#include "platform/data/ApplicationModule.h"
#include "platform/data/DataSet.h"
#include "platform/data/TfrDBDataSet.h"
#include "platform/rtl/TFormatSettings.h"
#include "platform/script/TfrParser.h"
#include "support/TestDatabases.h"

namespace fr::test {

// Runs action on the first modal dialog that shows; the build processes pending events
// before it shows one, so a single-shot answer would be gone by then.
inline void onModalDialog(std::function<void(QDialog&)> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start();
}

// A window control of a dialog page, as an embedding program adds them: an edit box. It is
// registered as an add-in class while the test runs, so that templates keep it.
class TestEditControl : public TfrControl {
public:
    TestEditControl() { WrappedControl = new QLineEdit; }
    ~TestEditControl() override { delete WrappedControl.data(); }
    const char* className() const override { return "TfrTestEditControl"; }

    static void Register() {
        RegisterAddInClass("TfrTestEditControl", []() -> std::unique_ptr<TfrView> {
            return std::make_unique<TestEditControl>();
        });
    }
};

// One object of a prepared page as the client reads it.
struct PrintedObject {
    std::string name;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::vector<std::string> lines;  // paragraph end marks taken off
};

class ReportBuildTest : public ReportLibraryTest {
protected:
    static constexpr std::int32_t kMargin = 36;

    void SetUp() override {
        ReportLibraryTest::SetUp();
        savedFormat_ = TFormatSettings::current();
        TFormatSettings::current() = TFormatSettings::invariant();
        report.Name = "Report1";
        report.ShowProgress = false;
    }
    void TearDown() override {
        for (auto& dataSet : dataSets_)
            dataSet->close();
        reportDataSets_.clear();
        dataSets_.clear();
        database_.reset();
        TFormatSettings::current() = savedFormat_;
        CurrentObject = nullptr;
        CurrentPage = nullptr;
        OuterReport = nullptr;
        DocumentMode = 0;
        AddInClassCount = 0;
        ReportLibraryTest::TearDown();
    }

    // The test's database; the test ends (failed where databases are required) without one.
    TestDatabase* database() {
        if (database_) return database_.get();
        std::string missing;
        database_ = TestDatabase::create(TestDatabaseKind::SQLite, missing);
        if (!database_) {
            if (databasesRequired()) ADD_FAILURE() << missing;
            return nullptr;
        }
        return database_.get();
    }

    // A report data set "fr" + name over the query, whose fields texts read as name.field.
    DataSet& table(const std::string& name, const QString& sql) {
        auto data = std::make_unique<DataSet>(&form);
        data->Name = name;
        data->setConnectionName(database_->connectionName());
        data->setSql(sql);
        auto reportData = std::make_unique<TfrDBDataSet>(&form);
        reportData->Name = "fr" + name;
        reportData->DataSet = data.get();
        DataSet& kept = *data;
        dataSets_.push_back(std::move(data));
        reportDataSets_.push_back(std::move(reportData));
        return kept;
    }
    // A table name (id integer, name text) with rows 1 to count named prefix + id.
    DataSet& numberedTable(const std::string& name, int count, const std::string& prefix) {
        const QString table = QString::fromStdString(name);
        database_->exec("CREATE TABLE " + table + " (id integer, name text)");
        for (int i = 1; i <= count; ++i)
            database_->exec("INSERT INTO " + table + " VALUES (?, ?)",
                            {i, QString::fromStdString(prefix + std::to_string(i))});
        return this->table(name, "SELECT id, name FROM " + table + " ORDER BY id");
    }

    // A report page with margins of kMargin on every side.
    TfrPage& newPage() {
        TfrPage& page = addPage(report);
        page.LeftMargin = page.TopMargin = page.RightMargin = page.BottomMargin = kMargin;
        page.UseMargins = 1;
        return page;
    }
    static TfrBandView& band(TfrPage& page, std::uint8_t type, std::int32_t top,
                             std::int32_t height, const char* name, std::string source = {}) {
        TfrBandView& view = add<TfrBandView>(page, name);
        view.FrameTyp = type;
        view.SetBounds(0, top, 700, height);
        view.FormatText = std::move(source);
        return view;
    }
    static TfrMemoView& memo(TfrPage& page, const char* name, std::int32_t left, std::int32_t top,
                             std::vector<std::string> lines, std::int32_t width = 200,
                             std::int32_t height = 20) {
        TfrMemoView& view = add<TfrMemoView>(page, name);
        view.SetBounds(left, top, width, height);
        view.Flags = 0;  // neither stretched nor wrapped: the lines as written
        for (std::string& line : lines)
            view.Memo.add(std::move(line));
        return view;
    }

    // The paper's height in report units: where the content of a page of newPage ends.
    std::int32_t contentBottom() const {
        return report.Pages->PageAt(0).Metrics[TfrPageMetrics::PaperHeightUnits] - kMargin;
    }

    // Saves the template and reads it back (the pages made so far are replaced), then
    // builds it.
    bool build() {
        MemoryStream stream;
        report.SaveTemplate(stream);
        stream.setPosition(0);
        EXPECT_EQ(report.ReadTemplate(stream), "");
        return report.BuildReport();
    }

    // Stops a build that makes more than limit pages; runaway() tells whether it had to.
    void limitPages(int limit) {
        report.OnBeginPage = [this, limit](std::int32_t) {
            if (report.EMFPages->PageCount() <= limit) return;
            runaway_ = true;
            report.Terminated = 1;
        };
    }
    bool runaway() const { return runaway_; }

    int pageCount() const { return report.EMFPages->PageCount(); }
    // The objects of a prepared page, in the order they were written.
    std::vector<PrintedObject> printed(int index) const {
        std::vector<PrintedObject> objects;
        const MemoryStream& bytes = report.EMFPages->PreparedPageAt(index).PageStream;
        MemoryViewStream stream(bytes.view());
        ReadPageStreamVersion(stream);
        while (stream.remaining() > 0) {
            std::unique_ptr<TfrView> object = ReadObjectEntry(stream);
            PrintedObject entry{object->Name,  object->Left,   object->Top,
                                object->Width, object->Height, {}};
            for (const std::string& line : object->Memo.lines()) {
                std::string text = line;
                std::erase(text, kParagraphEnd);
                entry.lines.push_back(text);
            }
            // A line made of the mark alone says the lines are laid out; it shows nothing.
            if (!object->Memo.empty() &&
                object->Memo.lines().back() == std::string(1, kParagraphEnd))
                entry.lines.pop_back();
            objects.push_back(std::move(entry));
        }
        return objects;
    }
    // The objects of that name on a prepared page.
    std::vector<PrintedObject> printed(int index, const std::string& name) const {
        std::vector<PrintedObject> all = printed(index);
        std::erase_if(all, [&](const PrintedObject& o) { return o.name != name; });
        return all;
    }
    // The first line of every object of that name, over all prepared pages.
    std::vector<std::string> textsOf(const std::string& name) const {
        std::vector<std::string> texts;
        for (int i = 0; i < pageCount(); ++i) {
            for (const PrintedObject& o : printed(i, name))
                texts.push_back(o.lines.empty() ? std::string() : o.lines.front());
        }
        return texts;
    }

    ApplicationModule form{"Form1"};
    TfrReport report{&form};

private:
    TFormatSettings savedFormat_;
    std::unique_ptr<TestDatabase> database_;
    bool runaway_ = false;
    std::vector<std::unique_ptr<DataSet>> dataSets_;
    std::vector<std::unique_ptr<TfrDBDataSet>> reportDataSets_;
};

// Skips the rest of the test body when the database is missing (failed where required).
#define FR_NEED_DATABASE()             \
    do {                               \
        if (!database()) GTEST_SKIP(); \
    } while (false)

}  // namespace fr::test
