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

#include "document/TfrLocale.h"
#include "platform/CodePage.h"
#include "platform/ui/FormFont.h"

namespace fr {
namespace {

QString text(std::int32_t id) {
    return CodePage::ansi().toUnicode(ResourceString(id));
}

template <typename Widget>
Widget* make(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace

TfrPreviewSearchForm::TfrPreviewSearchForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrPreviewSearchForm");
    setFont(formFont());
    // A dialog frame; no help button, as there is no help to show.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(262, 158);

    Label1 = make<QLabel>(this, "Label1", {4, 8, 253, 13});
    Edit1 = make<QLineEdit>(this, "Edit1", {4, 24, 253, 21});
    Label1->setBuddy(Edit1);
    GroupBox1 = make<QGroupBox>(this, "GroupBox1", {4, 52, 141, 65});
    CB1 = make<QCheckBox>(GroupBox1, "CB1", {8, 20, 121, 17});
    GroupBox2 = make<QGroupBox>(this, "GroupBox2", {152, 52, 105, 65});
    RB1 = make<QRadioButton>(GroupBox2, "RB1", {8, 20, 89, 17});
    RB1->setChecked(true);
    RB2 = make<QRadioButton>(GroupBox2, "RB2", {8, 40, 89, 17});
    Button1 = make<QPushButton>(this, "Button1", {102, 128, 75, 25});
    Button1->setDefault(true);
    Button2 = make<QPushButton>(this, "Button2", {182, 128, 75, 25});
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    LoadCaptions();
    // The text field has the focus once the dialog is active.
    Edit1->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

TfrPreviewSearchForm::~TfrPreviewSearchForm() = default;

void TfrPreviewSearchForm::LoadCaptions() {
    setWindowTitle(text(53000));
    Label1->setText(text(53001));
    GroupBox1->setTitle(text(53002));
    CB1->setText(text(53003));
    GroupBox2->setTitle(text(53004));
    RB1->setText(text(53005));
    RB2->setText(text(53006));
    Button1->setText(text(55000));
    Button2->setText(text(55001));
}

void TfrPreviewSearchForm::FormActivate() {
    Edit1->setFocus();
    Edit1->selectAll();
}

bool TfrPreviewSearchForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}

}  // namespace fr
