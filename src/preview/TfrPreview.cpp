/*
 * Forwards a host's navigation, saving and printing to a preview window it owns and shows that
 * window's page area as its own. Attaching a report moves the widgets into the panel first and
 * then hands over the pages, so the view is reset on widgets that already sit in the panel. The
 * current page and the page count are read from the window at each call, so no copy can fall out
 * of step.
 */
#include "preview/TfrPreview.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/ErrorMessage.h"
#include "preview/TfrPBox.h"
#include "preview/TfrPreviewForm.h"

namespace fr {

TfrPreview::TfrPreview(QWidget* parent) : QFrame(parent), window_(new TfrPreviewForm) {
    window_->PageChangedHook = [this] { NotifyPageChanged(); };
    window_->LoadCaptions();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setScrollBars(ssBoth);
}

TfrPreview::~TfrPreview() {
    // The window deletes the page area and toolbar it lent while the panel is still whole, so
    // QWidget's destructor finds neither among the children and frees nothing twice.
    window_.reset();
}

void TfrPreview::setScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    window_->RPanel->setVisible(style == ssVertical || style == ssBoth);
    window_->BPanel->setVisible(style == ssHorizontal || style == ssBoth);
}

void TfrPreview::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TfrPreview::setShowToolbar(bool show) {
    showToolbar_ = show;
    placeToolbar();
}

void TfrPreview::placeToolbar() {
    QWidget* toolbar = window_->TPanel;
    QWidget* owner = showToolbar_ ? static_cast<QWidget*>(this) : window_.get();
    // Already in the right place. Otherwise insertWidget gives the toolbar its new parent and puts
    // it above the page area.
    if (toolbar->parentWidget() == owner) return;
    static_cast<QBoxLayout*>(owner->layout())->insertWidget(0, toolbar);
    toolbar->show();
}

void TfrPreview::AttachReport(TfrReport& report) {
    TfrPreviewForm& window = *window_;
    auto* column = static_cast<QBoxLayout*>(layout());
    if (window.PreviewPanel->parentWidget() != this) column->addWidget(window.PreviewPanel, 1);
    placeToolbar();
    window.PreviewPanel->show();
    window.TakePages(report);
    window.SetupButtons();
    window.ResetView(true);
    QWidget* hostForm = parentWidget() ? parentWidget()->window() : nullptr;
    // A panel without a parent passes null here, which takes the wheel filter off the previous
    // host form.
    window.takeOverWheel(hostForm);
    if (hostForm) window.WheelFactor = 3;
}

void TfrPreview::DetachReport() {
    if (!window_->holdsPages()) return;
    window_->ReturnPages();
    // The page area shows that it holds nothing until pages come again.
    window_->UpdatePageLabel();
    window_->PageBox->update();
}

std::int32_t TfrPreview::CurrentPageNo() const {
    return window_->PageNo;
}

std::int32_t TfrPreview::PageCount() const {
    return window_->pageCount();
}

void TfrPreview::GoToPage(std::int32_t n) {
    // With no pages the count is 0, so each number is turned away; from page 1 the prior page is 0
    // and nothing moves.
    if (n < 1 || n > PageCount()) return;
    window_->PageNo = n;
    window_->UpdatePageLabel();
    window_->ScrollToCurrentPage();
}

void TfrPreview::GoToFirstPage() {
    GoToPage(1);
}

void TfrPreview::GoToPriorPage() {
    GoToPage(CurrentPageNo() - 1);
}

void TfrPreview::GoToNextPage() {
    GoToPage(CurrentPageNo() + 1);
}

void TfrPreview::GoToLastPage() {
    GoToPage(PageCount());
}

void TfrPreview::SaveReport() {
    window_->SaveBtnClick();
}

void TfrPreview::SaveReport(const std::string& fileName) {
    window_->SavePreparedFile(fileName);
}

void TfrPreview::PrintReport() {
    window_->PrintBtnClick();
}

void TfrPreview::NotifyPageChanged() {
    if (OnPageChanged) OnPageChanged(this, CurrentPageNo());
}

void TfrPreview::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    guarded(this, [this] { window_->LayoutPages(); });
}

void TfrPreview::moveEvent(QMoveEvent* event) {
    QFrame::moveEvent(event);
    guarded(this, [this] { window_->LayoutPages(); });
}

void TfrPreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

}  // namespace fr
