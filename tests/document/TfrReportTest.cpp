/*
 * Checks a report object from its first settings through template storage, printer choice,
 * progress messages and preview to the file of its prepared pages. The fixture owns one report and
 * fills either its template pages or its store of prepared pages, since most tests need one of the
 * two. Showing a report and notifying progress work through globals such as OuterReport and
 * ProgressWindow, so these are put back after each test. The file tests write the prepared pages
 * to a temporary folder, read them back, and then provoke failures to see what is left on disk and
 * in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/ReportPreviewPanel.h"
#include "document/ReportPreviewWindows.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrMemoView.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/printing/PrinterError.h"
#include "support/Bytes.h"
#include "support/PaperPages.h"
#include "support/TempFolder.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

using test::bytes;
using test::fileText;
using test::hex;
using test::putFile;
using test::TempFolder;

class ReportTest : public test::ReportLibraryTest {
protected:
    // Clears globals that tests point at the report or at local objects. It runs before the
    // fixture's members are destroyed, so none of these pointers is left over for the next test.
    void TearDown() override {
        OuterReport = nullptr;
        DocumentMode = 0;
        TotalPageCount = 0;
        ProgressWindow = nullptr;
        test::ReportLibraryTest::TearDown();
    }
    // Appends a template page holding text objects of the given names, each tagged with
    // the page's number.
    void addPage(std::initializer_list<const char*> names) {
        auto page = std::make_unique<TfrPage>();
        for (const char* name : names) {
            auto memo = std::make_unique<TfrMemoView>();
            memo->Name = name;
            // The page is appended only after the loop, so the count is still that of the pages
            // before it, and adding 1 gives this page's number.
            memo->Tag = std::to_string(report.Pages->PageCount() + 1);
            page->ObjectList.push_back(std::move(memo));
        }
        report.Pages->PageList.push_back(std::move(page));
    }
    // Fills the report's store with count pages of one text object each.
    void addPreparedPages(int count) {
        // One page serves as the pattern for each append; the loop passes it by reference and
        // keeps it.
        const auto a4 = test::paperPage(9, 2100, 2970);
        for (int i = 0; i < count; ++i) {
            report.EMFPages->AppendPage(*a4);
            TfrMemoView memo;
            // Numbering starts at 1 on each call, so a second call repeats the texts "page 1",
            // "page 2" and so on.
            memo.WorkingText = {"page " + std::to_string(i + 1)};
            // The text goes into the stream of the page just appended, which is the last one.
            WriteObjectEntry(
                report.EMFPages->PreparedPageAt(report.EMFPages->PageCount() - 1).PageStream, memo);
        }
    }
    TfrReport report;
};

TEST_F(ReportTest, NewReportHasTheDefaultSettings) {
    EXPECT_EQ(report.DefaultCopies, 1);
    EXPECT_TRUE(report.DefaultCollate);
    EXPECT_TRUE(report.ModalPreview);
    EXPECT_TRUE(report.ModifyPrepared);
    EXPECT_TRUE(report.PrintIfEmpty);
    EXPECT_TRUE(report.ShowPrintDialog);
    EXPECT_TRUE(report.ShowProgress);
    EXPECT_FALSE(report.StoreInDFM);
    EXPECT_FALSE(report.GrayedButtons);
    EXPECT_FALSE(report.MDIPreview);
    EXPECT_EQ(report.InitialZoom, pzDefault);
    EXPECT_EQ(report.ReportType, rtSimple);
    for (TfrPreviewButton button : {pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbHelp, pbExit})
        EXPECT_TRUE(report.PreviewButtons.contains(button)) << int(button);
    EXPECT_FALSE(report.PreviewButtons.contains(pbPageSetup));
    // Both page sets point back to the report that owns them.
    EXPECT_EQ(report.EMFPages->OwnerReport, &report);
    EXPECT_EQ(report.Pages->OwnerReport, &report);
    EXPECT_EQ(report.EMFPages->PageCount(), 0);
    EXPECT_EQ(report.Title, "");
    EXPECT_EQ(report.Preview, nullptr);
}

TEST_F(ReportTest, ReportFormPropertyWithoutStoredTemplateIsTheVersionAlone) {
    MemoryStream out;
    report.WriteReportForm(out);
    EXPECT_EQ(hex(out.bytes()), "18 00 00 00");
    // Reading takes the four bytes and nothing after them.
    MemoryStream in(bytes("18 00 00 00 05 00 00 00"));
    // StoreInDFM is off in a new report, so reading stops after the version: the 5 that follows
    // would be a size, and no data backs it.
    report.ReadReportForm(in);
    EXPECT_EQ(in.position(), 4);
    EXPECT_EQ(report.FormTemplateStream, nullptr);
}

// With StoreInDFM on, a size and that many bytes follow the version. Here 4 + 4 + 3 = 11 bytes are
// consumed and DD is left for the next reader. The kept stream is rewound to 0, ready to be read
// from its start.
TEST_F(ReportTest, ReportFormPropertyKeepsAStoredTemplate) {
    report.StoreInDFM = true;
    MemoryStream in(bytes("18 00 00 00 03 00 00 00 AA BB CC DD"));
    report.ReadReportForm(in);
    ASSERT_NE(report.FormTemplateStream, nullptr);
    EXPECT_EQ(hex(report.FormTemplateStream->bytes()), "AA BB CC");
    EXPECT_EQ(report.FormTemplateStream->position(), 0);
    EXPECT_EQ(in.position(), 11);
    // A second read replaces it.
    MemoryStream again(bytes("18 00 00 00 01 00 00 00 EE"));
    report.ReadReportForm(again);
    EXPECT_EQ(hex(report.FormTemplateStream->bytes()), "EE");
    // A size the data does not hold is refused before anything is allocated.
    for (const char* size : {"04 00 00 00", "FF FF FF 7F", "FF FF FF FF"}) {
        // Three bytes follow the size. The values tried are 4, one too many; 2147483647, the
        // largest signed 32-bit value; and FF FF FF FF, which is -1 when read as signed.
        MemoryStream damaged(bytes(std::string("18 00 00 00 ") + size + " AA BB CC"));
        EXPECT_THROW(report.ReadReportForm(damaged), FormatError) << size;
    }
}

// The name is stored in every case, while the selection changes only if PrintToDefault is 0 and
// the printer exists.
TEST_F(ReportTest, SelectPrinterByNameRemembersTheNameAndSelectsOnlyAPrinterThatExists) {
    auto office = test::FakePrintSystem::officePrinter("Office");
    office.isDefault = true;
    useSystemPrinters({office, test::FakePrintSystem::officePrinter("Lab")});
    const TfrPrinter& printer = *ReportPrinter;
    ASSERT_EQ(printer.Printers(), (StringList{"Office", "Lab", "Virtual printer"}));
    ASSERT_EQ(printer.PrinterIndex(), 0);
    struct Case {
        std::uint16_t printToDefault;
        const char* name;
        int selected;
    };
    // The order matters, as each row starts from the selection the one before it left. "Lab"
    // selects 1, then an unknown name and two names under PrintToDefault leave it at 1, and only
    // the last two rows move it.
    for (const Case& c :
         {Case{0, "Lab", 1}, Case{0, "No such printer", 1}, Case{1, "Office", 1},
          Case{1, "Virtual printer", 1}, Case{0, "Virtual printer", 2}, Case{0, "Office", 0}}) {
        SCOPED_TRACE(c.name);
        report.PrintToDefault = c.printToDefault;
        report.SelectPrinterByName(c.name);
        EXPECT_EQ(report.PrinterName, c.name);
        EXPECT_EQ(printer.PrinterIndex(), c.selected);
    }
}

// A progress window that keeps what it is shown.
class FakeProgressWindow : public ReportProgressWindow {
public:
    void SetCaption(const std::string&) override {}
    std::string BaseCaption() const override { return "Printing page:"; }
    void SetBaseCaption(const std::string&) override {}
    void SetLabel1(const std::string& text) override { label = text; }
    void SetLabel2(const std::string&) override {}
    void SetWorkHandler(Work) override {}
    // Returns at once without running the report or any event loop.
    int RunModal(TfrReport&) override { return mrNone; }
    void SetModalResult(int) override {}
    std::string label;
};

// A handler takes the message alone: the window is not touched even though ShowProgress is on.
// Without one, the label gets the page number, and the total is added when it is known, in the
// final of two passes or during an export.
TEST_F(ReportTest, NotifyProgressGoesToTheHandlerOrTheProgressWindow) {
    auto owned = std::make_unique<FakeProgressWindow>();
    FakeProgressWindow& window = *owned;
    // The global does not own the window. The window dies with this test, and TearDown clears the
    // pointer.
    ProgressWindow = owned.get();
    TotalPageCount = 10;
    struct Case {
        const char* name;
        bool handler;
        bool showProgress;
        bool finalPassOfTwo;
        bool exporting;
        const char* label;
        bool eventsProcessed;
    };
    const Case cases[] = {
        {"handler only", true, true, false, false, "", false},
        {"progress off", false, false, false, false, "", false},
        {"page number", false, true, false, false, "Printing page:  3", true},
        {"final pass of two", false, true, true, false, "Printing page:  3 from 10", true},
        {"export", false, true, false, true, "Printing page:  3 from 10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.label.clear();
        std::vector<int> reported;
        report.OnProgress = nullptr;
        if (c.handler) report.OnProgress = [&](std::int32_t n) { reported.push_back(n); };
        report.ShowProgress = c.showProgress;
        OuterReport = &report;
        report.DoublePass = c.finalPassOfTwo;
        report.FinalPass = c.finalPassOfTwo;
        // Not a real filter: the address merely makes the pointer non-null, which marks an export
        // as running. NotifyProgress must not call through it.
        report.ExportFilter =
            c.exporting ? reinterpret_cast<TfrExportFilterBase*>(&window) : nullptr;
        bool processed = false;
        // Fires only when events are processed, so the flag shows whether NotifyProgress let the
        // application handle its events.
        QTimer::singleShot(0, [&] { processed = true; });
        report.NotifyProgress(3);
        EXPECT_EQ(window.label, c.label);
        EXPECT_EQ(processed, c.eventsProcessed);
        EXPECT_EQ(reported, c.handler ? std::vector{3} : std::vector<int>{});
        // Runs the timer if NotifyProgress did not. Left pending, it would write to processed
        // after that variable is gone.
        QCoreApplication::processEvents();
    }
    // Cleared before the report is destroyed, so that it never meets the false filter pointer.
    report.ExportFilter = nullptr;
}

// Names are compared without regard to case. Both "Title" on page 2 and "title" on page 3 match
// "TITLE", and the tag "2" shows that the earlier page wins. An unknown name gives null.
TEST_F(ReportTest, ObjectByNameSearchesTheTemplatePagesInOrder) {
    addPage({"Memo1"});
    addPage({"Memo2", "Title"});
    addPage({"title"});
    TfrView* found = report.ObjectByName("TITLE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Tag, "2");
    EXPECT_EQ(report.ObjectByName("Memo3"), nullptr);
}

TEST_F(ReportTest, ShowPreviewWithoutPagesOnlyMakesTheReportCurrent) {
    // A false but non-null address, so that the check for null below proves ShowPreview resets it.
    // It is only compared, not followed.
    CurrentBand = reinterpret_cast<TfrBand*>(&report);
    report.ShowPreview();
    EXPECT_EQ(CurrentReport, &report);
    EXPECT_EQ(OuterReport, &report);
    EXPECT_EQ(DocumentMode, 1);
    EXPECT_EQ(CurrentBand, nullptr);
}

// Showing fails first with no preview set, then with a widget that is not a ReportPreviewPanel. By
// then the report has already become current, and its page is still there.
TEST_F(ReportTest, ShownPagesNeedAPreviewAndAGoneReportIsNoLongerCurrent) {
    auto shown = std::make_unique<TfrReport>();
    shown->EMFPages->AppendPage(*test::paperPage(9, 2100, 2970));
    EXPECT_THROW(shown->ShowPreview(), Exception);
    QWidget notAPanel;
    shown->Preview = &notAPanel;
    EXPECT_THROW(shown->ShowPreview(), Exception);
    EXPECT_EQ(shown->EMFPages->PageCount(), 1);
    EXPECT_EQ(CurrentReport, shown.get());
    // Destroying the report has to clear both globals, which would otherwise point to freed
    // memory.
    shown.reset();
    EXPECT_EQ(CurrentReport, nullptr);
    EXPECT_EQ(OuterReport, nullptr);
}

TEST_F(ReportTest, ClearTemplateEmptiesTheTemplatePagesAndTheTwoPassFlag) {
    addPage({"Memo1"});
    report.DoublePass = 1;
    report.ClearTemplate();
    EXPECT_EQ(report.Pages->PageCount(), 0);
    EXPECT_EQ(report.DoublePass, 0);
}

// A preview panel, and the preview's own windows, that only note what they are asked.
class NotingPanel : public QWidget, public ReportPreviewPanel {
public:
    void AttachReport(TfrReport&) override { ++attached; }
    void DetachReport() override { ++detached; }
    int attached = 0;
    int detached = 0;
};

// Stands in for the preview's own windows: it records the captions and opens nothing.
class NotingPreviewWindows : public ReportPreviewWindows {
public:
    void ShowInWindow(TfrReport&, const std::string& caption) override {
        captions.push_back(caption);
    }
    void ReportDestroyed(TfrReport&) override {}
    std::vector<std::string> captions;
};

// The report holds plain references to things others own, a preview widget and a dataset, and has
// to drop them when they go away.
TEST_F(ReportTest, AFreedPreviewOrDatasetIsForgotten) {
    addPreparedPages(2);
    NotingPreviewWindows windows;
    PreviewWindows = &windows;
    auto panel = std::make_unique<NotingPanel>();
    report.Preview = panel.get();
    report.ShowPreview();
    EXPECT_EQ(panel->attached, 1);
    // Once the panel is gone, showing opens a window of the report's own, and a print keeps
    // the pages the report holds: the freed panel is never called.
    panel.reset();
    report.ShowPreview();
    EXPECT_EQ(windows.captions, std::vector<std::string>{"Preview"});
    // With a handler set, progress does not go to ProgressWindow, which is null in this test.
    report.OnProgress = [](std::int32_t) {};
    EXPECT_THROW(report.PrintWithProgress("", 1, false, 0), PrinterError);
    EXPECT_EQ(report.EMFPages->PageCount(), 2);
    // The global points at a local object, so it is cleared before the test returns.
    PreviewWindows = nullptr;

    // A false address that is compared and not followed. Only opRemove makes the report forget it;
    // opInsert with the same pointer changes nothing.
    auto dataset = reinterpret_cast<TfrDataset*>(&report);
    report.Dataset = dataset;
    report.Notification(dataset, opInsert);
    EXPECT_EQ(report.Dataset, dataset);
    report.Notification(dataset, opRemove);
    EXPECT_EQ(report.Dataset, nullptr);
}

// The iterator's own descriptor is among the entries, so the number means something only when
// compared with another call.
int openFileCount() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

TEST_F(ReportTest, PreparedFileRoundTripsAndAFailedReadClosesTheFile) {
    TempFolder folder;
    const std::string path = folder.path("report.frp");
    addPreparedPages(3);
    report.WritePreparedFile(path);
    // The report file is the sole entry, so the save left no working file behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"report.frp"});

    TfrReport loaded;
    loaded.ReadPreparedFile(path);
    ASSERT_EQ(loaded.EMFPages->PageCount(), 3);
    EXPECT_EQ(hex(loaded.EMFPages->PreparedPageAt(2).PageStream.bytes()),
              hex(report.EMFPages->PreparedPageAt(2).PageStream.bytes()));

    // A file that cannot be opened leaves the pages.
    EXPECT_THROW(loaded.ReadPreparedFile(folder.path("missing.frp")), FileOpenError);
    EXPECT_EQ(loaded.EMFPages->PageCount(), 3);

    // Cut inside the third page: two pages stay, and the file is closed.
    const std::string whole = fileText(path);
    putFile(path, whole.substr(0, whole.size() - 3));
    const int before = openFileCount();
    EXPECT_THROW(loaded.ReadPreparedFile(path), FormatError);
    EXPECT_EQ(openFileCount(), before);
    // Unlike a file that cannot be opened, a damaged one has already replaced the old pages: three
    // before, now the two that could be read whole.
    EXPECT_EQ(loaded.EMFPages->PageCount(), 2);
}

// Files written from here on may grow to limit bytes; a larger write fails as on a full disk.
class FileSizeLimit {
public:
    // Without SIG_IGN the signal sent for an oversized write would end the test process; ignored,
    // the write simply returns an error.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without privileges.
        rlimit small = saved_;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // The limit goes back first, so the signal stays ignored for as long as the small limit holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    sighandler_t previous_;
};

// Three ways for a save to fail: during writing, on a read-only file and in a read-only folder.
// Each must throw its error and leave the earlier file byte for byte as it was.
TEST_F(ReportTest, FailedSaveLeavesThePreviousFileAsItWasAndReportsTheError) {
    TempFolder folder;
    const std::string path = folder.path("report.frp");
    addPreparedPages(1);
    report.WritePreparedFile(path);
    const std::string previous = fileText(path);
    // The store now holds 201 pages, so the data outgrows the 1000 bytes allowed below and the
    // write breaks off part-way.
    addPreparedPages(200);

    {
        SCOPED_TRACE("disk full part-way");
        // Holds for this block only; the checks after it run with the old limit.
        FileSizeLimit full(1000);
        EXPECT_THROW(report.WritePreparedFile(path), StreamWriteError);
    }
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not the contents
    // of both files.
    EXPECT_TRUE(fileText(path) == previous) << "the previous file changed";
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"report.frp"});

    {
        SCOPED_TRACE("read-only file");
        ::chmod(path.c_str(), 0444);
        // Permission bits do not stop root, so the save runs as an ordinary user until the end of
        // the block.
        test::UnprivilegedUser user;
        EXPECT_THROW(report.WritePreparedFile(path), FileCreateError);
    }
    EXPECT_TRUE(fileText(path) == previous) << "the previous file changed";
    ::chmod(path.c_str(), 0644);

    {
        // In a folder without write permission no new entry can be created, so this save is
        // refused as well.
        SCOPED_TRACE("read-only folder");
        const std::string inner = folder.path("inner");
        std::filesystem::create_directory(inner);
        const std::string innerPath = inner + "/report.frp";
        putFile(innerPath, previous);
        ::chmod(inner.c_str(), 0555);
        test::UnprivilegedUser user;
        EXPECT_THROW(report.WritePreparedFile(innerPath), FileCreateError);
        EXPECT_TRUE(fileText(innerPath) == previous) << "the previous file changed";
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"inner", "report.frp"}));
}

}  // namespace
}  // namespace fr
