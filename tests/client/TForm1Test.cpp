/*
 * Builds the client's main window and drives it the way a user would, through its actions, bar
 * items and dialogs, then reads back page counts, the current page, flags and message box texts.
 * The constructor already registers the file type and opens the file named by the parameters, so a
 * test that cares about start-up errors creates its MessageBoxRecorder before the window. Modal
 * dialogs hold up the code that opens them, so the answer is queued before the action is
 * triggered. Registry and desktop files lie in the folders of the fixture's xdg_, and reports are
 * written to a temporary folder.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>

#include "client/ClientFixture.h"
#include "client/TForm1.h"
#include "document/CurrentState.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/desktop/DesktopAssociation.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ErrorMessage.h"
#include "platform/ui/ControlBar.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPrintForm.h"
#include "support/FakePrintSystem.h"
#include "support/ModalDialogs.h"
#include "support/TempFolder.h"

namespace fr {
namespace {

using test::ClientTest;
using test::MessageBoxRecorder;

QStringList texts(const QList<QAction*>& actions) {
    QStringList result;
    for (const QAction* action : actions)
        result << action->text();
    return result;
}

// The pages the preview panel shows.
int shownPages(const TForm1& form) {
    return form.Preview1->PageCount();
}

// Reads the file into a report of its own, so the count comes from what is on disk and not from a
// window's pages.
int pagesInFile(const std::string& fileName) {
    TfrReport report;
    report.ReadPreparedFile(fileName);
    return report.EMFPages->PageCount();
}

// Passing false keeps openKey from creating the key, so looking a value up leaves the registry as
// it was. A key that does not exist gives nullopt.
std::optional<std::string> classesRootValue(const std::string& key) {
    Registry registry(RootKey::ClassesRoot);
    if (!registry.openKey(key, false)) return std::nullopt;
    return registry.readString("");
}

// The file chosen in the next file dialog, or the dialog cancelled when fileName is empty.
void answerFileDialog(const QString& fileName) {
    // The name is captured by value because the dialog opens only after this function has
    // returned.
    test::onNextModalDialog([fileName](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // A dialog of another kind is rejected as well, so an unexpected one ends at once and the
        // test goes on to its checks.
        if (!files || fileName.isEmpty()) return dialog.reject();
        // selectFile() leaves the name field alone while it has the focus, and the field
        // alone leaves a selection made before.
        files->selectFile(fileName);
        // The line edit belongs to Qt's own file dialog and is found by its object name. Without
        // it the dialog is cancelled rather than left waiting.
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return dialog.reject();
        name->setText(fileName);
        // QFileDialog declares accept() protected. Calling it through QDialog, where it is public,
        // still runs the file dialog's override, because the method is virtual.
        static_cast<QDialog*>(files)->accept();
    });
}

using MainWindowTest = ClientTest;

TEST_F(MainWindowTest, WindowHasTheCaptionMenusAndToolBarsOfItsLayout) {
    TForm1 form({});
    EXPECT_EQ(form.windowTitle(), "报表打印客户端");
    EXPECT_EQ(form.size(), QSize(688, 453));
    EXPECT_EQ(form.ControlBar1->height(), 59);

    const QList<QAction*> menus = form.ActionMainMenuBar1->actions();
    // An ASSERT, because both menus are indexed below and a shorter list would be read past its
    // end.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(texts(menus), (QStringList{"报表文件(&Z)", "报表导航(&Y)"}));
    // The captions with "&" belong to items the menu holds for itself; the form's actions, checked
    // further down, have the same words without the mnemonic.
    EXPECT_EQ(texts(menus[0]->menu()->actions()),
              (QStringList{"打开(&Z)", "保存(&Y)", "打印(&X)", "关闭(&W)"}));
    EXPECT_EQ(texts(menus[1]->menu()->actions()),
              (QStringList{"第一页(&Z)", "上一页(&Y)", "下一页(&X)", "最后页(&W)"}));
    EXPECT_EQ(texts(form.ActionToolBar1->actions()),
              (QStringList{"打开(&Z)", "保存(&Y)", "打印(&X)", "关闭(&W)"}));
    // Prior before first.
    EXPECT_EQ(form.ActionToolBar2->actions(),
              (QList<QAction*>{form.Action5, form.Action4, form.Action6, form.Action7}));
    EXPECT_EQ(texts(form.ActionToolBar2->actions()),
              (QStringList{"上一页", "第一页", "下一页", "最后页"}));

    struct Item {
        QAction* action;
        const char* caption;
        const char* category;
    };
    // Action8 stands third among the file actions, as printing does in the menu, although its
    // number is the last.
    for (const Item& item : {Item{form.Action1, "打开", "报表文件"},
                             {form.Action2, "保存", "报表文件"},
                             {form.Action8, "打印", "报表文件"},
                             {form.Action3, "关闭", "报表文件"},
                             {form.Action4, "第一页", "报表导航"},
                             {form.Action5, "上一页", "报表导航"},
                             {form.Action6, "下一页", "报表导航"},
                             {form.Action7, "最后页", "报表导航"}}) {
        EXPECT_EQ(item.action->text(), item.caption);
        EXPECT_EQ(item.action->property("category").toString(), item.category);
    }
}

// The counters listen to the form's actions while the test triggers the bars' items, so a count of
// 1 shows that an item passes its click on, and does so once.
TEST_F(MainWindowTest, BarItemsRunTheirActions) {
    TForm1 form({});
    int opened = 0;
    int closed = 0;
    QObject::connect(form.Action1, &QAction::triggered, [&] { ++opened; });
    QObject::connect(form.Action3, &QAction::triggered, [&] { ++closed; });
    // Opening runs a file dialog. Its cancellation must be queued first, or trigger() would not
    // return.
    answerFileDialog("");
    form.ActionMainMenuBar1->actions()[0]->menu()->actions()[0]->trigger();
    // Index 3 is the close item, the fourth on the tool bar.
    form.ActionToolBar1->actions()[3]->trigger();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(MainWindowTest, CommandLinePartsAreJoinedWithSingleBlanksAndTrimmed) {
    test::TempFolder temp;
    std::filesystem::create_directories(temp.folder() / "My Reports");
    const std::string fileName = temp.path("My Reports/a.frp");
    test::writeReportFile(fileName, 3);
    const QString folder = QString::fromStdString(temp.folder().string());

    struct Case {
        const char* what;
        QStringList parameters;
    };
    // In the first case "<folder>/My" and "Reports/a.frp" become "<folder>/My Reports/a.frp", the
    // file written above. In the second the tab and blanks at the ends go, while the blank inside
    // the path stays.
    const Case cases[] = {
        {"path split at its blank", {folder + "/My", "Reports/a.frp"}},
        {"one parameter with blanks at its ends", {" \t" + folder + "/My Reports/a.frp  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created before the window, since the file is opened in the constructor and an error
        // there would show its box at once.
        MessageBoxRecorder boxes;
        TForm1 form(c.parameters);
        EXPECT_EQ(shownPages(form), 3);
        // The global current report has to follow the newest window, here the one built for this
        // case.
        EXPECT_EQ(CurrentReport, form.Report1.get());
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("\n").toStdString();
    }
}

TEST_F(MainWindowTest, StartRegistersTheFileTypeAndTheDesktopAssociation) {
    MessageBoxRecorder boxes;
    TForm1 form({});
    EXPECT_EQ(shownPages(form), 0);
    // The extension's key names the type's key, and that one holds the description and the open
    // command. A wrong name here would leave the other two values unreachable from the extension.
    EXPECT_EQ(classesRootValue(".frp"), "frp_KVX_File");
    EXPECT_EQ(classesRootValue("frp_KVX_File"), "ReportLib报表文件");
    // Both the program path and the %1 placeholder are in quotes, so blanks in either do not split
    // the command.
    EXPECT_EQ(classesRootValue("frp_KVX_File\\shell\\open\\command"),
              "\"" + QCoreApplication::applicationFilePath().toStdString() + "\" \"%1\"");
    EXPECT_TRUE(std::filesystem::exists(DesktopAssociation::desktopEntryPath()));
    EXPECT_TRUE(std::filesystem::exists(DesktopAssociation::mimePackagePath()));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The window is built three times on the same folders: with nothing registered yet, with
// everything up to date, and with one cache removed.
TEST_F(MainWindowTest, TheDesktopsToolsRunOnceTheWindowIsUpAndOnlyForChanges) {
    // Tools that note each run and make their caches, as the real ones do.
    const std::filesystem::path bin = xdg_.root() / "bin";
    const std::filesystem::path runs = xdg_.root() / "runs";
    for (const auto& [tool, cache] : {std::pair{"update-mime-database", "mime.cache"},
                                      std::pair{"update-desktop-database", "mimeinfo.cache"}}) {
        // Each script appends its own name to the log and creates the cache file in the folder it
        // gets as its first argument.
        test::putFile(bin / tool, std::string("#!/bin/sh\necho ") + tool + " >> \"" +
                                      runs.string() + "\"\n: > \"$1/" + cache + "\"\n");
        // The scripts need the execute permission, or they could not be started as programs.
        std::filesystem::permissions(bin / tool, std::filesystem::perms::owner_all);
    }
    // Copied into a string, because the pointer getenv() returns may not survive the setenv() that
    // follows.
    const std::string path = std::getenv("PATH");
    // Only the scripts' folder is on the path, so the desktop's real tools cannot be found. The
    // scripts manage without it, since echo, the colon and the redirections are the shell's own.
    setenv("PATH", bin.c_str(), 1);
    // Returns the log and deletes it, so each check sees only the runs since the one before. No
    // log reads as no runs.
    const auto ran = [&] {
        std::string text = std::filesystem::exists(runs) ? test::fileText(runs) : "";
        std::filesystem::remove(runs);
        return text;
    };
    MessageBoxRecorder boxes;
    {
        TForm1 form({});
        QApplication::processEvents();
        // Building the window and handling events is not enough: the tools wait until the window
        // is shown.
        EXPECT_EQ(ran(), "");
        form.show();
        QApplication::processEvents();
        // The MIME database is updated first, then the desktop database, each once.
        EXPECT_EQ(ran(), "update-mime-database\nupdate-desktop-database\n");
    }
    {
        // Nothing changed since.
        TForm1 form({});
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(ran(), "");
    }
    // A cache that went is made again.
    std::filesystem::remove(xdg_.data() / "applications/mimeinfo.cache");
    // The MIME cache from the first run is still there, so only the desktop database is due.
    TForm1 form({});
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(ran(), "update-desktop-database\n");
    // The checks above are EXPECTs, which do not leave the test when they fail, so this line is
    // reached and later tests get their path back.
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(MainWindowTest, FailedRegistrationIsReportedAndTheFileStillOpens) {
    test::TempFolder temp;
    const std::string fileName = temp.path("a.frp");
    test::writeReportFile(fileName, 2);
    // Has to come before the window, whose constructor writes the registration into this
    // configuration.
    test::makeUnwritable(xdg_.config());

    MessageBoxRecorder boxes;
    TForm1 form({QString::fromStdString(fileName)});
    // One box, so the failed registration is reported once and opening the file adds no error. The
    // ASSERT also guards the index below.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Failed to set data for"))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(shownPages(form), 2);
}

TEST_F(MainWindowTest, FileThatCannotBeOpenedIsReportedAndTheWindowOpensEmpty) {
    test::TempFolder temp;
    MessageBoxRecorder boxes;
    TForm1 form({QString::fromStdString(temp.path("missing.frp"))});
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Cannot open file")) << boxes.texts()[0].toStdString();
    // The constructor returned normally in spite of the error, so the window exists and simply
    // shows no pages.
    EXPECT_EQ(shownPages(form), 0);
}

// Pixels of the image that differ from its colour at the top left corner, within rect.
int inkWithin(const QImage& image, const QRect& rect) {
    // The top left pixel serves as the background, so rect must lie inside the image and begin on
    // a spot without ink.
    const QRgb ground = image.pixel(rect.topLeft());
    int ink = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. A rectangle
    // 120 wide and 20 high gives 2400 pixels.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != ground) ++ink;
    return ink;
}

TEST_F(MainWindowTest, TheEmptyWindowShowsThePreviewPanelsCaptionUntilPagesCoverIt) {
    test::TempFolder temp;
    test::writeReportFile(temp.path("one.frp"), 1);
    TForm1 form({});
    form.show();
    EXPECT_EQ(form.Preview1->Caption(), "报表预览");
    // Takes a new picture at each call, so the panel can be compared before and after the file is
    // opened.
    const auto panel = [&] { return form.Preview1->grab().toImage(); };
    // The caption in the middle, and nothing but the panel's face around it.
    const QImage empty = panel();
    // A box of 120 by 20 pixels around the panel's centre, where the caption is drawn.
    const QRect middle(empty.width() / 2 - 60, empty.height() / 2 - 10, 120, 20);
    // A lower bound and not a count, because the number of pixels a text covers depends on the
    // font.
    EXPECT_GT(inkWithin(empty, middle), 20);
    EXPECT_EQ(inkWithin(empty, QRect(5, 5, 100, 100)), 0);

    answerFileDialog(QString::fromStdString(temp.path("one.frp")));
    form.Action1->trigger();
    ASSERT_EQ(shownPages(form), 1);
    const QImage shown = panel();
    // The same spot has another colour once a page lies over the panel.
    EXPECT_NE(shown.pixel(middle.center()), empty.pixel(middle.center()));
}

TEST_F(MainWindowTest, OpenShowsTheChosenFileAndKeepsThePagesOtherwise) {
    test::TempFolder temp;
    test::writeReportFile(temp.path("one.frp"), 1);
    test::writeReportFile(temp.path("four.frp"), 4);
    test::writeReportFile(temp.path("empty.frp"), 0);
    // The length is given because the data holds zero bytes, at the first of which a plain C
    // string would end. The eighth byte is the literal's own terminator.
    test::putFile(temp.folder() / "damaged.frp", std::string("\x18\x00\x05\x00Vir", 8));
    TForm1 form({QString::fromStdString(temp.path("one.frp"))});
    ASSERT_EQ(shownPages(form), 1);

    answerFileDialog("");
    form.Action1->trigger();
    // Cancelling the dialog keeps the page opened by the constructor.
    EXPECT_EQ(shownPages(form), 1);

    answerFileDialog(QString::fromStdString(temp.path("four.frp")));
    form.Action1->trigger();
    EXPECT_EQ(shownPages(form), 4);
    // The preview shows the four pages while the report itself holds none, so code that needs the
    // shown pages has to ask the preview.
    EXPECT_EQ(form.Report1->EMFPages->PageCount(), 0);

    // A damaged report is reported; one without pages is read but not shown, and says so.
    MessageBoxRecorder boxes;
    answerFileDialog(QString::fromStdString(temp.path("damaged.frp")));
    form.Action1->trigger();
    // The failed read must not cost the user the four pages already shown.
    EXPECT_EQ(shownPages(form), 4);
    answerFileDialog(QString::fromStdString(temp.path("empty.frp")));
    form.Action1->trigger();
    EXPECT_EQ(shownPages(form), 4);
    const QString noPages =
        QString::fromStdString("报表文件“" + temp.path("empty.frp") + "”中没有页。");
    // Comparing the whole list checks the order too, and that neither of the two attempts adds
    // another box.
    EXPECT_EQ(boxes.texts(), (QStringList{"Stream read error", noPages}));
}

TEST_F(MainWindowTest, NavigationMovesThroughThePages) {
    test::TempFolder temp;
    test::writeReportFile(temp.path("three.frp"), 3);
    TForm1 form({QString::fromStdString(temp.path("three.frp"))});
    form.show();
    struct Step {
        QAction* action;
        int page;
    };
    // The steps build on each other and start at page 1 of 3. Next goes to 2, then 3, and stays at
    // 3; prior goes back to 2; first goes to 1, where prior stays; last goes to 3.
    for (const Step& step : {Step{form.Action6, 2},
                             {form.Action6, 3},
                             {form.Action6, 3},
                             {form.Action5, 2},
                             {form.Action4, 1},
                             {form.Action5, 1},
                             {form.Action7, 3}}) {
        step.action->trigger();
        EXPECT_EQ(form.Preview1->CurrentPageNo(), step.page) << step.action->text().toStdString();
    }
}

TEST_F(MainWindowTest, SaveWritesTheShownPagesAndKeepsShowingThem) {
    test::TempFolder temp;
    test::writeReportFile(temp.path("three.frp"), 3);
    TForm1 form({QString::fromStdString(temp.path("three.frp"))});
    // Page 2 is neither the first nor the last, so a save that reset the view would be noticed at
    // the end.
    form.Preview1->GoToPage(2);
    // The name is typed without an extension, and the file is looked for as copy.frp.
    answerFileDialog(QString::fromStdString(temp.path("copy")));
    form.Action2->trigger();
    EXPECT_EQ(pagesInFile(temp.path("copy.frp")), 3);
    // Saving must leave the pages with the preview, which still has all three and its position.
    EXPECT_EQ(shownPages(form), 3);
    EXPECT_EQ(form.Preview1->CurrentPageNo(), 2);
}

TEST_F(MainWindowTest, SaveShowsNoDialogWhileNoPagesAreShown) {
    TForm1 form({});
    bool dialogShown = false;
    test::onNextModalDialog([&](QDialog& dialog) {
        dialogShown = true;
        dialog.reject();
    });
    form.Action2->trigger();
    // Gives a dialog opened with a delay the chance to appear before the flag is read.
    QApplication::processEvents();
    EXPECT_FALSE(dialogShown);
}

TEST_F(MainWindowTest, PrintIsOffWithoutASystemPrinterAndAPrintAskedForSaysWhy) {
    test::TempFolder temp;
    test::writeReportFile(temp.path("three.frp"), 3);
    TForm1 form({QString::fromStdString(temp.path("three.frp"))});
    EXPECT_FALSE(form.Action8->isEnabled());
    for (const char* bar : {"FileMenu", "ActionToolBar1"}) {
        // Each bar has a print item of its own, named Action8Item, whose state must follow that of
        // Action8. Checking Action8 alone would miss an item left enabled.
        auto* item = form.findChild<QWidget*>(bar)->findChild<QAction*>("Action8Item");
        ASSERT_NE(item, nullptr) << bar;
        EXPECT_FALSE(item->isEnabled()) << bar;
    }
    for (QAction* action : {form.Action1, form.Action2, form.Action3, form.Action4})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();

    // The print runs all the same when asked for by its handler, and says why nothing prints.
    MessageBoxRecorder boxes;
    // Triggering a disabled action does nothing in Qt, so the handler is called directly.
    guarded(&form, [&] { form.Action8Execute(nullptr); });
    EXPECT_EQ(boxes.texts(), QStringList{"There is no printer installed: printing needs a system "
                                         "printer (CUPS)"});
    EXPECT_EQ(shownPages(form), 3);
}

TEST_F(MainWindowTest, PrintRunsThePrintDialogOnTheShownPages) {
    test::TempFolder temp;
    test::writeReportFile(temp.path("three.frp"), 3);
    // A system printer of the test's own, whose jobs go to a file.
    EndReportPrinter();
    auto system = std::make_unique<test::FakePrintSystem>();
    test::FakePrintSystem::Printer office = test::FakePrintSystem::officePrinter("Office");
    office.isDefault = true;
    system->printerList = {office};
    system->pdfPath = temp.path("job.pdf");
    // Only the pointer is moved into the printer below. The object stays where it is, so this
    // reference can still read the job count after the print.
    const test::FakePrintSystem& printers = *system;
    installPrinter(std::make_unique<PlatformPrinter>(std::move(system)));
    // The old printer was ended before the new one was installed. The new one is started before
    // the windows are built, which are to find a printer at once.
    StartReportPrinter();

    bool dialogShown = false;
    test::onNextModalDialog([&](QDialog& dialog) {
        dialogShown = true;
        dialog.reject();
    });
    TForm1 empty({});
    // The action depends on the printer and not on the pages: it is enabled in an empty window,
    // where triggering it opens no dialog.
    EXPECT_TRUE(empty.Action8->isEnabled());
    empty.Action8->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(dialogShown);

    TForm1 form({QString::fromStdString(temp.path("three.frp"))});
    form.Preview1->GoToPage(2);
    std::vector<int> printed;
    // The window prints through its own report, so this callback receives the number of each page
    // printed.
    form.Report1->OnProgress = [&](std::int32_t n) { printed.push_back(n); };
    test::onNextModalDialog([](QDialog& dialog) {
        // Casting to a reference throws if another dialog turns up, so the test cannot go on with
        // the wrong one.
        auto& print = dynamic_cast<TfrPrintForm&>(dialog);
        print.RB2->setChecked(true);
        print.accept();
    });
    form.Action8->trigger();
    // Page 2 of 3 is printed, the one the preview was on, and it goes out as a single job.
    EXPECT_EQ(printed, std::vector<int>{2});
    EXPECT_EQ(printers.submittedJobs, 1);
    EXPECT_EQ(shownPages(form), 3);
    EXPECT_EQ(form.Preview1->CurrentPageNo(), 2);
}

TEST_F(MainWindowTest, SaveNameGetsTheReportExtensionAndAnOverwriteIsConfirmed) {
    test::TempFolder temp;
    const QString folder = QString::fromStdString(temp.folder().string());
    test::putFile(temp.folder() / "old.frp", "kept");
    TForm1 form({});

    struct Case {
        const char* typed;
        QMessageBox::StandardButton answer;
        QString expected;
        int boxes;
    };
    // The extension is settled before the overwrite check: "old.txt" becomes old.frp, which
    // exists, so the question comes up although no old.txt does. Answering No gives an empty name,
    // the same result as a cancelled dialog.
    const Case cases[] = {
        {"Report1", QMessageBox::Yes, folder + "/Report1.frp", 0},
        {"report.txt", QMessageBox::Yes, folder + "/report.frp", 0},
        {"old.txt", QMessageBox::No, "", 1},
        {"old", QMessageBox::Yes, folder + "/old.frp", 1},
        {"", QMessageBox::Yes, "", 0},  // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageBoxRecorder boxes(c.answer);
        // An empty entry becomes an empty QString, which makes the helper cancel the dialog.
        answerFileDialog(*c.typed ? folder + "/" + c.typed : QString());
        EXPECT_EQ(form.askSaveFileName(), c.expected);
        EXPECT_EQ(boxes.texts().size(), c.boxes);
    }
    // Asking for the name does not touch the file, even after the overwrite was confirmed.
    EXPECT_EQ(test::fileText(temp.folder() / "old.frp"), "kept");
}

TEST_F(MainWindowTest, CloseEndsTheProgram) {
    TForm1 form({});
    form.show();
    bool stoppedByTimeout = false;
    // A timer of 0 ms fires only once the event loop runs, so the close action is triggered inside
    // exec() and can end it.
    QTimer::singleShot(0, form.Action3, &QAction::trigger);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [&] {
        stoppedByTimeout = true;
        QCoreApplication::quit();
    });
    // Ends the loop after 10 seconds if closing did not, so the test fails instead of hanging.
    timeout.start(10000);
    QApplication::exec();
    EXPECT_FALSE(form.isVisible());
    // Tells the two ways out of exec() apart: the loop must have ended through the close action.
    EXPECT_FALSE(stoppedByTimeout);
}

}  // namespace
}  // namespace fr
