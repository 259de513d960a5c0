#pragma once
// The grouped list the build benchmarks make, and the table it lists. The table "items" (id,
// grp, customer, item, qty, amount) holds kListRecords rows in a SQLite file; grp changes
// every kGroupRecords rows. The report: a page header, a group header on grp, a stretched
// data band of five word-wrapped texts (id, customer, item, qty, amount), a group footer
// with the group's SUM of amount, and a page footer "Page [PAGE#] of [TOTALPAGES]" on A4
// with margins of 36 units. The geometry is shared with the floor, which writes the same
// objects without the engine.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/TemplatePages.h"
#include "document/TfrBandView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/MemoryStream.h"
#include "platform/data/ApplicationModule.h"
#include "platform/data/DataSet.h"
#include "platform/data/TfrDBDataSet.h"

namespace fr::bench {

constexpr int kListRecords = 100000;
constexpr int kGroupRecords = 50;
const QString kListConnection = "list";

// Margins, and the bands' tops and heights in report units.
constexpr std::int32_t kListMargin = 36;
constexpr std::int32_t kPageHeaderHeight = 30;
constexpr std::int32_t kGroupHeaderHeight = 24;
constexpr std::int32_t kDetailHeight = 20;
constexpr std::int32_t kGroupFooterHeight = 24;
constexpr std::int32_t kPageFooterHeight = 20;
// Where each object sits in its band.
constexpr std::int32_t kTextOffset = 2;
constexpr std::int32_t kTextHeight = 16;

struct ListColumn {
    const char* name;
    const char* field;
    std::int32_t left, width;
    std::uint32_t alignment;
};
inline constexpr std::array<ListColumn, 5> kListColumns = {{
    {"Id", "id", 36, 60, frtaRight},
    {"Customer", "customer", 104, 180, frtaLeft},
    {"Item", "item", 292, 250, frtaLeft},
    {"Qty", "qty", 550, 50, frtaRight},
    {"Amount", "amount", 608, 92, frtaRight},
}};
// The texts outside the data band: name, left, width, text.
struct ListText {
    const char* name;
    std::int32_t left, width;
    const char* text;
};
inline constexpr ListText kTitleText{"Title", 36, 400, "Orders by group"};
inline constexpr ListText kGroupText{"GroupName", 36, 300, "Group [Items.grp]"};
inline constexpr ListText kTotalText{"GroupTotal", 450, 250, "Total [SUM([Items.amount])]"};
inline constexpr ListText kPageText{"PageNumber", 450, 250, "Page [PAGE#] of [TOTALPAGES]"};

inline QString listQuery(int records) {
    return QString(
               "SELECT id, grp, customer, item, qty, amount FROM items WHERE id <= %1 "
               "ORDER BY id")
        .arg(records);
}

// The table, in a database file at path opened as kListConnection.
inline void makeListDatabase(const std::string& path) {
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", kListConnection);
    database.setDatabaseName(QString::fromStdString(path));
    QSqlQuery query(database);
    const bool made =
        database.open() &&
        query.exec(
            "CREATE TABLE items (id integer PRIMARY KEY, grp integer, customer text, "
            "item text, qty integer, amount double)") &&
        query.exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO items SELECT i, (i - 1) / %2, "
                           "'Customer ' || (i % 997), 'Article ' || (i % 4999) || "
                           "', packed in boxes of ' || (i % 13 + 1), i % 9 + 1, "
                           "(i % 400) * 0.25 FROM n")
                       .arg(kListRecords)
                       .arg(kGroupRecords));
    if (!made) {
        std::fprintf(stderr, "cannot make the database: %s\n",
                     query.lastError().text().toUtf8().constData());
        std::exit(1);
    }
}

// A text object of the list: one line, neither stretched nor wrapped unless said.
inline void shapeListText(TfrMemoView& memo, std::int32_t left, std::int32_t top,
                          std::int32_t width, std::uint16_t flags = 0) {
    memo.SetBounds(left, top, width, kTextHeight);
    memo.Flags = flags;
}
constexpr std::uint16_t kDetailTextFlags = kFlagStretched | kFlagWordWrap;

// The report on its form with its data set over the first records of the table.
class GroupedList {
public:
    GroupedList(int records, bool twoPasses) {
        data_.Name = "Items";
        data_.setConnectionName(kListConnection);
        data_.setSql(listQuery(records));
        reportData_.Name = "frItems";
        reportData_.DataSet = &data_;
        report_.Name = "Report1";
        report_.ShowProgress = false;
        report_.DoublePass = twoPasses ? 1 : 0;
        makeTemplate();
    }

    TfrReport& report() { return report_; }

    // The bytes of all prepared pages.
    std::int64_t pageBytes() const {
        std::int64_t bytes = 0;
        for (const auto& page : report_.EMFPages->PageList)
            bytes += page->PageStream.size();
        return bytes;
    }

private:
    TfrBandView& band(TfrPage& page, std::uint8_t type, std::int32_t top, std::int32_t height,
                      const char* name, std::string source = {}) {
        TfrBandView& view = test::add<TfrBandView>(page, name);
        view.FrameTyp = type;
        view.SetBounds(0, top, 700, height);
        view.FormatText = std::move(source);
        return view;
    }
    void text(TfrPage& page, const ListText& text, std::int32_t bandTop) {
        TfrMemoView& memo = test::add<TfrMemoView>(page, text.name);
        shapeListText(memo, text.left, bandTop + kTextOffset, text.width);
        memo.Memo.add(text.text);
    }

    void makeTemplate() {
        TfrPage& page = test::addPage(report_);
        page.LeftMargin = page.TopMargin = page.RightMargin = page.BottomMargin = kListMargin;
        page.UseMargins = 1;
        band(page, kBandPageHeader, 36, kPageHeaderHeight, "PageHeader1");
        text(page, kTitleText, 36);
        band(page, kBandGroupHeader, 80, kGroupHeaderHeight, "GroupHeader1", "[Items.grp]");
        text(page, kGroupText, 80);
        TfrBandView& detail =
            band(page, kBandMasterData, 120, kDetailHeight, "MasterData1", "frItems");
        detail.Flags |= kFlagStretched;
        for (const ListColumn& column : kListColumns) {
            TfrMemoView& memo = test::add<TfrMemoView>(page, column.name);
            shapeListText(memo, column.left, 120 + kTextOffset, column.width, kDetailTextFlags);
            memo.Alignment = column.alignment;
            memo.Memo.add(std::string("[Items.") + column.field + "]");
        }
        band(page, kBandGroupFooter, 160, kGroupFooterHeight, "GroupFooter1");
        text(page, kTotalText, 160);
        band(page, kBandPageFooter, 900, kPageFooterHeight, "PageFooter1");
        text(page, kPageText, 900);
        // As a template read from its file.
        MemoryStream stream;
        report_.SaveTemplate(stream);
        stream.setPosition(0);
        report_.ReadTemplate(stream);
    }

    ApplicationModule form_{"Form1"};
    DataSet data_{&form_};
    TfrDBDataSet reportData_{&form_};
    TfrReport report_{&form_};
};

}  // namespace fr::bench
