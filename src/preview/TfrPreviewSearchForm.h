#pragma once
// The search dialog: the text to find, whether case counts, and where the search starts
// (the first page or the current one). Its caller shows it modally and reads the controls.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fr {

class TfrPreviewSearchForm : public QDialog {
    Q_OBJECT

public:
    // FormCreate: the controls, their captions, and the first page as the origin.
    explicit TfrPreviewSearchForm(QWidget* parent = nullptr);
    ~TfrPreviewSearchForm() override;

    void LoadCaptions();
    // Each activation: the text field takes the focus with all its text selected.
    void FormActivate();

    QLabel* Label1;
    QLineEdit* Edit1;
    QGroupBox* GroupBox1;
    QCheckBox* CB1;
    QGroupBox* GroupBox2;
    QRadioButton* RB1;
    QRadioButton* RB2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool event(QEvent* event) override;
};

}  // namespace fr
