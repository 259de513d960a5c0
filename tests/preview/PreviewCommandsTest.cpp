// The preview window's commands on real windows: open, save and print with their dialogs,
// what a failing command leaves shown, page setup through the page-setup dialog, the
// what's-this help mode, page editing, and the own window's place kept between windows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QWhatsThis>
#include <array>
#include <filesystem>
#include <functional>

#include "building/TfrExportFilterBase.h"
#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/printing/CupsPrintSystem.h"
#include "platform/printing/PrinterError.h"
#include "platform/registry/RegistryIniFile.h"
#include "platform/ui/ErrorMessage.h"
#include "preview/PreviewFixture.h"
#include "preview/TfrPreviewSearchForm.h"
#include "preview/TfrPrintForm.h"
#include "support/FakePrintSystem.h"
#include "support/PaperPages.h"
#include "support/TempFolder.h"
#include "support/TemporaryXdgHome.h"
#include "support/TestPrinters.h"

namespace fr {
namespace {

using test::FakePrintSystem;
using test::fileText;
using test::MessageBoxes;
using test::PageSpec;
using test::PreviewTest;
using test::settle;
using test::TempFolder;

// Runs action on the first modal dialog of type Dialog that opens while it lives.
template <typename Dialog>
class OnModal {
public:
    // Polling is what reaches the dialog: the command under test blocks in the dialog's own event
    // loop, so an OnModal must exist before the command is called. The lambda holds this, so the
    // object must stay where it was built.
    explicit OnModal(std::function<void(Dialog&)> action)
        : poll_([this, action = std::move(action)] {
              // The cast gives null both when no modal widget is open and when it is of another
              // type. Several OnModal objects can therefore wait side by side, each answering its
              // own kind of dialog.
              auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
              if (!dialog || done_) return done_;
              // Set before the action runs, because the action can itself run events and bring the
              // poll back here; a second entry then returns at once and does not answer twice.
              done_ = true;
              action(*dialog);
              return true;
          }) {}
    // Stays false when no matching dialog was seen, so a test can tell a command that asked
    // nothing from one that was answered.
    bool ran() const { return done_; }

private:
    // Declared before poll_, so it is initialised before the poll can read it and outlives the
    // poll on destruction.
    bool done_ = false;
    test::Poll poll_;
};

// Chooses fileName in the next file dialog; with an empty name the dialog is cancelled.
struct ChooseFile : OnModal<QFileDialog> {
    // The name is copied into the action, but filter is kept as a pointer: the QString must live
    // as long as this object.
    explicit ChooseFile(const std::string& fileName, QString* filter = nullptr)
        : OnModal([fileName, filter](QFileDialog& dialog) {
              // Several filters are joined by two semicolons. A dialog with only the report filter
              // therefore gives exactly "Report file (*.frp)".
              if (filter) *filter = dialog.nameFilters().join(";;");
              if (fileName.empty()) {
                  dialog.reject();
                  return;
              }
              dialog.selectFile(QString::fromStdString(fileName));
              // QFileDialog's own accept is protected. Calling it through QDialog is allowed and,
              // being virtual, still reaches the file dialog's version.
              static_cast<QDialog&>(dialog).accept();
          }) {}
};

// Base of the command tests. Pages move between the report and the window, and a test checks
// through expectShown that they ended up in the window.
class CommandsTest : public PreviewTest {
protected:
    // A prepared report file of count pages whose texts start with text.
    static void writeReport(const std::string& path, int count, const std::string& text) {
        // The pages are built in a report of their own, so the fixture's report and whatever the
        // window shows stay untouched.
        TfrReport source;
        addPages(source, count, PageSpec{.text = text});
        source.WritePreparedFile(path);
    }
    // The window shows pages of this text.
    void expectShown(int count, const std::string& shownLabel) {
        EXPECT_EQ(window().pageCount(), count);
        EXPECT_EQ(label(), shownLabel);
        // While the window shows the pages it holds them itself and the report has none. A count
        // above zero here means that a command left pages behind in the report.
        EXPECT_EQ(report->EMFPages->PageCount(), 0);
    }

    TempFolder folder;
};

TEST_F(CommandsTest, OpenShowsTheFilesPagesFromPageOneWithTheZoomKept) {
    show(3);
    // N501 gives the zoom of 0.5 that must survive the open. Page 3 is chosen because the new file
    // has only two, so the page number cannot simply be kept.
    window().N501->trigger();
    panel->GoToPage(3);
    const std::string path = folder.path("other.frp");
    writeReport(path, 2, "Other");

    QString filter;
    ChooseFile choose(path, &filter);
    window().LoadBtnClick();
    EXPECT_EQ(filter, "Report file (*.frp)");
    expectShown(2, "Page 1/2");
    EXPECT_EQ(window().Zoom, 0.5);
    EXPECT_EQ(window().VScrollBar->value(), 0);
}

TEST_F(CommandsTest, AFailedOpenKeepsThePagesShownAndReportsOnce) {
    const std::string damaged = folder.path("damaged.frp");
    writeReport(damaged, 3, "Damaged");
    const std::string whole = fileText(damaged);
    // Losing the last three bytes leaves a file that starts correctly and breaks off near its end,
    // so the error comes after reading has begun.
    test::putFile(damaged, whole.substr(0, whole.size() - 3));
    const std::string empty = folder.path("empty.frp");
    // A report written with zero pages is a whole file, unlike the damaged one; it is refused for
    // what it holds and not for its form.
    writeReport(empty, 0, "");
    const std::string unreadable = folder.path("unreadable.frp");
    writeReport(unreadable, 1, "Secret");
    ::chmod(unreadable.c_str(), 0);

    struct Case {
        const char* name;
        std::string path;  // empty: the dialog is cancelled
        int messages;
    };
    for (const Case& c : {Case{"damaged", damaged, 1}, Case{"unreadable", unreadable, 1},
                          Case{"no pages", empty, 1}, Case{"cancelled", "", 0}}) {
        SCOPED_TRACE(c.name);
        show(2);
        panel->GoToPage(2);
        // Built before the click so that it is there to take the texts of the error messages the
        // command raises.
        MessageBoxes boxes;
        {
            ChooseFile choose(c.path);
            // Root ignores file modes and would open the file of mode 0. The block ends this
            // before the checks and the next round's setup.
            test::UnprivilegedUser user;
            window().LoadBtn->click();
            EXPECT_TRUE(choose.ran());
        }
        settle();
        // A cancelled dialog is no error, so that case expects zero messages; each of the others
        // expects exactly one, not one per layer that sees the failure.
        EXPECT_EQ(boxes.texts.size(), static_cast<std::size_t>(c.messages));
        // The check for an empty list keeps a missing message a plain test failure instead of a
        // read past the end of the list.
        if (c.path == empty && !boxes.texts.empty()) {
            EXPECT_EQ(boxes.texts[0], "The report file \"" + empty + "\" holds no pages");
        }
        expectShown(2, "Page 2/2");
        panel->DetachReport();
        // Each round starts with show(2), which adds to what the report has. Without clearing, the
        // pages of one round would be counted in the next.
        report->EMFPages->ClearPages();
    }
}

TEST_F(CommandsTest, SavingALoadedFileWritesItBackByteForByte) {
    const std::string original = folder.path("original.frp");
    writeReport(original, 3, "Saved");
    show(1);
    // Replaces the single page just shown by the file's three, so the saves below write pages that
    // were read and not built.
    window().LoadPreparedFile(original);

    struct Case {
        const char* typed;
        const char* written;
    };
    // The extension is replaced or added: "copy.txt" becomes "copy.frp" and "bare" becomes
    // "bare.frp", while "kept.frp" stays. In "dotted.v2/x" the dot belongs to the folder, so the
    // name gains ".frp" and the folder keeps its ".v2".
    for (const Case& c : {Case{"copy.txt", "copy.frp"}, Case{"bare", "bare.frp"},
                          Case{"kept.frp", "kept.frp"}, Case{"dotted.v2/x", "dotted.v2/x.frp"}}) {
        SCOPED_TRACE(c.typed);
        // Creating a folder that exists is no error for this call, so it can run in every round.
        std::filesystem::create_directory(folder.path("dotted.v2"));
        QString filter;
        ChooseFile choose(folder.path(c.typed), &filter);
        window().SaveBtn->click();
        EXPECT_EQ(filter, "Report file (*.frp)");
        // Compared inside EXPECT_TRUE so that a failure names the file instead of printing the
        // bytes of both.
        EXPECT_TRUE(fileText(folder.path(c.written)) == fileText(original)) << c.written;
        expectShown(3, "Page 1/3");
    }
    // The name as typed must not appear beside the one written.
    EXPECT_FALSE(std::filesystem::exists(folder.path("copy.txt")));
}

TEST_F(CommandsTest, ReplacingAFileIsConfirmedForTheNameWritten) {
    show(2);
    // The file that exists is report.frp, while the name typed below is report.txt. A question
    // asked about the typed name would find nothing to replace, and the old file would be lost
    // without a word.
    const std::string target = folder.path("report.frp");
    test::putFile(target, "old");
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        QString asked;
        ChooseFile choose(folder.path("report.txt"));
        // Waits together with choose: the file dialog comes first and is ignored here, then the
        // message box that follows it is answered.
        OnModal<QMessageBox> confirm([&](QMessageBox& box) {
            asked = box.text();
            box.button(answer)->click();
        });
        window().SaveBtnClick();
        EXPECT_TRUE(asked.contains("report.frp already exists")) << asked.toStdString();
        // Both sides are truth values: after No the file must still be "old", after Yes it must
        // not be. No comes first because Yes destroys the old content.
        EXPECT_EQ(fileText(target) == "old", answer == QMessageBox::No);
    }
    expectShown(2, "Page 1/2");

    // Cancelled, nothing is written.
    ChooseFile cancel("");
    window().SaveBtnClick();
    // The whole folder is compared, so a report.txt or a leftover working file would show up as
    // well.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"report.frp"});
}

TEST_F(CommandsTest, AFailedSaveLeavesTheOldFileAndThePagesShown) {
    show(2);
    const std::string target = folder.path("report.frp");
    test::putFile(target, "old");
    ::chmod(target.c_str(), 0444);
    MessageBoxes boxes;
    {
        // Root could write to a file of mode 0444 and the save would succeed; the block limits the
        // lowered rights to the save itself.
        test::UnprivilegedUser user;
        // As the client's save calls it.
        guarded(host.get(), [&] { panel->SaveReport(target); });
    }
    settle();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("Cannot create file"), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(fileText(target), "old");
    // A failed save must leave no half-written or temporary file beside the old one.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"report.frp"});
    expectShown(2, "Page 1/2");
}

TEST_F(CommandsTest, ThePanelSavesUnderTheHostsNameWithoutADialog) {
    show(2);
    bool dialogShown = false;
    // Returns false each time so that it keeps watching, and the flag is sticky: a dialog that
    // opens and closes again between two checks of the test is still remembered.
    test::Poll watch([&] {
        dialogShown = dialogShown || QApplication::activeModalWidget() != nullptr;
        return false;
    });
    // The host's name goes through the same extension rule as one typed in a dialog, so
    // "chosen.txt" is written as "chosen.frp".
    panel->SaveReport(folder.path("chosen.txt"));
    settle();
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"chosen.frp"});
    expectShown(2, "Page 1/2");

    // Without pages shown it does nothing.
    panel->DetachReport();
    panel->SaveReport(folder.path("none.frp"));
    panel->PrintReport();
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"chosen.frp"});
    EXPECT_FALSE(dialogShown);
}

// An export filter of the test's own: one line per page into its file; it may fail on a
// page.
class PageLinesFilter : public TfrExportFilterBase {
public:
    void BeginPage() override {
        // Thrown before anything is counted or written, so a failing export leaves pages at zero
        // and no line in the stream.
        if (failing) throw Exception("The disk is full");
        // The count goes up before it is used, so the first line is "page 1".
        const std::string line = "page " + std::to_string(++pages) + "\n";
        Stream->write(line.data(), line.size());
    }
    bool failing = false;
    int pages = 0;
};

class ExportCommandTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // The filters are offered in the order they are registered. This one is never chosen, so
        // any page it counts shows that the wrong filter ran.
        RegisterExportFilter(csv, "Comma separated", "*.csv");
        RegisterExportFilter(lines, "Page lines", "*.txt");
        // Makes this filter the one preselected in the save dialog, although it was registered
        // second.
        lines.IsDefault = 1;
    }
    PageLinesFilter csv;
    PageLinesFilter lines;
};

// The save dialog offers the registered filters after the report file, the default one
// chosen; the one chosen gives the file its extension, and the pages are shown again
// afterwards, also when the export fails.
TEST_F(ExportCommandTest, TheSaveDialogExportsThroughTheChosenFilterAndThePagesComeBack) {
    show(2);
    panel->GoToPage(2);
    const std::string target = folder.path("report.txt");
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        // Written anew in each round, since the successful round replaces it; the failing round
        // must find "old" to prove that it was kept.
        test::putFile(target, "old");
        lines.failing = failing;
        lines.pages = 0;
        QStringList offered;
        QString preselected;
        // The filter is left as preselected and only read. The name is typed with ".frp" on
        // purpose: the chosen filter turns "report.frp" into "report.txt", which is the file that
        // exists and brings up the question to replace it.
        OnModal<QFileDialog> choose([&](QFileDialog& dialog) {
            offered = dialog.nameFilters();
            preselected = dialog.selectedNameFilter();
            dialog.selectFile(QString::fromStdString(folder.path("report.frp")));
            static_cast<QDialog&>(dialog).accept();
        });
        OnModal<QMessageBox> replace(
            [](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        if (failing) {
            // The handler is called directly, so its exception arrives here; the pages must be
            // back in the window by the time it does.
            EXPECT_THROW(window().SaveBtnClick(), Exception);
        } else {
            window().SaveBtnClick();
        }
        EXPECT_EQ(offered, (QStringList{"Report file (*.frp)", "Comma separated (*.csv)",
                                        "Page lines (*.txt)"}));
        EXPECT_EQ(preselected, "Page lines (*.txt)");
        EXPECT_TRUE(replace.ran());
        // Even after Yes to the replacement, the failing export leaves the old text: the target
        // must not be emptied before the export has succeeded.
        EXPECT_EQ(fileText(target), failing ? "old" : "page 1\npage 2\n");
        EXPECT_EQ(csv.pages, 0);
        // The filter is set on the report only for the length of an export; left there, it would
        // still be attached after the failure.
        EXPECT_EQ(report->ExportFilter, nullptr);
        expectShown(2, "Page 2/2");
    }
    // One entry means that neither "report.frp" nor a partial output file stayed behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"report.txt"});
}

// The report exports from its panel, which gives the pages back for the export and takes
// them again, also when the export fails.
TEST_F(ExportCommandTest, AnExportFromThePanelGivesThePagesBackAfterwards) {
    show(3);
    // Keeps the progress window out of the export, which is not what is tested here.
    report->ShowProgress = false;
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        lines.failing = failing;
        lines.pages = 0;
        const std::string target = folder.path(failing ? "failed.txt" : "done.txt");
        if (failing) {
            EXPECT_THROW(report->ExportToFile(lines, target), Exception);
        } else {
            report->ExportToFile(lines, target);
        }
        // The three pages come from the window's hold, as the report has none of its own while
        // they are shown. The failing filter throws on the first page and has counted nothing.
        EXPECT_EQ(lines.pages, failing ? 0 : 3);
        expectShown(3, "Page 1/3");
    }
    // The failing round had no earlier file to keep, so it must leave no file at all.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"done.txt"});
}

TEST_F(CommandsTest, APrintAskedForWithoutASystemPrinterSaysWhy) {
    show(2);
    // The button is disabled without a printer, so the request has to come through the panel, as a
    // host program would make it.
    ASSERT_FALSE(window().PrintBtn->isEnabled());
    try {
        panel->PrintReport();
        ADD_FAILURE() << "no word of the missing printer";
    } catch (const PrinterError& error) {
        EXPECT_EQ(error.message(),
                  "There is no printer installed: printing needs a system printer (CUPS)");
    }
    expectShown(2, "Page 1/2");
}

class PrintCommandTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        FakePrintSystem::Printer office = FakePrintSystem::officePrinter("Office");
        office.isDefault = true;
        // Only a pointer to the fake is kept, so that a test can change the printer and read the
        // job count while the report is already using it.
        printers = &useSystemPrinters({office});
        printers->pdfPath = folder.path("job.pdf");
        // Records the number of each page reported while printing, which tells which pages were
        // printed and not only how many jobs were sent.
        report->OnProgress = [this](std::int32_t n) { printed.push_back(n); };
    }
    FakePrintSystem* printers = nullptr;
    std::vector<int> printed;
};

TEST_F(PrintCommandTest, TheCurrentPagePrintsAndThePagesStayAsTheyWere) {
    show(3);
    window().N751->trigger();
    // The last of three pages, so that printing the first page or the whole report by mistake
    // gives something other than {3}.
    panel->GoToPage(3);
    OnModal<TfrPrintForm> dialog([](TfrPrintForm& form) {
        form.RB2->setChecked(true);
        form.Button1->click();
    });
    panel->PrintReport();
    EXPECT_EQ(printed, std::vector<int>{3});
    // One job was handed to the print system, and expectShown then makes sure the pages came back
    // from the print.
    EXPECT_EQ(printers->submittedJobs, 1);
    expectShown(3, "Page 3/3");
    EXPECT_EQ(window().Zoom, 0.75);
}

TEST_F(PrintCommandTest, ChoicesThatAreNoNumbersAreShownAsTypedAndThePagesStay) {
    show(3);
    // Under code page 936 a full-width comma and digit are double-byte characters: the
    // message quotes them as typed, not as their bytes.
    struct Case {
        int codePage;
        const char* field;
        const char* typed;  // UTF-8
    };
    for (const Case& c : {Case{1252, "E1", "abc"}, Case{1252, "E2", "abc"}, Case{936, "E1", "２"},
                          Case{936, "E2", "1，3"}}) {
        SCOPED_TRACE(c.typed);
        CodePage::setAnsi(c.codePage);
        MessageBoxes boxes;
        OnModal<TfrPrintForm> dialog([&c](TfrPrintForm& form) {
            form.RB3->setChecked(true);
            // Set first so that a case typing into E1 has its bad text there alone; a case for E2
            // overwrites this value in the next line.
            form.E2->setText("1");
            form.findChild<QLineEdit*>(c.field)->setText(QString::fromUtf8(c.typed));
            form.Button1->click();
        });
        window().PrintBtn->click();
        settle();
        // One message with the typed text in quotes. Had the text gone through the wrong code
        // page, the quoted part would differ from the UTF-8 in the table.
        EXPECT_EQ(boxes.texts, std::vector<std::string>{"'" + std::string(c.typed) +
                                                        "' is not a valid integer value"});
        expectShown(3, "Page 1/3");
    }
    // The code page is shared by the whole process, so it is put back for the tests that follow.
    CodePage::setAnsi(CodePage::numberFromEnvironment());
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(printers->submittedJobs, 0);
}

TEST_F(PrintCommandTest, APrintThatFailsAfterTheHandOverGivesThePagesBack) {
    show(2);
    panel->GoToPage(2);
    // The printer went away: only the print itself finds out, in the progress window.
    printers->printerList[0].unreachable = true;
    report->OnProgress = nullptr;
    // Without the dialog the click leads straight into the print, so nothing has to be answered
    // but the error message.
    report->ShowPrintDialog = false;
    MessageBoxes boxes;
    window().PrintBtn->click();
    settle();
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(printers->submittedJobs, 0);
    expectShown(2, "Page 2/2");
}

class PageSetupTest : public CommandsTest {
protected:
    // Two held pages, the first with margins left 10, top 18, right 0, bottom 36; a report
    // page and a dialog page in the template.
    void showWithTemplate() {
        // These pages are put in before show(0), which adds none, so the window shows exactly
        // these two with the margins set below.
        addPages(*report, 2);
        TfrPreparedPage& first = report->EMFPages->PreparedPageAt(0);
        first.LeftMargin = 10;
        first.TopMargin = 18;
        first.RightMargin = 0;
        first.BottomMargin = 36;
        // The page of type 0 is the report page and the one of type 1 the dialog page. Only the
        // first may be changed by page setup.
        for (const std::uint8_t type : {std::uint8_t{0}, std::uint8_t{1}}) {
            auto page = std::make_unique<TfrPage>(9, 2100, 2970, 0xFFFF, 0);
            page->Type = type;
            // Differs from the 10 of the first held page, so a test can tell whether the dialog
            // was given the margins of the shown pages or those of the template.
            page->LeftMargin = 50;
            report->Pages->PageList.push_back(std::move(page));
        }
        // The report page builds one page with its text.
        report->Pages->PageList[0]->ObjectList.push_back(text("Built", "Built anew"));
        show(0);
        // Page 2 becomes the current one, which makes both a kept position after cancelling and
        // the return to page 1 after a rebuild visible.
        panel->GoToPage(2);
    }
    TfrPage& reportPage() { return *report->Pages->PageList[0]; }
    // Left, top, right, bottom.
    std::array<std::int32_t, 4> reportPageMargins() {
        const TfrPage& page = reportPage();
        return {page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin};
    }
    TfrPage& dialogPage() { return *report->Pages->PageList[1]; }
    // A text object of a template page.
    static std::unique_ptr<TfrMemoView> text(const char* name, const char* line) {
        auto object = std::make_unique<TfrMemoView>();
        object->Name = name;
        object->SetBounds(100, 100, 200, 20);
        object->Memo.add(line);
        return object;
    }
    // The first lines of the texts on the first page shown.
    std::vector<std::string> builtTexts() {
        std::vector<std::string> texts;
        const TfrPreparedPage& page = window().HeldPages->PreparedPageAt(0);
        // A held page is a stream that starts with its version, followed by object entries up to
        // the end. The version has to be read first, or the first entry would be read from the
        // wrong place.
        MemoryViewStream stream(page.PageStream.view());
        ReadPageStreamVersion(stream);
        while (stream.remaining() > 0) {
            const std::unique_ptr<TfrView> object = ReadObjectEntry(stream);
            // An object without lines still gives an entry, so the result has one text per object
            // in the order they were stored.
            texts.push_back(object->Memo.empty() ? "" : object->Memo[0]);
            // The stored line can carry a paragraph end mark that the template text does not have;
            // it is removed so that the two compare equal.
            std::erase(texts.back(), kParagraphEnd);
        }
        return texts;
    }
};

// A margin of 10 units goes out as 10 * 5 / 18 = 2.777, cut to 2.77 mm. It comes back as 2.77 * 18
// / 5 = 9.972, cut to 9. Both ways cut instead of rounding, so a margin can lose a unit on the
// round trip.
TEST_F(PageSetupTest, MarginsGoOutAndComeBackAtEighteenUnitsPerFiveMillimetres) {
    FakePrintSystem::Printer office = FakePrintSystem::officePrinter("Office");
    FakePrintSystem& printers = useSystemPrinters({office});
    showWithTemplate();

    // Cancelled: nothing changes.
    window().PageSetupBtnClick();
    EXPECT_EQ(reportPage().LeftMargin, 50);
    EXPECT_EQ(reportPage().Size, 9);
    EXPECT_EQ(label(), "Page 2/2");

    QMarginsF seen;
    printers.onPageSetup = [&](DeviceSettings& settings, QMarginsF& margins) {
        seen = margins;
        settings.paperCode = 8;  // A3
        settings.orientation = PaperOrientation::landscape;
        // The four values come back as 9.972, 18, 36 and 1.8 units, which are cut to 9, 18, 36 and
        // 1.
        margins = QMarginsF(2.77, 5, 10, 0.5);
        return true;
    };
    window().PageSetupBtnClick();
    // These are the margins 10, 18, 0 and 36 of the first held page, although page 2 is current
    // and the template has a left margin of 50.
    EXPECT_EQ(seen, QMarginsF(2.77, 5, 0, 10));
    EXPECT_EQ(reportPageMargins(), (std::array{9, 18, 36, 1}));
    const TfrPage& page = reportPage();
    EXPECT_EQ(page.Size, 8);
    EXPECT_EQ(page.Orientation, 1);
    // A3 is 2970 by 4200 tenths of a millimetre, so landscape makes the width 4200. One unit is
    // allowed for rounding between units.
    EXPECT_NEAR(page.PaperWidth, 4200, 1);
    EXPECT_EQ(dialogPage().LeftMargin, 50);
    EXPECT_EQ(dialogPage().Size, 9);
    // The report is built anew on its new paper and shown from the top.
    expectShown(1, "Page 1/1");
    const TfrPreparedPage& built = window().HeldPages->PreparedPageAt(0);
    EXPECT_NEAR(built.PaperWidth, 4200, 1);
    EXPECT_EQ(built.LeftMargin, 9);
    EXPECT_EQ(builtTexts(), std::vector<std::string>{"Built anew"});

    // A size of its own is kept as chosen.
    printers.onPageSetup = [](DeviceSettings& settings, QMarginsF&) {
        settings.paperCode = kCustomPaperCode;
        settings.orientation = PaperOrientation::portrait;
        // In tenths of a millimetre, so 100 by 150 mm; the size must arrive on the page unchanged
        // and not be matched to a standard paper.
        settings.setCustomSize(1000, 1500);
        return true;
    };
    window().PageSetupBtnClick();
    EXPECT_EQ(reportPage().Size, kCustomPaperCode);
    EXPECT_NEAR(reportPage().PaperWidth, 1000, 1);
    EXPECT_NEAR(reportPage().PaperHeight, 1500, 1);
}

TEST_F(PageSetupTest, TheSystemsPageSetupDialogSetsPaperAndMargins) {
    FR_REQUIRE_TEST_QUEUES(queues);
    // The report printer is ended before the platform printer beneath it is exchanged and started
    // again afterwards, so that it reads its printer list from CUPS and can find the test queue by
    // name.
    EndReportPrinter();
    installPrinter(std::make_unique<PlatformPrinter>(std::make_unique<CupsPrintSystem>()));
    StartReportPrinter();
    ReportPrinter->SelectPrinterByIndex(ReportPrinter->Printers().indexOf(queues.queue));
    showWithTemplate();

    double shownLeft = 0;
    OnModal<QPageSetupDialog> setup([&](QPageSetupDialog& dialog) {
        // Qt gives no access to the fields of its page setup dialog, so they are looked up by
        // their internal object names. The null checks turn a changed name into a failure instead
        // of a crash.
        auto* units = dialog.findChild<QComboBox*>("unitCombo");
        ASSERT_NE(units, nullptr);
        // The dialog may start in another unit; in inches neither the 2.77 read nor the 10 set
        // below would mean the right length.
        units->setCurrentIndex(units->findData(QVariant::fromValue(QPageLayout::Millimeter)));
        auto margin = [&](const char* name) { return dialog.findChild<QDoubleSpinBox*>(name); };
        ASSERT_NE(margin("leftMargin"), nullptr);
        shownLeft = margin("leftMargin")->value();
        auto* sizes = dialog.findChild<QComboBox*>("pageSizeCombo");
        ASSERT_NE(sizes, nullptr);
        // Only the start is matched, since the entry may carry more text after the paper's name.
        const int a5 = sizes->findText("A5", Qt::MatchStartsWith);
        ASSERT_GE(a5, 0);
        sizes->setCurrentIndex(a5);
        dialog.findChild<QRadioButton*>("landscape")->click();
        margin("topMargin")->setValue(10);
        dialog.accept();
    });
    window().PageSetupBtnClick();
    ASSERT_TRUE(setup.ran());
    EXPECT_DOUBLE_EQ(shownLeft, 2.77);
    const TfrPage& page = reportPage();
    EXPECT_EQ(page.Size, 11);  // A5
    EXPECT_EQ(page.Orientation, 1);
    // Left 2.77 mm gives 9 units, top 10 mm gives 36, right stays 0, and the bottom of 10 mm,
    // which the dialog was given from 36 units, returns as 36.
    EXPECT_EQ(reportPageMargins(), (std::array{9, 36, 0, 36}));
    EXPECT_EQ(label(), "Page 1/1");
}

// Pages that came from a file have no template to come from, and a build that ends with
// an error makes none: either way the pages shown stay.
TEST_F(PageSetupTest, ABuildThatMakesNoPagesKeepsThePagesShown) {
    FakePrintSystem& printers = useSystemPrinters({FakePrintSystem::officePrinter("Office")});
    printers.onPageSetup = [](DeviceSettings& settings, QMarginsF&) {
        settings.paperCode = 8;
        return true;
    };
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing template" : "no template");
        // Empties the template in both rounds, so the first round really has none and the second
        // has only the broken page.
        report->Pages->ClearPages();
        addPages(*report, 2);
        if (failing) {
            auto page = std::make_unique<TfrPage>(9, 2100, 2970, 0xFFFF, 0);
            // The expression divides by zero when the page is built, not when the object is
            // created, so the error arises inside the build.
            page->ObjectList.push_back(text("Broken", "[1 div 0]"));
            report->Pages->PageList.push_back(std::move(page));
        }
        show(0);
        // Kept as a plain address to compare: the window must still hold the very same pages, not
        // equal ones made again.
        const TfrEMFPages* shown = window().HeldPages.get();
        std::string error;
        // ErrorText is read at the end of the build, while it still holds this build's error. The
        // callback refers to a local variable, so it is taken off again before the round ends.
        report->OnEndDoc = [&] { error = ErrorText; };
        window().PageSetupBtnClick();
        report->OnEndDoc = nullptr;
        EXPECT_EQ(window().HeldPages.get(), shown);
        expectShown(2, "Page 1/2");
        // The name of the failing object must appear in the error in the failing round, and must
        // not in the other one.
        EXPECT_EQ(error.find("Broken") != std::string::npos, failing) << error;
        panel->DetachReport();
        report->EMFPages->ClearPages();
    }
}

class HelpModeTest : public CommandsTest {
protected:
    TfrPreviewForm& openOwnWindow() {
        // Makes ShowPreview return with the window open; a modal preview would block until it was
        // closed.
        report->ModalPreview = false;
        addPages(*report, 2);
        report->ShowPreview();
        settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The fixture's window is of the same class, so ownWindow is what tells the report's
            // own window from it.
            if (auto* own = qobject_cast<TfrPreviewForm*>(widget); own && own->ownWindow())
                return *own;
        }
        ADD_FAILURE() << "no window of its own";
        return window();
    }
    static void press(TfrPreviewForm& own, QWidget& control) {
        // The middle of the control in the window's coordinates. The event goes to the window and
        // not to the control, because in help mode the window has grabbed the mouse and has to
        // find the control from the position.
        const QPointF at =
            control.mapTo(&own, QPointF(control.width() / 2.0, control.height() / 2.0));
        QMouseEvent event(QEvent::MouseButtonPress, at, own.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&own, &event);
    }
    static bool whatsThisShown() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Qt's popup class is private and cannot be cast to, so it is recognised by its class
            // name.
            if (widget->isVisible() && widget->inherits("QWhatsThat")) return true;
        }
        return false;
    }
};

TEST_F(HelpModeTest, TheNextPressShowsTheHintOfTheControlUnderIt) {
    TfrPreviewForm& own = openOwnWindow();
    struct Case {
        const char* name;
        // Returns a reference to the control when called, so the table can hold controls of
        // different classes.
        std::function<QWidget&()> control;
        bool popup;
    };
    const Case cases[] = {
        {"open button", [&]() -> QWidget& { return *own.LoadBtn; }, true},
        {"help button", [&]() -> QWidget& { return *own.HelpBtn; }, false},
        {"page box", [&]() -> QWidget& { return *own.PageBox; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A popup left from the round before would otherwise count as the answer to this press.
        QWhatsThis::hideText();
        own.HelpBtn->click();
        ASSERT_TRUE(own.inHelpMode());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
        EXPECT_EQ(QWidget::mouseGrabber(), &own);
        // One press ends the mode whether or not there is a hint to show: the cursor and the mouse
        // grab must be released in all three cases.
        press(own, c.control());
        EXPECT_FALSE(own.inHelpMode());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(whatsThisShown(), c.popup);
    }
    QWhatsThis::hideText();

    // Escape only ends the mode; the window stays.
    own.HelpBtn->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to ScrollBox1, so the window must catch the key even when it goes to a child. Outside
    // help mode Escape could have closed the window, hence the check below that it is still
    // visible.
    QApplication::sendEvent(own.ScrollBox1, &escape);
    settle();
    EXPECT_FALSE(own.inHelpMode());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(own.isVisible());
    own.close();
    settle();
}

TEST_F(CommandsTest, PagesAreAddedFromTheTemplateAndRemovedAfterAsking) {
    auto templatePage = std::make_unique<TfrPage>(8, 2970, 4200, 0xFFFF, 0);
    templatePage->LeftMargin = 20;
    report->Pages->PageList.push_back(std::move(templatePage));
    show(2);
    panel->GoToPage(2);
    // The new page goes in before the current one: from page 2 of 2 the window comes to page 2 of
    // 3, with the new page at index 1 and the old second page moved to index 2.
    window().NewPageBtnClick();
    expectShown(3, "Page 2/3");
    const TfrPreparedPage& added = window().HeldPages->PreparedPageAt(1);
    EXPECT_EQ(added.PaperCode, 8);
    EXPECT_EQ(added.LeftMargin, 20);

    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        // The preset value shows that the box was really seen: the question has neither text nor
        // title, and "unset" would remain if no box had come.
        QString text = "unset";
        OnModal<QMessageBox> confirm([&](QMessageBox& box) {
            text = box.text() + box.windowTitle();
            box.button(answer)->click();
        });
        window().DelPageBtnClick();
        EXPECT_EQ(text, "");
    }
    expectShown(2, "Page 1/2");
    // The added page had paper code 8, so 256 at index 1 shows that the added page was removed and
    // the old second page moved back.
    EXPECT_EQ(window().HeldPages->PreparedPageAt(1).PaperCode, 256);

    // The last page stays, without a question.
    {
        // Takes the count from two to one, still with a question. The block ends this answerer
        // before the next one is set up for the box that must not come.
        OnModal<QMessageBox> yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
        window().DelPageBtnClick();
    }
    bool asked = false;
    // Answers with Yes even though no box is expected, so that a wrongly shown question ends in a
    // failed check and does not leave the test waiting.
    OnModal<QMessageBox> none([&](QMessageBox& box) {
        asked = true;
        box.button(QMessageBox::Yes)->click();
    });
    window().DelPageBtnClick();
    expectShown(1, "Page 1/1");
    EXPECT_FALSE(asked);
}

// While a command's dialog is open any event can run: here the report goes, with the pages
// the window holds. Confirmed afterwards, the command leaves alone what went.
TEST_F(PrintCommandTest, ACommandWhoseReportWentDuringItsDialogDoesNothing) {
    const auto reportGoes = [this] { report.reset(); };
    struct Command {
        const char* name;
        std::function<void()> answer;  // set up what answers the dialog
        void (TfrPreviewForm::*run)();
    };
    // Kept outside the table because answer returns before the command runs; a poll local to it
    // would be gone by the time the dialog opens.
    std::unique_ptr<test::Poll> answering;
    const auto onDialog = [&](auto action) {
        answering = std::make_unique<test::Poll>([action] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return false;
            // Called with whatever modal widget is open; each action casts it to the type its own
            // command shows.
            action(*dialog);
            return true;
        });
    };
    const Command commands[] = {
        {"page setup",
         [&] {
             printers->onPageSetup = [&](DeviceSettings&, QMarginsF&) {
                 reportGoes();
                 return true;
             };
         },
         &TfrPreviewForm::PageSetupBtnClick},
        {"remove page",
         [&] {
             onDialog([&](QWidget& box) {
                 // The report goes first and the dialog is confirmed afterwards, so the command
                 // continues with a Yes for pages that no longer exist.
                 reportGoes();
                 qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Yes)->click();
             });
         },
         &TfrPreviewForm::DelPageBtnClick},
        {"print",
         [&] {
             onDialog([&](QWidget& form) {
                 reportGoes();
                 dynamic_cast<TfrPrintForm&>(form).Button1->click();
             });
         },
         &TfrPreviewForm::PrintBtnClick},
        {"find",
         [&] {
             onDialog([&](QWidget& form) {
                 auto& search = dynamic_cast<TfrPreviewSearchForm&>(form);
                 // The text is on both pages, so a search that still ran would have something to
                 // find.
                 search.Edit1->setText("Invoice");
                 reportGoes();
                 search.Button1->click();
             });
         },
         &TfrPreviewForm::FindBtnClick},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        // The round before destroyed its report, so each one needs a new report attached to the
        // same panel, with the page recorder set again.
        report = std::make_unique<TfrReport>();
        report->Preview = panel;
        report->OnProgress = [this](std::int32_t n) { printed.push_back(n); };
        show(2, PageSpec{.text = "Invoice"});
        // Must come before the command, which does not return until its dialog has been answered.
        command.answer();
        (window().*command.run)();
        settle();
        // The window itself stays but must have let go of the report, the pages and the label.
        EXPECT_EQ(window().ShownReport, nullptr);
        EXPECT_EQ(window().pageCount(), 0);
        EXPECT_EQ(label(), "");
    }
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(printers->submittedJobs, 0);
}

// A window of the report's own goes with the report, and takes its open dialog along.
TEST_F(PrintCommandTest, AWindowThatWentDuringItsDialogIsLeftAlone) {
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "print" : "remove page");
        report = std::make_unique<TfrReport>();
        report->ModalPreview = false;
        addPages(*report, 2);
        report->ShowPreview();
        settle();
        // Turns null by itself when the window is deleted, which is how the end of the test knows
        // that the window went.
        QPointer<TfrPreviewForm> own;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<TfrPreviewForm*>(widget); form && form->ownWindow())
                own = form;
        }
        ASSERT_TRUE(own);
        bool answered = false;
        test::Poll answer([&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return false;
            // Takes the window down while its dialog is still running; settle lets deletions that
            // wait for the event loop happen before the dialog is looked at again.
            report.reset();
            settle();
            answered = true;
            // The dialog may have been deleted with the window, so its address is only compared
            // until it is found to be still the active one. Only then is it used and confirmed.
            if (dialog == QApplication::activeModalWidget()) {
                if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                    box->button(QMessageBox::Yes)->click();
                } else {
                    dynamic_cast<TfrPrintForm*>(dialog)->Button1->click();
                }
            }
            return true;
        });
        if (print) {
            own->PrintBtnClick();
        } else {
            own->DelPageBtnClick();
        }
        settle();
        EXPECT_TRUE(answered);
        EXPECT_FALSE(own);
    }
    EXPECT_EQ(printers->submittedJobs, 0);
}

TEST_F(CommandsTest, TheOwnWindowOpensWhereTheLastOneWasClosed) {
    // Created before the settings are opened, so that reading and writing go to a temporary home
    // and not to the user's own settings.
    test::TemporaryXdgHome home;
    RegistryIniFile settings("Software\\ReportLib");
    const std::string section = "Form\\TfrPreviewForm";
    // A stored maximized state would override the position and size below.
    settings.writeBool(section, "Maximized", false);
    settings.writeInteger(section, "XPosition", 40);
    settings.writeInteger(section, "YPosition", 30);
    settings.writeInteger(section, "Width", 500);
    settings.writeInteger(section, "Height", 400);

    report->ModalPreview = false;
    const auto openOwn = [&]() -> TfrPreviewForm* {
        // The closed window takes its pages with it or not; either way a page is added so that the
        // next one has something to show.
        addPages(*report, 1);
        report->ShowPreview();
        settle();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* own = qobject_cast<TfrPreviewForm*>(widget); own && own->ownWindow())
                return own;
        }
        return nullptr;
    };
    TfrPreviewForm* first = openOwn();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isMaximized());
    EXPECT_EQ(first->pos(), QPoint(40, 30));
    EXPECT_EQ(first->size(), QSize(500, 400));
    first->move(60, 50);
    first->resize(450, 350);
    // The window is moved and resized before it is closed, since closing is what stores its place.
    first->ExitBtn->click();
    settle();

    // Opened anew to read what the window stored. The defaults of 0 and true differ from the
    // expected values, so a missing entry fails the checks.
    RegistryIniFile stored("Software\\ReportLib");
    EXPECT_EQ(stored.readInteger(section, "XPosition", 0), 60);
    EXPECT_EQ(stored.readInteger(section, "Width", 0), 450);
    EXPECT_FALSE(stored.readBool(section, "Maximized", true));
    TfrPreviewForm* second = openOwn();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pos(), QPoint(60, 50));
    EXPECT_EQ(second->size(), QSize(450, 350));
    second->close();
    settle();
}

}  // namespace
}  // namespace fr
