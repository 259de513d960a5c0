#include "preview/TfrProgressForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "document/TfrLocale.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/ui/FormFont.h"

namespace fr {
namespace {

constexpr int kCancelTextId = 55001;

QLabel* progressLabel(QWidget* parent, const char* name, int top, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(20, top, 237, 13);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The window the work is for: the one showing the report's pages, else the active one.
QWidget* ownerWindow(const TfrReport& report) {
    if (report.Preview && report.Preview->isVisible()) return report.Preview->window();
    return QApplication::activeWindow();
}

}  // namespace

// A dialog frame without a system menu: a caption and no buttons on it (no close box).
TfrProgressForm::TfrProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("TfrProgressForm");
    setFont(formFont());
    setFixedSize(278, 106);
    Label1 = progressLabel(this, "Label1", 26, QStringLiteral("1"));
    Label2 = progressLabel(this, "Label2", 42, QStringLiteral(" "));
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(100, 68, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TfrProgressForm::~TfrProgressForm() = default;

void TfrProgressForm::SetCaption(const std::string& text) {
    setWindowTitle(CodePage::ansi().toUnicode(text));
}

void TfrProgressForm::SetLabel1(const std::string& text) {
    Label1->setText(CodePage::ansi().toUnicode(text));
}

void TfrProgressForm::SetLabel2(const std::string& text) {
    Label2->setText(CodePage::ansi().toUnicode(text));
}

void TfrProgressForm::LoadCaptions() {
    Button1->setText(CodePage::ansi().toUnicode(ResourceString(kCancelTextId)));
}

int TfrProgressForm::RunModal(TfrReport& report) {
    LoadCaptions();
    TargetReport = &report;
    Label2->clear();
    modalResult_ = mrNone;
    cancelPressed_ = false;
    failure_ = nullptr;
    // It stays on top of the window it belongs to. The window is not its parent, which
    // would free it with itself: the start-up objects own it.
    QWidget* owner = ownerWindow(report);
    winId();
    if (owner && owner != this && owner->windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
    QMetaObject::invokeMethod(this, &TfrProgressForm::StartWork, Qt::QueuedConnection);
    // Without a parent the dialog opens centred on the screen.
    const int result = exec();
    TargetReport = nullptr;
    workHandler_ = nullptr;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return result;
}

void TfrProgressForm::StartWork() {
    if (!workHandler_) return;
    // One call per RunModal: the next caller sets its own work.
    const Work work = std::exchange(workHandler_, nullptr);
    working_ = true;
    try {
        work(*this);
    } catch (...) {
        // RunModal raises it again once the window is closed; shown here it would be shown
        // twice, and the window would wait for a Cancel nobody needs.
        failure_ = std::current_exception();
        modalResult_ = mrCancel;
    }
    working_ = false;
    if (modalResult_ != mrNone) done(modalResult_);
}

void TfrProgressForm::SetModalResult(int result) {
    modalResult_ = result;
    // While the work runs, the window closes once it returns.
    if (!working_ && result != mrNone) done(result);
}

void TfrProgressForm::Button1Click() {
    cancelPressed_ = true;
    if (TargetReport) TargetReport->Terminated = 1;
    SetModalResult(mrCancel);
}

void TfrProgressForm::reject() {
    Button1Click();
}

void TfrProgressForm::closeEvent(QCloseEvent* event) {
    // Closing from the window manager cancels; the window goes when the work has stopped.
    event->ignore();
    Button1Click();
}

}  // namespace fr
