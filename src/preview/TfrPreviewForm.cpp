/*
 * Runs the preview window: it builds the toolbar, page area and zoom menu, takes a report's
 * prepared pages into HeldPages and turns clicks, keys and wheel turns into zooming and scrolling.
 * The scroll bars are the hub: navigation sets a bar's value, and its change handler stores the
 * offset, moves the picture and, for the vertical bar, works out the current page. LayoutPages
 * recomputes the zoom, page places and bar ranges, and runs again on a resize. A report's pages
 * must be taken before the buttons are set up, and the view is reset last.
 */
#include "preview/TfrPreviewForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "document/TfrLocale.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Rounding.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/registry/RegistryIniFile.h"
#include "platform/ui/ErrorMessage.h"
#include "platform/ui/FormFont.h"
#include "platform/ui/TfrSpeedButton.h"
#include "platform/ui/TfrTBButton.h"
#include "platform/ui/TfrTBSeparator.h"
#include "platform/ui/WindowPositionStore.h"
#include "preview/PageLayout.h"
#include "preview/PreviewGlyphs.h"
#include "preview/TfrPBox.h"

namespace fr {
namespace {

constexpr int kWheelNotch = 120;
constexpr const char* kFormClass = "TfrPreviewForm";

QString text(std::int32_t id) {
    return CodePage::ansi().toUnicode(ResourceString(id));
}

// The help context of a control, kept for the help mode.
void setTag(QObject* object, int tag) {
    object->setProperty("tag", tag);
}

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

TfrTBButton* toolButton(QWidget* parent, const char* name, PreviewGlyph glyph, int width, int tag) {
    auto* button = named(new TfrTBButton(parent), name);
    button->setGlyph(previewGlyph(glyph));
    button->setFixedWidth(width);
    setTag(button, tag);
    return button;
}

TfrTBSeparator* separator(QWidget* parent, const char* name) {
    return named(new TfrTBSeparator(parent), name);
}

QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* bar = named(new QScrollBar(orientation, parent), name);
    bar->setSingleStep(10);
    bar->setPageStep(200);
    bar->setMaximum(32000);
    // A click on a bar must not take the focus from ScrollBox1, whose key presses the event filter
    // turns into commands.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// No bevel: the panels of the layout draw no frame.
QWidget* panel(QWidget* parent, const char* name) {
    return named(new QWidget(parent), name);
}

QFrame* bevel(QWidget* parent, const char* name, QFrame::Shape shape) {
    auto* frame = named(new QFrame(parent), name);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

}  // namespace

TfrPreviewForm::TfrPreviewForm() {
    setWindowTitle(QStringLiteral("Print preview"));
    resize(443, 305);
    setWindowState(Qt::WindowMaximized);
    setFont(formFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createToolbar();
    createPageArea();
    layout->addWidget(TPanel);
    layout->addWidget(PreviewPanel, 1);
    createZoomMenu();
}

TfrPreviewForm::~TfrPreviewForm() {
    endHelpMode();
    HeldPages.reset();
    // Lent to a panel, the page area and the toolbar are still this window's to free.
    delete PreviewPanel;
    delete TPanel;
}

void TfrPreviewForm::createToolbar() {
    TPanel = panel(this, "TPanel");
    TPanel->setFixedHeight(33);
    TPanel->installEventFilter(this);
    Bevel2 = bevel(TPanel, "Bevel2", QFrame::HLine);
    Bevel2->setGeometry(0, 0, TPanel->width(), 2);
    Panel1 = panel(TPanel, "Panel1");
    Panel1->setGeometry(4, 6, 273, 24);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    ZoomBtn = toolButton(Panel1, "ZoomBtn", PreviewGlyph::Zoom, 53, 200);
    ZoomBtn->setText(QStringLiteral("200%"));
    ZoomBtn->setMargin(3);
    frTBSeparator1 = separator(Panel1, "frTBSeparator1");
    LoadBtn = toolButton(Panel1, "LoadBtn", PreviewGlyph::Open, 24, 201);
    SaveBtn = toolButton(Panel1, "SaveBtn", PreviewGlyph::Save, 24, 202);
    PrintBtn = toolButton(Panel1, "PrintBtn", PreviewGlyph::Print, 24, 203);
    PageSetupBtn = toolButton(Panel1, "PageSetupBtn", PreviewGlyph::PageSetup, 24, 203);
    frTBSeparator2 = separator(Panel1, "frTBSeparator2");
    FindBtn = toolButton(Panel1, "FindBtn", PreviewGlyph::Find, 24, 204);
    HelpBtn = toolButton(Panel1, "HelpBtn", PreviewGlyph::Help, 24, 0);
    frTBSeparator3 = separator(Panel1, "frTBSeparator3");
    ExitBtn = toolButton(Panel1, "ExitBtn", PreviewGlyph::Exit, 24, 205);
    // List order is the order on the bar, left to right. The stretch after it takes the spare
    // width, so the buttons that stay visible close up to the left.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ZoomBtn, frTBSeparator1, LoadBtn, SaveBtn, PrintBtn, PageSetupBtn, frTBSeparator2,
             FindBtn, HelpBtn, frTBSeparator3, ExitBtn})
        row->addWidget(control);
    row->addStretch(1);

    // The page area is built after the toolbar, yet this works: the slot reads PageBox when the
    // button is clicked, not when it is bound.
    const auto bind = [this](TfrTBButton* button, void (TfrPreviewForm::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler] { guarded(PageBox, [this, handler] { (this->*handler)(); }); });
    };
    bind(ZoomBtn, &TfrPreviewForm::ZoomBtnClick);
    bind(LoadBtn, &TfrPreviewForm::LoadBtnClick);
    bind(SaveBtn, &TfrPreviewForm::SaveBtnClick);
    bind(PrintBtn, &TfrPreviewForm::PrintBtnClick);
    bind(PageSetupBtn, &TfrPreviewForm::PageSetupBtnClick);
    bind(FindBtn, &TfrPreviewForm::FindBtnClick);
    bind(HelpBtn, &TfrPreviewForm::HelpBtnClick);
    bind(ExitBtn, &TfrPreviewForm::ExitBtnClick);
}

// The filters set here bring wheel turns, keys and size changes to eventFilter. The box takes the
// width that RPanel leaves, so hiding RPanel gives its 16 pixels to the pages.
void TfrPreviewForm::createPageArea() {
    PreviewPanel = panel(this, "PreviewPanel");
    auto* column = new QVBoxLayout(PreviewPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ScrollBox1 = panel(PreviewPanel, "ScrollBox1");
    ScrollBox1->setFocusPolicy(Qt::StrongFocus);
    ScrollBox1->installEventFilter(this);
    auto* row = new QHBoxLayout(ScrollBox1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PageBox = new TfrPBox(*this, ScrollBox1);
    PageBox->installEventFilter(this);
    RPanel = panel(ScrollBox1, "RPanel");
    RPanel->setFixedWidth(16);
    RPanel->installEventFilter(this);
    row->addWidget(PageBox, 1);
    row->addWidget(RPanel);

    VScrollBar = scrollBar(RPanel, "VScrollBar", Qt::Vertical);
    VScrollBar->setGeometry(0, 0, 16, 200);
    PgUp = named(new TfrSpeedButton(RPanel), "PgUp");
    PgUp->setGlyph(previewGlyph(PreviewGlyph::PageUp));
    PgUp->setGeometry(0, 200, 16, 16);
    PgDown = named(new TfrSpeedButton(RPanel), "PgDown");
    PgDown->setGlyph(previewGlyph(PreviewGlyph::PageDown));
    PgDown->setGeometry(0, 216, 16, 16);

    BPanel = panel(PreviewPanel, "BPanel");
    BPanel->setFixedHeight(18);
    BPanel->installEventFilter(this);
    Bevel1 = bevel(BPanel, "Bevel1", QFrame::Panel);
    Bevel1->setGeometry(0, 1, 77, 17);
    setTag(Bevel1, 206);
    Label1 = named(new QLabel(BPanel), "Label1");
    Label1->move(4, 3);
    Label1->resize(72, 13);
    setTag(Label1, 206);
    HScrollBar = scrollBar(BPanel, "HScrollBar", Qt::Horizontal);
    HScrollBar->setGeometry(80, 1, 200, 16);
    column->addWidget(ScrollBox1, 1);
    column->addWidget(BPanel);

    // Qt reports a change only when the value differs, so setting a bar to the value it has runs
    // no handler; code that needs the label refreshed calls UpdatePageLabel itself.
    connect(VScrollBar, &QScrollBar::valueChanged, this,
            [this](int position) { guarded(PageBox, [&] { VScrollBarChange(position); }); });
    connect(HScrollBar, &QScrollBar::valueChanged, this,
            [this](int position) { guarded(PageBox, [&] { HScrollBarChange(position); }); });
    connect(PgUp, &QAbstractButton::clicked, this,
            [this] { guarded(PageBox, [this] { PgUpClick(); }); });
    connect(PgDown, &QAbstractButton::clicked, this,
            [this] { guarded(PageBox, [this] { PgDownClick(); }); });
}

void TfrPreviewForm::createZoomMenu() {
    ProcMenu = named(new QMenu(this), "ProcMenu");
    zoomGroup_ = new QActionGroup(this);
    zoomGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // The tag does double duty: on the first seven items it is a percentage, on the last three a
    // zoom mode. N3Click tells them apart by range.
    const auto zoomItem = [this](const char* name, const char* caption, int tag) {
        QAction* item = named(ProcMenu->addAction(QString::fromLatin1(caption)), name);
        item->setData(tag);
        item->setCheckable(true);
        zoomGroup_->addAction(item);
        connect(item, &QAction::triggered, this,
                [this, item] { guarded(PageBox, [&] { N3Click(item); }); });
        return item;
    };
    N2001 = zoomItem("N2001", "200%", 200);
    N1501 = zoomItem("N1501", "150%", 150);
    N1001 = zoomItem("N1001", "100%", 100);
    N751 = zoomItem("N751", "75%", 75);
    N501 = zoomItem("N501", "50%", 50);
    N251 = zoomItem("N251", "25%", 25);
    N101 = zoomItem("N101", "10%", 10);
    N1 = zoomItem("N1", "Page width", 1);
    N2 = zoomItem("N2", "Whole page", 2);
    N3 = zoomItem("N3", "Two pages", 3);
    N1001->setChecked(true);
    N4 = named(ProcMenu->addSeparator(), "N4");
    const auto commandItem = [this](const char* name, const char* caption,
                                    void (TfrPreviewForm::*handler)()) {
        QAction* item = named(ProcMenu->addAction(QString::fromLatin1(caption)), name);
        item->setData(0);
        connect(item, &QAction::triggered, this,
                [this, handler] { guarded(PageBox, [this, handler] { (this->*handler)(); }); });
        return item;
    };
    N5 = commandItem("N5", "Edit page...", &TfrPreviewForm::EditBtnClick);
    N6 = commandItem("N6", "Add page", &TfrPreviewForm::NewPageBtnClick);
    N7 = commandItem("N7", "Remove page", &TfrPreviewForm::DelPageBtnClick);
}

void TfrPreviewForm::LoadCaptions() {
    N1->setText(text(53020));
    N2->setText(text(53021));
    N3->setText(text(53022));
    N5->setText(text(53029));
    N6->setText(text(53030));
    N7->setText(text(53031));
    ZoomBtn->setToolTip(text(53024));
    LoadBtn->setToolTip(text(53025));
    SaveBtn->setToolTip(text(53026));
    PrintBtn->setToolTip(text(53027));
    FindBtn->setToolTip(text(53028));
    HelpBtn->setToolTip(text(53032));
    ExitBtn->setToolTip(text(53023));
}

// Takes the report's store when it holds pages and gives the report a new empty one. A report
// without pages keeps its store, and the window then holds nothing. The report must have a store,
// as its page count is read without a test.
void TfrPreviewForm::TakePages(TfrReport& report) {
    ShownReport = &report;
    HeldPages.reset();
    PageBox->ForgetPages();
    // Other pages than those lent out: a search starts afresh on them.
    const bool lentBack = report.EMFPages.get() == lentPages_;
    // Only the address was kept and compared: a store given out by ReturnPages and now taken again
    // has the same one, so the search goes on where it stood.
    lentPages_ = nullptr;
    if (!lentBack) Search.Restart();
    if (report.EMFPages->PageCount() == 0) return;
    HeldPages = std::move(report.EMFPages);
    report.EMFPages = std::make_unique<TfrEMFPages>(&report);
}

void TfrPreviewForm::ReturnPages() {
    if (!holdsPages() || !ShownReport) return;
    // Noted before the move, which leaves HeldPages null. The assignment frees the store the
    // report had meanwhile.
    lentPages_ = HeldPages.get();
    ShownReport->EMFPages = std::move(HeldPages);
    PageBox->ForgetPages();
}

void TfrPreviewForm::forgetReport() {
    // With the report unset, ReturnPages and the exit button do nothing from now on; the pages are
    // freed, with no one to hand them to.
    ShownReport = nullptr;
    HeldPages.reset();
    PageBox->ForgetPages();
    UpdatePageLabel();
    PageBox->update();
    // A window of the report's own goes with it.
    if (ownWindow_) close();
}

// No report designer exists in this program, so the page-editing items stay hidden and
// the grey-buttons setting of a designer is never read.
void TfrPreviewForm::SetupButtons() {
    if (!ShownReport) return;
    const TfrReport& report = *ShownReport;
    const TfrPreviewButtons buttons = report.PreviewButtons;
    ZoomBtn->setVisible(buttons.contains(pbZoom));
    LoadBtn->setVisible(buttons.contains(pbLoad));
    SaveBtn->setVisible(buttons.contains(pbSave));
    PrintBtn->setVisible(buttons.contains(pbPrint));
    FindBtn->setVisible(buttons.contains(pbFind));
    PageSetupBtn->setVisible(buttons.contains(pbPageSetup));
    // While a panel has borrowed the toolbar, Help and Exit stay hidden whatever the report asks
    // for, so the toolbar must be in its place before this runs.
    const bool toolbarHere = TPanel->parentWidget() == this;
    HelpBtn->setVisible(buttons.contains(pbHelp) && toolbarHere);
    ExitBtn->setVisible(buttons.contains(pbExit) && toolbarHere);
    if (ZoomBtn->isHidden()) frTBSeparator1->hide();
    // isHidden tells what was asked for; isVisible would be false for each button while the window
    // itself is not yet shown.
    frTBSeparator3->setVisible(!FindBtn->isHidden() || !HelpBtn->isHidden());

    PrintBtn->setEnabled(Printer().printers().count() > 0);
    PageSetupBtn->setEnabled(PrintBtn->isEnabled());

    for (QAction* item : {N4, N5, N6, N7})
        item->setVisible(false);

    // Writes the remembered mode, not the current one: ResetView copies it to ZoomMode, so it must
    // run after this. pzDefault keeps the mode used last.
    switch (report.InitialZoom) {
        case pzPageWidth:
            LastZoomMode = zmPageWidth;
            break;
        case pzOnePage:
            LastZoomMode = zmWholePage;
            break;
        case pzTwoPages:
            LastZoomMode = zmTwoPages;
            break;
        case pzDefault:
            break;
    }

    // The application's settings key is made when missing.
    const RegistryIniFile settings("Software\\ReportLib\\" +
                                   QApplication::applicationName().toStdString());
    SetButtonsGrayed(report.GrayedButtons);
}

void TfrPreviewForm::SetButtonsGrayed(bool grayed) {
    for (auto* button : Panel1->findChildren<TfrTBButton*>(Qt::FindDirectChildrenOnly))
        button->setGrayedInactive(grayed);
}

// Marks the menu item of the current zoom. In a page-fitting mode the percentage plays no part; in
// the fixed mode an item is marked when its tag equals it, so 75 marks N751 and 74.6 marks
// nothing.
void TfrPreviewForm::checkZoomItems(double percent) {
    switch (ZoomMode) {
        case zmPageWidth:
            N1->setChecked(true);
            break;
        case zmWholePage:
            N2->setChecked(true);
            break;
        case zmTwoPages:
            N3->setChecked(true);
            break;
        default:
            for (QAction* item : zoomGroup_->actions()) {
                if (item->data().toInt() == percent) item->setChecked(true);
            }
            break;
    }
}

void TfrPreviewForm::ResetView(bool goToTop) {
    Zoom = LastZoom;
    ZoomMode = LastZoomMode;
    // Exactly: a scale on no item leaves the previous check.
    checkZoomItems(Zoom * 100);
    if (goToTop) {
        PageNo = 1;
        // The remembered positions are cleared before the bars move. With a bar at 500 the handler
        // then finds 0 - 0 and shifts nothing; with LastVertPos still 500 it would scroll the box
        // by 500 pixels for a view that is redrawn below anyway.
        OffsetX = OffsetY = LastHorzPos = LastVertPos = 0;
        HScrollBar->setValue(0);
        VScrollBar->setValue(0);
    }
    UpdatePageLabel();
    LayoutPages();
    if (holdsPages()) {
        PageBox->ReleaseAllPages();
        N7->setEnabled(HeldPages->PageCount() > 1);
    }
    PageBox->repaint();
}

// Places what no layout manages. With RPanel 300 high, PgDown goes to 284, PgUp to 268 and the bar
// gets 267 pixels. With BPanel 500 wide the lower bar starts at 80 and gets 500 - 80 - 16 = 404,
// or 420 when RPanel is hidden. A tiny window gives 0, not a negative size.
void TfrPreviewForm::PlaceScrollBars() {
    PgDown->move(0, RPanel->height() - 16);
    PgUp->move(0, PgDown->y() - 16);
    VScrollBar->resize(VScrollBar->width(), std::max(0, PgUp->y() - 1));
    HScrollBar->resize(std::max(0, BPanel->width() - HScrollBar->x() -
                                       (RPanel->isHidden() ? 0 : VScrollBar->width())),
                       HScrollBar->height());
}

void TfrPreviewForm::LayoutPages() {
    if (!holdsPages()) return;
    // Cleared after the early return, so it is not left at 0 when nothing is held. It stays 0
    // while page places and bar values disagree, and is set again at the end.
    PaintEnabled = 0;
    // clamp needs a count of at least 1; TakePages keeps to that by leaving an empty store with
    // the report.
    PageNo = std::clamp(PageNo, 1, HeldPages->PageCount());
    const int boxWidth = PageBox->width();
    const int boxHeight = PageBox->height();
    const TfrPreparedPage& current = HeldPages->PreparedPageAt(PageNo - 1);
    Zoom = ZoomForMode(ZoomMode, Zoom, boxWidth, boxHeight,
                       current.Metrics[TfrPageMetrics::PaperWidthUnits],
                       current.Metrics[TfrPageMetrics::PaperHeightUnits]);
    checkZoomItems(roundHalfEven(Zoom * 100));
    ZoomBtn->setText(QString::number(roundHalfEven(Zoom * 100)) + QLatin1Char('%'));

    const PageLayoutResult layout = LayOutPages(*HeldPages, Zoom, ZoomMode, boxWidth);

    PlaceScrollBars();

    // How far a bar may go: the part that does not fit plus a 10 pixel margin. Pages 1200 high in
    // a box of 800 give 410; 700 high give 0, which disables the bar. The difference is taken in
    // 64 bits and saturated, so a very long report cannot wrap round.
    const auto range = [](std::int64_t extent, int box) {
        const std::int64_t over = extent - box;
        return over < 0 ? 0 : saturate32(over + 10);
    };
    const int rangeX = range(layout.extentX, boxWidth);
    const int rangeY = range(layout.extentY, boxHeight);
    // Lowering the maximum below the present value pulls the value back, and the change handler
    // then runs at this point, after the pages have their new places.
    HScrollBar->setMaximum(rangeX);
    VScrollBar->setMaximum(rangeY);
    HScrollBar->setEnabled(rangeX != 0);
    VScrollBar->setEnabled(rangeY != 0);

    // A window that lends its page area is not shown itself, so a host form's focus is left alone.
    if (isVisible()) ScrollBox1->setFocus();
    ScrollToCurrentPage();
    PaintEnabled = 1;
}

void TfrPreviewForm::ScrollToCurrentPage() {
    if (!holdsPages()) return;
    PageNo = std::clamp(PageNo, 1, HeldPages->PageCount());
    // Leaves 10 pixels of desk above the page. VScrollBarChange then looks 11 pixels below the new
    // position: for a top at 500 the bar goes to 490, if its range allows, and the line is 501,
    // just inside the same page.
    VScrollBar->setValue(HeldPages->PreparedPageAt(PageNo - 1).PageRect.Top - 10);
}

void TfrPreviewForm::UpdatePageLabel() {
    if (!holdsPages()) {
        Label1->clear();
        return;
    }
    // Runs at each refresh, even when the number is the same, but not when no pages are held. The
    // text is made after it, so if the hook turns to another page the label shows the new number.
    if (PageChangedHook) PageChangedHook();
    Label1->setText(text(55004) + QLatin1Char(' ') + QString::number(PageNo) + QLatin1Char('/') +
                    QString::number(HeldPages->PageCount()));
}

void TfrPreviewForm::VScrollBarChange(int position) {
    if (!holdsPages()) return;
    // Going from 100 to 130 gives -30: the picture moves up by 30 pixels and Qt has the uncovered
    // strip painted. The old position must be read before it is replaced.
    const int delta = LastVertPos - position;
    LastVertPos = position;
    OffsetY = -position;
    PageBox->scroll(0, delta);
    // The line 11 pixels below the view's top; in a gap between rows nothing changes.
    const int page = PageAcross(*HeldPages, std::int64_t{position} + 11);
    if (page >= 0) {
        PageNo = page + 1;
        UpdatePageLabel();
    }
}

void TfrPreviewForm::HScrollBarChange(int position) {
    if (!holdsPages()) return;
    const int delta = LastHorzPos - position;
    LastHorzPos = position;
    OffsetX = -position;
    PageBox->scroll(delta, 0);
}

// On page 1 it still goes back to the top of that page. The label is refreshed here because the
// bar may already stand at its target, and then no handler does it.
void TfrPreviewForm::PgUpClick() {
    if (PageNo > 1) --PageNo;
    UpdatePageLabel();
    ScrollToCurrentPage();
}

void TfrPreviewForm::PgDownClick() {
    if (holdsPages() && PageNo < HeldPages->PageCount()) ++PageNo;
    UpdatePageLabel();
    ScrollToCurrentPage();
}

void TfrPreviewForm::ZoomBtnClick() {
    for (QAction* item : {N4, N5, N6, N7})
        item->setVisible(false);
    ProcMenu->popup(ZoomBtn->mapToGlobal(QPoint(0, ZoomBtn->height())));
}

void TfrPreviewForm::N3Click(QAction* item) {
    if (!holdsPages()) return;
    OffsetX = 0;
    const int tag = item->data().toInt();
    // Tags in this range are the mode itself. Others are percentages: 150 sets the fixed mode and
    // a scale of 1.5.
    if (tag >= zmPageWidth && tag <= zmTwoPages) {
        ZoomMode = static_cast<std::uint8_t>(tag);
    } else {
        ZoomMode = zmFixed;
        Zoom = tag / 100.0;
    }
    item->setChecked(true);
    HScrollBar->setValue(0);
    LayoutPages();
    // Stored after the layout, since a fitting mode gets its scale only there. ResetView starts
    // the next view from these two.
    LastZoom = Zoom;
    LastZoomMode = ZoomMode;
    PageBox->repaint();
}

// Sets key to 0 when the key was used up, which tells both callers to stop the event. Without
// pages keys are left alone, apart from Escape in help mode, which ends that mode and does not
// close the window.
void TfrPreviewForm::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (helpMode_ && key == Qt::Key_Escape) {
        endHelpMode();
        key = 0;
        return;
    }
    if (!holdsPages()) return;
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const auto step = [](QScrollBar* bar, int by) { ScrollBarBy(*bar, by); };
    bool consumed = true;
    switch (key) {
        case Qt::Key_Up:
            step(VScrollBar, -VScrollBar->singleStep());
            break;
        case Qt::Key_Down:
            step(VScrollBar, VScrollBar->singleStep());
            break;
        case Qt::Key_Left:
            step(HScrollBar, -HScrollBar->singleStep());
            break;
        case Qt::Key_Right:
            step(HScrollBar, HScrollBar->singleStep());
            break;
        case Qt::Key_PageUp:
            if (ctrl) {
                PgUpClick();
            } else {
                step(VScrollBar, -VScrollBar->pageStep());
            }
            break;
        case Qt::Key_PageDown:
            if (ctrl) {
                PgDownClick();
            } else {
                step(VScrollBar, VScrollBar->pageStep());
            }
            break;
        case Qt::Key_Space:
            ZoomBtnClick();
            break;
        case Qt::Key_Escape:
            // Closing a window with WA_DeleteOnClose deletes it later from the event loop, so the
            // lines after this still run on a live object.
            ExitBtnClick();
            break;
        case Qt::Key_Home:
            if (ctrl) VScrollBar->setValue(0);
            consumed = ctrl;
            break;
        case Qt::Key_End:
            if (ctrl) {
                PageNo = HeldPages->PageCount();
                UpdatePageLabel();
                ScrollToCurrentPage();
            }
            consumed = ctrl;
            break;
        case Qt::Key_F3:
            // With Ctrl held it is one of the Ctrl keys that do nothing.
            if (!ctrl) Search.FindNextKey();
            break;
        default:
            // A Ctrl key with no command is used up too, so it reaches nothing else; a plain key
            // is passed on.
            consumed = ctrl;
            if (!ctrl) break;
            if (key == Qt::Key_O) LoadBtnClick();
            if (key == Qt::Key_S) SaveBtnClick();
            if (key == Qt::Key_P && PrintBtn->isEnabled()) PrintBtnClick();
            if (key == Qt::Key_F) FindBtnClick();
            if (key == Qt::Key_E && N5->isVisible()) EditBtnClick();
            break;
    }
    if (consumed) key = 0;
}

// Gathers fine turns until they make a notch. Three turns of 50 give 50, 100 and 150: one step up,
// and 30 stays for the next event. A single turn of 240 makes two steps.
void TfrPreviewForm::wheel(int angleDelta) {
    wheelRest_ += angleDelta;
    while (wheelRest_ >= kWheelNotch) {
        wheelRest_ -= kWheelNotch;
        WheelScrollUp();
    }
    while (wheelRest_ <= -kWheelNotch) {
        wheelRest_ += kWheelNotch;
        WheelScrollDown();
    }
}

void TfrPreviewForm::WheelScrollUp() {
    ScrollBarBy(*VScrollBar, -std::int64_t{VScrollBar->singleStep()} * WheelFactor);
}

void TfrPreviewForm::WheelScrollDown() {
    ScrollBarBy(*VScrollBar, std::int64_t{VScrollBar->singleStep()} * WheelFactor);
}

void TfrPreviewForm::ScrollBarBy(QScrollBar& bar, std::int64_t delta) {
    // The sum is taken in 64 bits and the bar then keeps it in its range: 30 with a step of -200
    // gives -170, and the bar stops at 0.
    bar.setValue(saturate32(std::int64_t{bar.value()} + delta));
}

void TfrPreviewForm::takeOverWheel(QWidget* hostForm) {
    if (hostForm_) hostForm_->removeEventFilter(this);
    hostForm_ = hostForm;
    if (hostForm) hostForm->installEventFilter(this);
}

void TfrPreviewForm::ExitBtnClick() {
    if (ShownReport) close();
}

void TfrPreviewForm::ShowInWindow(TfrReport& report) {
    ownWindow_ = true;
    // The window frees itself on closing, so it must be made with new and have no owner that also
    // deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    TakePages(report);
    SetupButtons();
    ResetView(true);
    HScrollBar->setValue(0);
    VScrollBar->setValue(0);
    LoadCaptions();
    WindowPositionStore().restore(*this, kFormClass);
    if (!report.ModalPreview) {
        show();
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // The window is destroyed after closing, which ends the loop and lets the caller go on. By
    // then the members are gone, so nothing of this object may be touched after exec.
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

bool TfrPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (watched == PageBox || watched == ScrollBox1 || watched == hostForm_.data())) {
        auto* wheelEvent = static_cast<QWheelEvent*>(event);
        guarded(PageBox, [&] { wheel(wheelEvent->angleDelta().y()); });
        // Handled once: the host form does not scroll the same notch again.
        wheelEvent->accept();
        return true;
    }
    // Keys are taken here in the report's own window alone; in a host form they stay with the
    // host. A used key is stopped, or it would climb to keyPressEvent and run its command a second
    // time.
    if (event->type() == QEvent::KeyPress && ownWindow_ && (watched == ScrollBox1)) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        guarded(PageBox, [&] { FormKeyDown(key, keyEvent->modifiers()); });
        return key == 0;
    }
    if (event->type() == QEvent::Resize && watched == TPanel) {
        Bevel2->setGeometry(0, 0, TPanel->width(), 2);
    }
    // The bars and the pages follow their panels also when those settle after the host
    // (a form shown after its pages were attached).
    if (event->type() == QEvent::Resize && (watched == RPanel || watched == BPanel)) {
        PlaceScrollBars();
    }
    if (event->type() == QEvent::Resize && watched == PageBox) {
        guarded(PageBox, [this] { LayoutPages(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TfrPreviewForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    guarded(PageBox, [this] { LayoutPages(); });
}

void TfrPreviewForm::keyPressEvent(QKeyEvent* event) {
    if (!ownWindow_) {
        QWidget::keyPressEvent(event);
        return;
    }
    int key = event->key();
    guarded(PageBox, [&] { FormKeyDown(key, event->modifiers()); });
    if (key != 0) QWidget::keyPressEvent(event);
}

void TfrPreviewForm::closeEvent(QCloseEvent* event) {
    endHelpMode();
    if (ownWindow_) guarded(PageBox, [this] { WindowPositionStore().save(*this, kFormClass); });
    QWidget::closeEvent(event);
}

// The press that the help mode's capture brings here.
void TfrPreviewForm::mousePressEvent(QMouseEvent* event) {
    if (!helpMode_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    guarded(this, [&] { FormMouseDown(at); });
}

void TfrPreviewForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !ownWindow_) return;
    if (isActiveWindow()) {
        ScrollBox1->setFocus();
    } else {
        // Another window is in front, so the press that help mode waits for may not come here.
        endHelpMode();
    }
}

}  // namespace fr
