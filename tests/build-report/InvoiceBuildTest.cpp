// A grouped invoice list and a cross-tab of its months, built end to end by frprint-build
// from a database: the template is made with the project's writer, the data lies in SQLite
// and on the private PostgreSQL server, and the prepared file the program writes is read back
// object by object. Every expected text and position is worked out here from the data and
// the layout: the bands print one below the other from the top margin, a band that would end
// below the page footer starts a new page, and cross cells that pass the right margin go on
// at the same height on the next page.
#include <QApplication>
#include <QDate>
#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <tuple>

#include "build-report/BuildProgramFixture.h"
#include "client/ClientFixture.h"
#include "client/TForm1.h"
#include "document/ReportUnits.h"
#include "preview/PreviewRegistration.h"
#include "preview/TfrPreview.h"

namespace fr {
namespace {

using test::PrintedObject;

constexpr int kMonths = 6;
const std::array<const char*, kMonths> kMonthNames = {"January", "February", "March",
                                                      "April",   "May",      "June"};
const std::array<const char*, 3> kCustomers = {"Acme Ltd", "Borealis AG", "Corvid & Co"};
// Prices are whole cents, so the expected sums are exact integers; only the values put into the
// database become floating point.
struct Article {
    const char* name;
    std::int64_t priceCents;
};
const std::array<Article, 5> kArticles = {
    {{"Paper A4", 425}, {"Toner", 8990}, {"Stapler", 1250}, {"Folders", 375}, {"Pens", 120}}};
const char* const kTitle = "Invoices, first half of 2026";

struct Invoice {
    int number;
    std::string customer;
    int month;
    int day;
    std::string item;
    int quantity;
    std::int64_t priceCents;
    // The 64-bit price makes the product 64-bit too. Invoice 1001: 14 * 8990 = 125860 cents,
    // printed as 1,258.60.
    std::int64_t amountCents() const { return quantity * priceCents; }
};

// 45 invoices, 15 for each customer; each customer's run through the months one by one.
std::vector<Invoice> invoices() {
    std::vector<Invoice> all;
    for (int i = 1; i <= 45; ++i) {
        // Everything follows from i, so the data is the same in each run. For i = 1: article 1 % 5
        // is Toner, customer 1 % 3 is Borealis AG, month 1 + 0 / 3 = 1, day 1 + 11 % 28 = 12,
        // quantity 1 + 13 % 40 = 14. Days stay within 1 to 28 and so exist in February as well.
        const Article& article = kArticles[i % kArticles.size()];
        // Fifteen invoices run through six months, so each customer has three in January to March
        // and two in April to June; no cell of the cross-tab is left without an amount.
        all.push_back({1000 + i, kCustomers[i % 3], 1 + ((i - 1) / 3) % kMonths, 1 + (i * 11) % 28,
                       article.name, 1 + (i * 13) % 40, article.priceCents});
    }
    // As the list query orders them.
    std::sort(all.begin(), all.end(), [](const Invoice& a, const Invoice& b) {
        return std::tie(a.customer, a.number) < std::tie(b.customer, b.number);
    });
    return all;
}

// Cents under the pattern #,##0.00 with the C locale's separators.
std::string money(std::int64_t cents) {
    // The commas go in from the right, so that an insertion does not shift the places still to
    // come: 123456789 cents give 1234567, then 1234,567, then 1,234,567 and at last 1,234,567.89.
    // With up to three digits the loop is skipped. The amount must not be negative.
    std::string whole = std::to_string(cents / 100);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
        whole.insert(static_cast<std::size_t>(at), ",");
    const std::int64_t rest = cents % 100;
    return whole + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The display formats: a date as dd.mm.yyyy, an amount as #,##0.00.
constexpr std::int32_t kDateFormat = 0x02040000;
constexpr std::int32_t kAmountFormat = 0x01040000 + '.';

// The cell of a customer's row for the month the cross data set stands on.
std::string monthCell() {
    // A row of Totals holds the months side by side as m1 to m6, so the cell has to pick its
    // column by the month number. The expression grows from the inside out: month 6 is wrapped
    // around the plain 0 first and month 1 ends up outermost, as in IF([Months.num] = 1,
    // [Totals.m1], IF([Months.num] = 2, ...)).
    std::string expression = "0";
    for (int month = kMonths; month >= 1; --month) {
        const std::string n = std::to_string(month);
        expression = "IF([Months.num] = " + n + ", [Totals.m" + n + "], " + expression + ")";
    }
    return "[" + expression + "]";
}

// Calculated and printed objects both take this form, so that one description can compare them.
// key() ties references to the members and is valid only while the object lives, which is enough
// for the comparisons of a sort.
struct Expected {
    std::string name;
    std::int32_t left, top, width, height;
    std::string text;
    auto key() const { return std::tie(name, top, left); }
};

class InvoiceBuildTest : public test::BuildProgramTest {
protected:
    // Layout, in report units.
    static constexpr std::int32_t kPageHeaderHeight = 60;
    // The heights go into the template and into the expected positions, so a change here moves
    // both. The offsets of the memos inside their bands are written out on both sides and must be
    // changed together.
    static constexpr std::int32_t kPageFooterHeight = 30;
    static constexpr std::int32_t kGroupHeaderHeight = 30;
    static constexpr std::int32_t kRowHeight = 20;
    static constexpr std::int32_t kGroupFooterHeight = 40;
    static constexpr std::int32_t kSummaryHeight = 40;
    // The three strips adjoin: 36 + 150 = 186, where the data strip begins, and 186 + 110 = 296,
    // where the footer strip begins. expectedPages() steps from cell to cell by the widths alone,
    // so a gap between strips would have to be added there.
    static constexpr std::int32_t kCrossHeaderLeft = 36, kCrossHeaderWidth = 150;
    static constexpr std::int32_t kCrossDataLeft = 186, kCrossDataWidth = 110;
    static constexpr std::int32_t kCrossFooterLeft = 296, kCrossFooterWidth = 110;
    static constexpr std::int32_t kCrossRowHeight = 24, kCrossCaptionHeight = 30;

    void SetUp() override {
        RegisterPreview();
        BuildProgramTest::SetUp();
    }

    // A4 paper with margins of kMargin on every side.
    TfrPage& a4Page() {
        TfrPage& page = newPage();
        // Width and height are in tenths of a millimetre; the SQLite test looks for the same 9,
        // 2100 and 2970 in the prepared pages.
        page.ApplyPaper(9, 2100, 2970, -1, 0);
        return page;
    }
    static TfrMemoView& formatted(TfrMemoView& view, std::int32_t code, std::string pattern) {
        view.FormatCode = code;
        view.FormatText = std::move(pattern);
        return view;
    }

    // The template: page 1 the grouped list, page 2 the cross-tab of months; built in two
    // passes, so that the page footers know the page count.
    void writeInvoiceTemplate(const std::string& fileName) {
        // What carries over to the printed page is a memo's offset inside its band, not its
        // position here. "Number" stands at 152 in a band that begins at 150, so expectedPages()
        // puts it 2 units below the top of each row.
        TfrPage& list = a4Page();
        band(list, kBandPageHeader, 36, kPageHeaderHeight, "PageHeader1");
        memo(list, "Title", 36, 36, {"[Title]"}, 400, 24);
        TfrBandView& group = band(list, kBandGroupHeader, 110, kGroupHeaderHeight, "GroupHeader1");
        // The value that tells the groups apart: a change of customer ends one group and begins
        // the next. This gives one group for each customer only because the query orders its rows
        // by customer.
        group.FormatText = "[Invoices.customer]";
        memo(list, "Customer", 36, 115, {"Customer: [Invoices.customer]"}, 400, 20);
        // The band names its data set frInvoices, while the fields and the --dataset argument call
        // it Invoices.
        band(list, kBandMasterData, 150, kRowHeight, "MasterData1", "frInvoices");
        memo(list, "Number", 40, 152, {"[Invoices.number]"}, 60, 16);
        formatted(memo(list, "Issued", 110, 152, {"[Invoices.issued]"}, 90, 16), kDateFormat,
                  "dd.mm.yyyy");
        memo(list, "Item", 210, 152, {"[Invoices.item]"}, 200, 16);
        memo(list, "Quantity", 420, 152, {"[Invoices.quantity]"}, 50, 16);
        formatted(memo(list, "Amount", 480, 152, {"[Invoices.amount]"}, 100, 16), kAmountFormat,
                  "#,##0.00");
        band(list, kBandGroupFooter, 180, kGroupFooterHeight, "GroupFooter1");
        // The same COUNT and SUM over MasterData1 stand here and in the report summary. In the
        // group footer they cover one group of 15 invoices, in the summary all 45.
        memo(list, "GroupCount", 110, 185, {"[COUNT(MasterData1)] invoices of [Invoices.customer]"},
             300, 20);
        formatted(
            memo(list, "GroupTotal", 480, 185, {"[SUM([Invoices.amount], MasterData1)]"}, 100, 20),
            kAmountFormat, "#,##0.00");
        band(list, kBandReportSummary, 230, kSummaryHeight, "ReportSummary1");
        memo(list, "GrandCount", 110, 240, {"[COUNT(MasterData1)] invoices in all"}, 300, 20);
        formatted(
            memo(list, "GrandTotal", 480, 240, {"[SUM([Invoices.amount], MasterData1)]"}, 100, 20),
            kAmountFormat, "#,##0.00");
        band(list, kBandPageFooter, 1000, kPageFooterHeight, "PageFooter1");
        memo(list, "PageNumber", 450, 1005, {"Page [PAGE#] of [TOTALPAGES]"}, 250, 20);

        // The cross-tab: every object of its rows lies in one of the three vertical strips;
        // the page's header and footer lie right of them.
        TfrPage& cross = a4Page();
        band(cross, kBandPageHeader, 36, kPageHeaderHeight, "PageHeader2");
        memo(cross, "CrossTitle", 450, 36, {"Monthly totals"}, 250, 24);
        // band() is given a top and a height only; a cross band is a vertical strip, so its left
        // edge and width are set afterwards.
        band(cross, kBandCrossHeader, 0, 1000, "CrossHeader1")
            .SetBounds(kCrossHeaderLeft, 0, kCrossHeaderWidth, 1000);
        // Repeats across the page for each record of Months, so the one column in the template
        // becomes six in print.
        TfrBandView& months = band(cross, kBandCrossData, 0, 1000, "CrossData1", "frMonths");
        months.SetBounds(kCrossDataLeft, 0, kCrossDataWidth, 1000);
        band(cross, kBandCrossFooter, 0, 1000, "CrossFooter1")
            .SetBounds(kCrossFooterLeft, 0, kCrossFooterWidth, 1000);
        // Each row of the cross-tab is a horizontal band with one memo in each strip: at 40 in the
        // header strip, at 190 in the data strip and at 300 in the footer strip, 4 units from the
        // strip's left edge each time.
        band(cross, kBandMasterHeader, 110, kCrossCaptionHeight, "MonthsHeader");
        memo(cross, "CaptionCustomer", 40, 114, {"Customer"}, 140, 20);
        memo(cross, "CaptionMonth", 190, 114, {"[Months.name]"}, 100, 20);
        memo(cross, "CaptionTotal", 300, 114, {"Total"}, 100, 20);
        band(cross, kBandMasterData, 150, kCrossRowHeight, "CustomerRow", "frTotals");
        memo(cross, "RowCustomer", 40, 154, {"[Totals.customer]"}, 140, 20);
        formatted(memo(cross, "RowMonth", 190, 154, {monthCell()}, 100, 20), kAmountFormat,
                  "#,##0.00");
        formatted(memo(cross, "RowTotal", 300, 154, {"[Totals.total]"}, 100, 20), kAmountFormat,
                  "#,##0.00");
        band(cross, kBandMasterFooter, 180, kCrossRowHeight, "TotalsFooter");
        memo(cross, "FooterCaption", 40, 184, {"All customers"}, 140, 20);
        // The column totals come ready from the Months query and the grand total from Summary, so
        // this footer adds nothing up itself.
        formatted(memo(cross, "FooterMonth", 190, 184, {"[Months.total]"}, 100, 20), kAmountFormat,
                  "#,##0.00");
        formatted(memo(cross, "FooterTotal", 300, 184, {"[Summary.total]"}, 100, 20), kAmountFormat,
                  "#,##0.00");
        band(cross, kBandPageFooter, 1000, kPageFooterHeight, "PageFooter2");
        memo(cross, "PageNumber2", 450, 1005, {"Page [PAGE#] of [TOTALPAGES]"}, 250, 20);

        report.DoublePass = 1;
        writeTemplate(fileName);
    }

    static void fillDatabase(test::TestDatabase& db) {
        db.exec(
            "CREATE TABLE invoices (number integer, customer varchar(40), issued date, "
            "month integer, item varchar(40), quantity integer, price double precision, "
            "amount double precision)");
        for (const Invoice& invoice : invoices()) {
            // Price and amount are cast before they are divided: 425 cents become 4.25, where an
            // integer division would give 4. The month has a column of its own beside the date, so
            // the queries need no date functions, which differ between the two databases.
            db.exec("INSERT INTO invoices VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {invoice.number, QString::fromStdString(invoice.customer),
                     QDate(2026, invoice.month, invoice.day), invoice.month,
                     QString::fromStdString(invoice.item), invoice.quantity,
                     static_cast<double>(invoice.priceCents) / 100,
                     static_cast<double>(invoice.amountCents()) / 100});
        }
        db.exec("CREATE TABLE months (num integer, name varchar(20))");
        for (int month = 1; month <= kMonths; ++month)
            db.exec("INSERT INTO months VALUES (?, ?)", {month, kMonthNames[month - 1]});
    }

    // The build's command line: the template, the database and its four queries.
    QStringList arguments(const test::TestDatabase& db, const std::string& templateFile,
                          const std::string& output) const {
        const QString invoicesTable = tableName(db, "invoices");
        // One column for each month: month 3 adds SUM(CASE WHEN month = 3 THEN amount ELSE 0.0
        // END) AS m3, the name monthCell() refers to; arg() fills both places marked %1. Without
        // the ELSE, a customer with no invoice in a month would get a null instead of a zero.
        QString pivot = "SELECT customer";
        for (int month = 1; month <= kMonths; ++month) {
            pivot +=
                QString(", SUM(CASE WHEN month = %1 THEN amount ELSE 0.0 END) AS m%1").arg(month);
        }
        pivot +=
            ", SUM(amount) AS total FROM " + invoicesTable + " GROUP BY customer ORDER BY customer";
        // Each item reaches the program as one argument without a shell, so the SQL needs no
        // further quoting. The queries contain "=" themselves; only the first one ends the data
        // set's name. The quotes inside Title make the variable's expression a text and are not
        // part of what is printed.
        return {QString::fromStdString(templateFile),
                "-o",
                QString::fromStdString(output),
                "--database",
                databaseArgument(db),
                "--dataset",
                "Invoices=SELECT number, customer, issued, item, quantity, amount FROM " +
                    invoicesTable + " ORDER BY customer, number",
                "--dataset",
                "Totals=" + pivot,
                "--dataset",
                "Months=SELECT num, name, (SELECT SUM(amount) FROM " + invoicesTable +
                    " i WHERE i.month = m.num) AS total FROM " + tableName(db, "months") +
                    " m ORDER BY num",
                "--dataset",
                "Summary=SELECT SUM(amount) AS total FROM " + invoicesTable,
                "--variable",
                QString("Title='%1'").arg(kTitle)};
    }

    // Builds on db into out.frp; false (with the test failed) when the program fails.
    bool build(test::TestDatabase& db, const std::string& output) {
        const std::string templateFile = folder.path("invoices.frf");
        // The template is made once in a test: a second build finds the pages in report and uses
        // the file already written. Making it again would add the same pages to report a second
        // time.
        if (report.Pages->PageCount() == 0) writeInvoiceTemplate(templateFile);
        const test::BuildRun run = runBuild(arguments(db, templateFile, output));
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.finished && run.exitCode == 0;
    }

    // Every object of every page the build must write, page by page.
    static std::vector<std::vector<Expected>> expectedPages() {
        // A small layout of its own, independent of the program's: y is the top of the next band,
        // add() writes to the last page and room() opens a new one. For each band the order is
        // room(), its objects, then y moved on by its height; objects added before room() could
        // land on the old page.
        const std::int32_t contentTop = kMargin;
        const std::int32_t pageWidth = unitsFromTenthsMm(2100);
        const std::int32_t bottomLimit = unitsFromTenthsMm(2970) - kMargin - kPageFooterHeight;
        std::vector<std::vector<Expected>> pages(1);
        std::int32_t y = contentTop;
        auto add = [&](Expected object) { pages.back().push_back(std::move(object)); };
        auto pageHeader = [&] {
            add({"Title", 36, contentTop, 400, 24, kTitle});
            y = contentTop + kPageHeaderHeight;
        };
        // A band of that height prints at y, on a new page when it would pass the limit.
        auto room = [&](std::int32_t height) {
            // A band that ends exactly at the limit still fits. Otherwise the page is appended
            // before pageHeader(), which writes to the last page and resets y. The group header is
            // not repeated there.
            if (y + height <= bottomLimit) return;
            pages.emplace_back();
            pageHeader();
        };

        pageHeader();
        const std::vector<Invoice> all = invoices();
        std::int64_t grandTotal = 0;
        // The inner loop moves first on, so this one has no step of its own. It still ends,
        // because the invoice a group begins with matches its own customer and is taken. A group
        // without a page break inside is 30 + 15 * 20 + 40 = 370 units high.
        for (std::size_t first = 0; first < all.size();) {
            const std::string& customer = all[first].customer;
            room(kGroupHeaderHeight);
            add({"Customer", 36, y + 5, 400, 20, "Customer: " + customer});
            y += kGroupHeaderHeight;
            std::int64_t total = 0;
            int count = 0;
            for (; first < all.size() && all[first].customer == customer; ++first, ++count) {
                const Invoice& invoice = all[first];
                room(kRowHeight);
                add({"Number", 40, y + 2, 60, 16, std::to_string(invoice.number)});
                add({"Issued", 110, y + 2, 90, 16,
                     twoDigits(invoice.day) + "." + twoDigits(invoice.month) + ".2026"});
                add({"Item", 210, y + 2, 200, 16, invoice.item});
                add({"Quantity", 420, y + 2, 50, 16, std::to_string(invoice.quantity)});
                add({"Amount", 480, y + 2, 100, 16, money(invoice.amountCents())});
                y += kRowHeight;
                total += invoice.amountCents();
            }
            room(kGroupFooterHeight);
            add({"GroupCount", 110, y + 5, 300, 20,
                 std::to_string(count) + " invoices of " + customer});
            add({"GroupTotal", 480, y + 5, 100, 20, money(total)});
            y += kGroupFooterHeight;
            grandTotal += total;
        }
        room(kSummaryHeight);
        add({"GrandCount", 110, y + 10, 300, 20, std::to_string(all.size()) + " invoices in all"});
        add({"GrandTotal", 480, y + 10, 100, 20, money(grandTotal)});
        // Taken before the cross-tab's pages are added, as the page footers at the end are told
        // apart by it.
        const std::size_t listPages = pages.size();

        // The cross-tab: rows of cells from the cross header's left edge, one cell per month;
        // a cell that would pass the right margin goes to the next page, at the left margin.
        std::map<std::pair<std::string, int>, std::int64_t> sums;  // customer, month
        // Indexed by the month number, 1 to 6; entry 0 is unused.
        std::array<std::int64_t, kMonths + 1> monthTotals{};
        for (const Invoice& invoice : all) {
            sums[{invoice.customer, invoice.month}] += invoice.amountCents();
            monthTotals[invoice.month] += invoice.amountCents();
        }
        const std::size_t first = pages.size();
        // Two pages are set aside, and row() checks that it went on to exactly the second. More
        // months or wider cells may need more pages here, since cross() adds none.
        pages.resize(first + 2);
        auto cross = [&](std::size_t page, Expected object) {
            pages[first + page].push_back(std::move(object));
        };
        const std::int32_t contentRight = pageWidth - kMargin;
        y = contentTop;
        cross(0, {"CrossTitle", 450, contentTop, 250, 24, "Monthly totals"});
        cross(1, {"CrossTitle", 450, contentTop, 250, 24, "Monthly totals"});
        y += kPageHeaderHeight;
        // One row: the header cell, the month cells, the footer cell.
        auto row = [&](const char* header, const std::string& headerText, const char* cell,
                       auto monthText, const char* footer, const std::string& footerText) {
            // Each row starts again on the first of the two pages. Its header cell prints only
            // there, and the cells that go on to the second page keep the same y. In all a row
            // takes 150 + 6 * 110 + 110 = 920 units. The caller moves y on afterwards.
            std::size_t page = 0;
            cross(page, {header, kCrossHeaderLeft + 4, y + 4, 140, 20, headerText});
            std::int32_t x = kCrossHeaderLeft + kCrossHeaderWidth;
            auto place = [&](std::int32_t width) {
                // A cell that ends exactly at the right margin still fits. After a break x begins
                // at the left margin, with no room kept for a header cell.
                if (x + width <= contentRight) return;
                x = kMargin;
                ++page;
            };
            for (int month = 1; month <= kMonths; ++month) {
                place(kCrossDataWidth);
                cross(page, {cell, x + 4, y + 4, 100, 20, monthText(month)});
                x += kCrossDataWidth;
            }
            place(kCrossFooterWidth);
            cross(page, {footer, x + 4, y + 4, 100, 20, footerText});
            EXPECT_EQ(page, 1u) << "the rows continue on one more page";
        };
        row(
            "CaptionCustomer", "Customer", "CaptionMonth",
            [](int month) { return std::string(kMonthNames[month - 1]); }, "CaptionTotal", "Total");
        y += kCrossCaptionHeight;
        for (const char* customer : kCustomers) {
            // The [] operator of the map enters a missing customer and month with 0, so a month
            // without invoices would count as zero.
            std::int64_t total = 0;
            for (int month = 1; month <= kMonths; ++month)
                total += sums[{customer, month}];
            row(
                "RowCustomer", customer, "RowMonth",
                [&](int month) {
                    return money(sums[{customer, month}]);
                },
                "RowTotal", money(total));
            y += kCrossRowHeight;
        }
        row(
            "FooterCaption", "All customers", "FooterMonth",
            [&](int month) { return money(monthTotals[month]); }, "FooterTotal", money(grandTotal));

        // Every page's footer at the bottom limit, numbered of the pages of both passes.
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // The numbers run through the whole report: the first cross-tab page follows the last
            // page of the list, and the total counts both parts.
            pages[p].push_back(
                {p < listPages ? "PageNumber" : "PageNumber2", 450, bottomLimit + 5, 250, 20,
                 "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size())});
        }
        for (auto& page : pages)
            std::sort(page.begin(), page.end(),
                      [](const Expected& a, const Expected& b) { return a.key() < b.key(); });
        return pages;
    }

    // The objects of a prepared page as expected values, in the same order.
    std::vector<Expected> printedPage(int index) const {
        std::vector<Expected> objects;
        for (const PrintedObject& o : printed(index)) {
            // The lines are joined with line breaks, so a text that was wrapped unexpectedly
            // differs from the single line expected.
            std::string text;
            for (const std::string& line : o.lines)
                text += (text.empty() ? "" : "\n") + line;
            objects.push_back({o.name, o.left, o.top, o.width, o.height, text});
        }
        std::sort(objects.begin(), objects.end(),
                  [](const Expected& a, const Expected& b) { return a.key() < b.key(); });
        return objects;
    }

    // Compares page by page; a difference lists the objects missing and those not expected.
    void expectInvoicePages() {
        const std::vector<std::vector<Expected>> expected = expectedPages();
        EXPECT_EQ(pageCount(), static_cast<int>(expected.size()));
        auto describe = [](const std::vector<Expected>& objects) {
            std::vector<std::string> lines;
            for (const Expected& o : objects) {
                lines.push_back(o.name + " at " + std::to_string(o.left) + "," +
                                std::to_string(o.top) + " " + std::to_string(o.width) + "x" +
                                std::to_string(o.height) + ": " + o.text);
            }
            // set_difference needs both lists sorted in the same order, here as plain text. It
            // also counts repeats: an object printed twice but expected once is reported once as
            // unexpected.
            std::sort(lines.begin(), lines.end());
            return lines;
        };
        // Runs to the larger of the two page counts. A page that exists on one side only is
        // compared with an empty one, so each of its objects is listed.
        for (int p = 0; p < std::max(pageCount(), static_cast<int>(expected.size())); ++p) {
            const std::vector<std::string> got =
                describe(p < pageCount() ? printedPage(p) : std::vector<Expected>{});
            const std::vector<std::string> want = describe(
                p < static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(p)]
                                                      : std::vector<Expected>{});
            std::vector<std::string> missing, unexpected;
            std::set_difference(want.begin(), want.end(), got.begin(), got.end(),
                                std::back_inserter(missing));
            std::set_difference(got.begin(), got.end(), want.begin(), want.end(),
                                std::back_inserter(unexpected));
            std::string differences;
            for (const std::string& line : missing)
                differences += "\n  missing:    " + line;
            for (const std::string& line : unexpected)
                differences += "\n  unexpected: " + line;
            EXPECT_TRUE(differences.empty()) << "page " << p + 1 << differences;
        }
    }

    std::unique_ptr<test::TestDatabase> makeDatabase(test::TestDatabaseKind kind) {
        std::string missing;
        std::unique_ptr<test::TestDatabase> db = test::TestDatabase::create(kind, missing);
        if (!db) {
            // A missing database is a failure where databases are required and otherwise only
            // logged. The null result leaves the skipping to the caller, because GTEST_SKIP
            // returns only from the function it stands in.
            if (test::databasesRequired()) ADD_FAILURE() << missing;
            GTEST_LOG_(INFO) << "skipped: " << missing;
            return nullptr;
        }
        fillDatabase(*db);
        return db;
    }
};

TEST_F(InvoiceBuildTest, TheGroupedListAndItsMonthlyCrossTabPrintFromSQLite) {
    std::unique_ptr<test::TestDatabase> db = makeDatabase(test::TestDatabaseKind::SQLite);
    if (!db) GTEST_SKIP();
    const std::string output = folder.path("invoices.frp");
    ASSERT_TRUE(build(*db, output));
    readPrepared(output);
    expectInvoicePages();
    // Four A4 pages, as the template has them.
    for (int p = 0; p < pageCount(); ++p) {
        const TfrPreparedPage& page = report.EMFPages->PreparedPageAt(p);
        EXPECT_EQ(page.PaperCode, 9) << p;
        EXPECT_EQ(std::make_pair(page.PaperWidth, page.PaperHeight), std::make_pair(2100, 2970))
            << p;
    }

    // The client opens the file as a user opens it, with every page.
    test::TemporaryXdgHome xdg;
    // The recorder and the temporary home are made before the client and so outlive it; the
    // recorder must be in place when the client opens the file, to catch a message shown then.
    test::MessageBoxRecorder boxes;
    TForm1 client({QString::fromStdString(output)});
    client.show();
    // Lets events queued by show() run before the results are looked at.
    QApplication::processEvents();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("\n").toStdString();
    EXPECT_EQ(client.Preview1->PageCount(), pageCount());
}

TEST_F(InvoiceBuildTest, PostgreSQLGivesTheSamePagesAsSQLite) {
    std::unique_ptr<test::TestDatabase> postgres = makeDatabase(test::TestDatabaseKind::PostgreSQL);
    if (!postgres) GTEST_SKIP();
    std::unique_ptr<test::TestDatabase> sqlite = makeDatabase(test::TestDatabaseKind::SQLite);
    if (!sqlite) GTEST_SKIP();
    const std::string fromPostgres = folder.path("postgres.frp");
    const std::string fromSQLite = folder.path("sqlite.frp");
    ASSERT_TRUE(build(*postgres, fromPostgres));
    ASSERT_TRUE(build(*sqlite, fromSQLite));
    readPrepared(fromPostgres);
    expectInvoicePages();
    // Only the PostgreSQL file is read back and checked object by object; equal bytes extend that
    // result to the SQLite file and also cover whatever the comparison of objects leaves out.
    EXPECT_EQ(test::fileText(fromPostgres), test::fileText(fromSQLite))
        << "the two files differ byte for byte";
}

}  // namespace
}  // namespace fr
