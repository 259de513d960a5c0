/*
 * Tests the print dialog both on its own, by building a TfrPrintForm and working its controls, and
 * through AskPrintChoices(), which runs it modally and turns the answers into PrintChoices. Each
 * test starts with two fake system printers, and the printer chosen in the dialog is the shared
 * ReportPrinter, so a test that changes it within a loop has to set it back. A modal dialog blocks
 * its caller, so the callback that answers it is registered with onNextModalDialog() before the
 * call that opens it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>
#include <string>

#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/ui/TfrSpeedButton.h"
#include "preview/PreviewLibraryFixture.h"
#include "preview/PrintWithDialog.h"
#include "preview/TfrPrintForm.h"
#include "support/FakePrintSystem.h"
#include "support/ModalDialogs.h"

namespace fr {
namespace {

using test::FakePrintSystem;

class PrintFormTest : public test::PreviewLibraryTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the printers are then installed on top of it.
        PreviewLibraryTest::SetUp();
        FakePrintSystem::Printer first = FakePrintSystem::officePrinter("Office A");
        first.isDefault = true;
        installPrinters({first, FakePrintSystem::officePrinter("Office B")});
    }
    void installPrinters(std::vector<FakePrintSystem::Printer> printers) {
        // The pointer is renewed at each installation so that tests hook into the fake now in use.
        // The fixture does not own it.
        system_ = &useSystemPrinters(std::move(printers));
    }
    static void click(QWidget& widget, QEvent::Type type = QEvent::MouseButtonPress) {
        // The event is sent straight to the widget and handled before the call returns. No release
        // follows, so what is tested must react to the press or the double click itself.
        QMouseEvent event(type, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    FakePrintSystem* system_ = nullptr;
    TfrReport report;
};

TEST_F(PrintFormTest, CaptionsComeFromTheStringTable) {
    TfrPrintForm dialog;
    EXPECT_EQ(dialog.windowTitle(), "Print");
    EXPECT_EQ(dialog.size(), QSize(485, 226));
    struct Case {
        const char* name;
        const char* text;
    };
    // Controls are looked up by object name, so renaming one in the dialog breaks these lookups.
    // The ampersands belong to the expected texts because Qt returns a caption with its shortcut
    // marker.
    for (const Case& c : {Case{"GroupBox1", "Printer"}, Case{"GroupBox3", "Copies"},
                          Case{"GroupBox2", "Page range"}}) {
        EXPECT_EQ(dialog.findChild<QGroupBox*>(c.name)->title(), c.text) << c.name;
    }
    for (const Case& c :
         {Case{"PropButton", "Properties"}, Case{"RB1", "&All"}, Case{"RB2", "Current pa&ge"},
          Case{"RB3", "&Pages:"}, Case{"Button1", "OK"}, Case{"Button2", "Cancel"}}) {
        EXPECT_EQ(dialog.findChild<QAbstractButton*>(c.name)->text(), c.text) << c.name;
    }
    for (const Case& c : {Case{"Label1", "Number of &copies:"}, Case{"Label3", "Co&llate"},
                          Case{"Label4", "&Name:"}, Case{"Label5", "P&rint"},
                          Case{"Label2",
                               "Enter page numbers and/or page ranges, separated by commas. For "
                               "example, 1,3,5-12"}}) {
        EXPECT_EQ(dialog.findChild<QLabel*>(c.name)->text(), c.text) << c.name;
    }
    ASSERT_EQ(dialog.CB2->count(), 3);
    EXPECT_EQ(dialog.CB2->itemText(0), "All pages");
    EXPECT_EQ(dialog.CB2->itemText(1), "Odd pages");
    EXPECT_EQ(dialog.CB2->itemText(2), "Even pages");
    EXPECT_EQ(dialog.CB2->currentIndex(), 0);
    // The list follows its label, whatever the label's text.
    EXPECT_EQ(dialog.CB2->x(), dialog.Label5->x() + dialog.Label5->width() + 11);
    // Without this, a label of zero width would still satisfy the position check above.
    EXPECT_GT(dialog.Label5->width(), 0);
    EXPECT_EQ(dialog.E1->text(), "1");
    EXPECT_TRUE(dialog.RB1->isChecked());
    EXPECT_TRUE(dialog.CollateCB->isChecked());
}

TEST_F(PrintFormTest, AChosenPrinterIsCurrentAtOnceAndOnlyOkKeepsIt) {
    // The dialog opens on the current printer, so each round must begin at Office A for the switch
    // to Office B to show.
    ReportPrinter->SelectPrinterByIndex(0);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TfrPrintForm dialog;
        // The system's printers; the virtual one is not offered.
        ASSERT_EQ(dialog.CB1->count(), 2);
        EXPECT_EQ(dialog.CB1->itemText(0), "Office A");
        EXPECT_EQ(dialog.CB1->itemText(1), "Office B");
        EXPECT_EQ(dialog.CB1->currentIndex(), 0);
        dialog.CB1->setCurrentIndex(1);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex(), so the
        // test sends it by hand.
        emit dialog.CB1->activated(1);
        EXPECT_EQ(ReportPrinter->DeviceName(), "Office B");
        if (ok) {
            dialog.accept();
        } else {
            dialog.reject();
        }
        // The choice took effect while the dialog was open, so cancelling has to put back the
        // printer that was current when it opened: Office A after reject(), Office B after
        // accept().
        EXPECT_EQ(ReportPrinter->DeviceName(), ok ? "Office B" : "Office A");
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        ReportPrinter->SelectPrinterByIndex(0);
    }
}

TEST_F(PrintFormTest, PropertiesEditTheChosenPrinterWhichStaysChosen) {
    TfrPrintForm dialog;
    dialog.show();
    dialog.CB1->setCurrentIndex(1);
    emit dialog.CB1->activated(1);
    std::string edited;
    // This hook stands in for the system's properties dialog and runs during the click below. It
    // notes which printer is current at that moment, and returning true reports the edit as
    // confirmed.
    system_->onEdit = [&](DeviceSettings& settings) {
        edited = ReportPrinter->DeviceName();
        settings.paperCode = 8;
        return true;
    };
    dialog.PropButton->click();
    EXPECT_EQ(edited, "Office B");
    EXPECT_EQ(ReportPrinter->DeviceName(), "Office B");
    PlatformPrinter::Identity identity;
    // Reading back from the platform printer, not the dialog, shows that the edited settings
    // arrived there and under the right device.
    const std::optional<DeviceSettings> settings = Printer().getPrinter(identity);
    EXPECT_EQ(identity.device, "Office B");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->paperCode, 8);
    dialog.accept();
    EXPECT_EQ(ReportPrinter->DeviceName(), "Office B");
}

TEST_F(PrintFormTest, TheSpinButtonsStepTheCopies) {
    TfrPrintForm dialog;
    struct Case {
        const char* before;
        bool up;
        const char* after;
    };
    // Stepping down never goes below 1, so "0" and "-5" both become "1". Stepping up accepts a
    // leading space (" 7" gives "8"), grows past four digits, and stays at 2147483647, the largest
    // 32-bit signed value, where one more would overflow.
    for (const Case& c : {Case{"1", false, "1"}, Case{"0", false, "1"}, Case{"-5", false, "1"},
                          Case{"3", false, "2"}, Case{"1", true, "2"}, Case{"9999", true, "10000"},
                          Case{" 7", true, "8"}, Case{"2147483647", true, "2147483647"}}) {
        dialog.E1->setText(c.before);
        (c.up ? dialog.frSpeedButton1 : dialog.frSpeedButton2)->click();
        EXPECT_EQ(dialog.E1->text(), c.after) << c.before << (c.up ? " up" : " down");
    }
}

TEST_F(PrintFormTest, CopiesThatAreNoNumberShowTheIntegerErrorAsTyped) {
    TfrPrintForm dialog;
    // The full-width digit looks like a 2 but is not accepted as a number. It is tried under code
    // page 936, which can represent it, to show that the message repeats the typed text undamaged.
    for (const auto& [codePage, typed] : {std::pair{1252, "abc"}, {936, "２"}}) {
        CodePage::setAnsi(codePage);
        dialog.E1->setText(QString::fromUtf8(typed));
        QString shown;
        // The message box opens inside click(), which does not return until the box is closed.
        // Whatever dialog appears is rejected, so an unexpected one leaves the text empty and
        // fails the check instead of hanging.
        test::onNextModalDialog([&](QDialog& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box)) shown = message->text();
            box.reject();
        });
        dialog.frSpeedButton1->click();
        EXPECT_EQ(shown.toStdString(), "'" + std::string(typed) + "' is not a valid integer value");
        EXPECT_EQ(dialog.E1->text(), QString::fromUtf8(typed));
    }
    // The code page is global state, so it is put back for the tests that follow.
    CodePage::setAnsi(CodePage::numberFromEnvironment());
}

TEST_F(PrintFormTest, ThePageNumbersFieldAndItsChoiceGoTogether) {
    TfrPrintForm dialog;
    // Focus only moves in a shown, active window, and the events must be processed for the
    // activation and each focus change to take effect.
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    dialog.E2->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.RB3->isChecked());

    dialog.RB1->click();
    // Focus is moved away from E2 first, otherwise the last check would hold even if choosing RB3
    // did nothing to it.
    dialog.E1->setFocus();
    QApplication::processEvents();
    dialog.RB3->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.E2->hasFocus());
}

TEST_F(PrintFormTest, TheCollateLabelTogglesTheBoxAndThePicture) {
    TfrPrintForm dialog;
    dialog.show();
    // The button color serves as the background. At column 0 the collated picture leaves it bare,
    // while the uncollated one draws its black edge there, so a single pixel tells the two apart.
    const QRgb face = dialog.palette().color(QPalette::Button).rgb();
    // The uncollated pairs begin at the paint box's left edge; the collated sets 8 pixels in.
    auto leftEdge = [&] { return dialog.PB1->grab().toImage().pixel(0, 30); };
    EXPECT_EQ(leftEdge(), face);
    click(*dialog.Label3);
    EXPECT_FALSE(dialog.CollateCB->isChecked());
    EXPECT_EQ(qGray(leftEdge()), 0);
    // Qt delivers the second of two quick clicks as a double click in place of a press, so the
    // label must toggle on that too or fast clicking would lose a step.
    click(*dialog.Label3, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(dialog.CollateCB->isChecked());
    EXPECT_EQ(leftEdge(), face);
}

TEST_F(PrintFormTest, TheChoicesComeBackCheckedOrNotAtAll) {
    // These differ from the dialog's plain defaults of 1 copy, collated, so the cases show that
    // the report's values are taken over and last until a field is changed.
    report.DefaultCopies = 3;
    report.DefaultCollate = false;
    struct Case {
        const char* name;
        // Runs while the dialog is open and must close it, or AskPrintChoices() would never
        // return.
        std::function<void(TfrPrintForm&)> choose;
        std::optional<PrintChoices> choices;
    };
    // The expected values are page list, copies, collate and filter. An empty list means all
    // pages, the current page becomes "7" from the number passed in below, and a typed list such
    // as "1,3-9" comes back as it was entered, with filter 1 for the odd pages.
    const Case cases[] = {
        {"defaults",
         [](TfrPrintForm& d) {
             EXPECT_EQ(d.E1->text(), "3");
             EXPECT_FALSE(d.CollateCB->isChecked());
             d.accept();
         },
         PrintChoices{"", 3, false, 0}},
        {"current page",
         [](TfrPrintForm& d) {
             d.RB2->setChecked(true);
             d.accept();
         },
         PrintChoices{"7", 3, false, 0}},
        {"listed odd pages, two collated copies",
         [](TfrPrintForm& d) {
             d.RB3->setChecked(true);
             d.E2->setText("1,3-9");
             d.CB2->setCurrentIndex(1);
             d.E1->setText("2");
             d.CollateCB->setChecked(true);
             d.Button1->click();
         },
         PrintChoices{"1,3-9", 2, true, 1}},
        {"cancelled", [](TfrPrintForm& d) { d.Button2->click(); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::onNextModalDialog(
            [&](QDialog& dialog) { c.choose(dynamic_cast<TfrPrintForm&>(dialog)); });
        const std::optional<PrintChoices> choices = AskPrintChoices(report, 7);
        // This must stop the test on a mismatch, as the lines below read both optionals. A
        // cancelled dialog gives no value and has nothing more to compare.
        ASSERT_EQ(choices.has_value(), c.choices.has_value());
        if (!choices) continue;
        EXPECT_EQ(choices->pageList, c.choices->pageList);
        EXPECT_EQ(choices->copies, c.choices->copies);
        EXPECT_EQ(choices->collate, c.choices->collate);
        EXPECT_EQ(choices->filter, c.choices->filter);
    }

    for (const char* field : {"E1", "E2"}) {
        test::onNextModalDialog([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrPrintForm&>(dialog);
            form.RB3->setChecked(true);
            // E2 gets a valid entry first, so when E1 is the field under test the bad copies are
            // the sole error. When it is E2's turn, "abc" replaces the "1".
            form.E2->setText("1");
            form.findChild<QLineEdit*>(field)->setText("abc");
            form.accept();
        });
        try {
            // The error has to reach the caller as an exception, so returning normally counts as a
            // failure.
            AskPrintChoices(report, 1);
            ADD_FAILURE() << field << ": no error";
        } catch (const ConvertError& error) {
            EXPECT_STREQ(error.what(), "'abc' is not a valid integer value") << field;
        }
    }

    // Without the dialog: the report's defaults, and all pages.
    report.ShowPrintDialog = false;
    bool shown = false;
    // A trap: should a dialog open after all, it is noted and closed so that the test cannot hang.
    // The events processed after the call give a late one its chance to appear.
    test::onNextModalDialog([&](QDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    const std::optional<PrintChoices> quiet = AskPrintChoices(report, 7);
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    ASSERT_TRUE(quiet);
    // The current page 7 passed in plays no part here, and the copies and collating come from the
    // report's defaults set at the top.
    EXPECT_EQ(quiet->pageList, "");
    EXPECT_EQ(quiet->copies, 3);
    EXPECT_FALSE(quiet->collate);
    EXPECT_EQ(quiet->filter, 0);

    // No system printer: nothing to ask.
    installPrinters({});
    report.ShowPrintDialog = true;
    // The dialog is wanted again, but with no system printer the answer is the same empty result
    // as after cancelling, and no callback is needed to close anything.
    EXPECT_FALSE(AskPrintChoices(report, 1));
}

}  // namespace
}  // namespace fr
