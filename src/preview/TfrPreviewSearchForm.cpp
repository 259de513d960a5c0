/*
 * Builds a small fixed-size dialog and leaves the user's answers in its public controls. The
 * constructor places the controls, connects the two push buttons to accept and reject, and then
 * has LoadCaptions fill in the texts, so the controls must exist before that call. Once the dialog
 * is open, event turns each window activation into a call of FormActivate.
 */
#include "preview/TfrPreviewSearchForm.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "platform/ui/FormFont.h"
#include "preview/FormControls.h"

namespace fr {

TfrPreviewSearchForm::TfrPreviewSearchForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrPreviewSearchForm");
    setFont(formFont());
    // A dialog frame; no help button, as there is no help to show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(262, 158);

    Label1 = placed<QLabel>(this, "Label1", {4, 8, 253, 13});
    Edit1 = placed<QLineEdit>(this, "Edit1", {4, 24, 253, 21});
    Label1->setBuddy(Edit1);
    GroupBox1 = placed<QGroupBox>(this, "GroupBox1", {4, 52, 141, 65});
    CB1 = placed<QCheckBox>(GroupBox1, "CB1", {8, 20, 121, 17});
    GroupBox2 = placed<QGroupBox>(this, "GroupBox2", {152, 52, 105, 65});
    RB1 = placed<QRadioButton>(GroupBox2, "RB1", {8, 20, 89, 17});
    // Radio buttons with the same parent exclude each other, so checking RB2 clears this one and
    // one of the two is always chosen.
    RB1->setChecked(true);
    RB2 = placed<QRadioButton>(GroupBox2, "RB2", {8, 40, 89, 17});
    Button1 = placed<QPushButton>(this, "Button1", {102, 128, 75, 25});
    Button1->setDefault(true);
    Button2 = placed<QPushButton>(this, "Button2", {182, 128, 75, 25});
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    LoadCaptions();
    // The text field has the focus once the dialog is active.
    Edit1->setFocus();
    // Without a screen the position is left to the window system. On an available area of 1920 by
    // 1040 at the origin, the centre (959, 519) less (131, 79) puts the corner at (828, 440).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TfrPreviewSearchForm::~TfrPreviewSearchForm() = default;

void TfrPreviewSearchForm::LoadCaptions() {
    setWindowTitle(ResourceText(53000));
    Label1->setText(ResourceText(53001));
    GroupBox1->setTitle(ResourceText(53002));
    CB1->setText(ResourceText(53003));
    GroupBox2->setTitle(ResourceText(53004));
    RB1->setText(ResourceText(53005));
    RB2->setText(ResourceText(53006));
    Button1->setText(ResourceText(55000));
    Button2->setText(ResourceText(55001));
}

void TfrPreviewSearchForm::FormActivate() {
    Edit1->setFocus();
    Edit1->selectAll();
}

bool TfrPreviewSearchForm::event(QEvent* event) {
    // The event still goes on to QDialog, which does its own work on activation.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}

}  // namespace fr
