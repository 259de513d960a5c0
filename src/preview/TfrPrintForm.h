#pragma once
// The print dialog: the printer (made current in ReportPrinter as soon as it is chosen;
// leaving the dialog without OK makes the one current at opening current again), the
// printer's own settings dialog, copies with a spin and collation with its picture, all,
// the current or listed pages, and all, odd or even pages. The caller fills in copies and
// collation, shows it and reads the controls back (PrintWithDialog.h).

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fr {

class TfrSpeedButton;

class TfrPrintForm : public QDialog {
    Q_OBJECT

public:
    // FormCreate: the system printers with the current one chosen, the captions, all pages.
    explicit TfrPrintForm(QWidget* parent = nullptr);
    ~TfrPrintForm() override;

    // A printer chosen in CB1 becomes current at once.
    void CB1Click();
    // The current printer's settings dialog; the chosen printer stays current.
    void PropButtonClick();
    // Entering the page numbers chooses them; choosing them puts the focus there.
    void E2Click();
    void RB3Click();
    // Copies up by one without bound, down by one but not below 1. A copies text that is
    // not a whole number raises ConvertError and stays as it is.
    void frSpeedButton1Click();
    void frSpeedButton2Click();
    // The collate label toggles the check box, whose change repaints the picture.
    void Label3Click();
    void CollateCBClick();
    void LoadCaptions();

    // Any close but OK makes this printer current again (an index of ReportPrinter).
    std::int32_t InitialPrinterIndex = 0;

    QGroupBox* GroupBox1;
    QLabel* Label4;
    QLabel* Image1;
    QComboBox* CB1;
    QPushButton* PropButton;
    QGroupBox* GroupBox2;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QRadioButton* RB3;
    QLineEdit* E2;
    QLabel* Label2;
    QGroupBox* GroupBox3;
    QLabel* Label1;
    QLineEdit* E1;
    QFrame* Panel1;
    TfrSpeedButton* frSpeedButton1;
    TfrSpeedButton* frSpeedButton2;
    QLabel* CollateImg;
    QLabel* NonCollateImg;
    QWidget* PB1;
    QCheckBox* CollateCB;
    QLabel* Label3;
    QLabel* Label5;
    QComboBox* CB2;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PB1Paint();
    void stepCopies(int step);
};

}  // namespace fr
