/*
 * Builds the main window and turns its commands into calls on the report and the preview panel.
 * Menu and tool bar buttons trigger shared actions whose handlers run inside guarded, so
 * openReport can reject a file by throwing. Opening goes through Report1, which reads the file and
 * shows it; saving, printing and paging go to Preview1. Order matters in the constructor: the
 * actions come before the bars, and FormCreate comes last because it may open a file at once. The
 * registration made there leaves its stale caches in staleCaches_, which showEvent refreshes
 * later.
 */
#include "client/TForm1.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "client/TkvxAccessRegistry.h"
#include "client/Trim.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/gdi/FontSubstitutes.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/ErrorMessage.h"
#include "platform/ui/FormFont.h"
#include "preview/TfrPreview.h"

namespace fr {
namespace {

// Geometry of the form's layout at 96 pixels per inch.
constexpr QPoint kFormPosition(215, 139);
constexpr QSize kClientSize(688, 453);
constexpr int kControlBarHeight = 59;
constexpr QRect kMenuBarBounds(11, 2, 502, 22);
// The tool bars' bands fill the control bar's second row down to its edge.
constexpr int kToolBarTop = 28;
// The bar's height of 59 less the top of 28 and an edge of 2 leaves 29 pixels.
constexpr int kToolBarHeight = kControlBarHeight - kToolBarTop - 2;
constexpr QRect kToolBar1Bounds(11, kToolBarTop, 198, kToolBarHeight);
constexpr QRect kToolBar2Bounds(224, kToolBarTop, 361, kToolBarHeight);
// QRect::right() is left + width - 1, so the first bar ends at 208 and the gap is 224 - 208 - 1 =
// 15.
constexpr int kToolBarGap = kToolBar2Bounds.left() - kToolBar1Bounds.right() - 1;
// The bars' colour map: highlight 0xDBE1E2 as the platform's colours are written (BGR).
constexpr QRgb kHighlightColor = qRgb(0xE2, 0xE1, 0xDB);
constexpr std::uint8_t kGb2312Charset = 134;

// The form's "ReportForm" property: the version 24 and no template.
constexpr std::array<std::uint8_t, 4> kReportForm = {24, 0, 0, 0};

// The size is set in pixels, not points, so the text does not grow with the screen's resolution
// while the bars' bounds stay fixed.
QFont faceFont(const char* face, std::uint8_t charset, int heightPixels) {
    QFont font(FontSubstitutes::resolve(QString::fromLatin1(face), charset));
    font.setPixelSize(heightPixels);
    return font;
}

// The extension replaced by ".frp", or added when there is none, as the preview saves.
QString withReportExtension(const QString& fileName) {
    QFileInfo info(fileName);
    // Only the last part of the path is searched for a dot, so dots in folder names stay:
    // "/a.b/jan.v2.txt" gives the base "jan.v2" and the result "/a.b/jan.v2.frp".
    QString base = info.fileName();
    qsizetype dot = base.lastIndexOf('.');
    if (dot >= 0) base.truncate(dot);
    QString folder = fileName.left(fileName.size() - info.fileName().size());
    return folder + base + QStringLiteral(".frp");
}

}  // namespace

TForm1::TForm1(QStringList parameters, QWidget* parent)
    : QWidget(parent), Report1(std::make_unique<TfrReport>()), parameters_(std::move(parameters)) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("报表打印客户端"));
    move(kFormPosition);
    resize(kClientSize);
    setFont(formFont());

    ControlBar1 = new ControlBar(this);
    ControlBar1->setObjectName("ControlBar1");
    ControlBar1->setFixedHeight(kControlBarHeight);

    // Must exist before the first makeAction call, which makes it the parent of each action.
    ActionManager1 = new QObject(this);
    ActionManager1->setObjectName("ActionManager1");
    const QString file = QStringLiteral("报表文件");
    const QString navigation = QStringLiteral("报表导航");
    Action1 = makeAction("Action1", QStringLiteral("打开"), file, &TForm1::Action1Execute);
    Action2 = makeAction("Action2", QStringLiteral("保存"), file, &TForm1::Action2Execute);
    Action8 = makeAction("Action8", QStringLiteral("打印"), file, &TForm1::Action8Execute);
    Action3 = makeAction("Action3", QStringLiteral("关闭"), file, &TForm1::Action3Execute);
    Action4 = makeAction("Action4", QStringLiteral("第一页"), navigation, &TForm1::Action4Execute);
    Action5 = makeAction("Action5", QStringLiteral("上一页"), navigation, &TForm1::Action5Execute);
    Action6 = makeAction("Action6", QStringLiteral("下一页"), navigation, &TForm1::Action6Execute);
    Action7 = makeAction("Action7", QStringLiteral("最后页"), navigation, &TForm1::Action7Execute);
    // Printing needs a system printer, as the preview's print button does.
    Action8->setEnabled(Printer().printers().count() > 0);
    // The bars take the actions' names and enabled states, so all eight actions must exist by now.
    buildBars();

    // Report1 reads its form property as the form's layout gives it.
    MemoryStream reportForm(std::vector<std::uint8_t>(kReportForm.begin(), kReportForm.end()));
    Report1->ReadReportForm(reportForm);
    Report1->Loaded();
    Report1->InitialZoom = pzDefault;
    Report1->PreviewButtons = {pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbHelp, pbExit};

    Preview1 = new TfrPreview(this);
    Preview1->setObjectName("Preview1");
    Preview1->setScrollBars(ssBoth);
    Preview1->setShowToolbar(false);
    Preview1->setCaption(QStringLiteral("报表预览"));
    Report1->Preview = Preview1;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ControlBar1);
    // The stretch of 1 gives the panel the height the fixed control bar leaves: 453 - 59 = 394
    // pixels at the initial size.
    layout->addWidget(Preview1, 1);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setNameFilter(QStringLiteral("报表文件(*.frp)"));

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setNameFilter(QStringLiteral("报表文件格式(*.frp)"));
    SaveDialog1->selectFile(QStringLiteral("Report1"));
    // The overwrite is confirmed for the name the pages are really written to.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);

    // Has to stay last: with a file on the command line it reads into Report1 and shows the pages,
    // which needs the form property read and the panel linked.
    FormCreate(this);
}

// Defined here because the unique_ptr needs the complete TfrReport to delete it. Report1, a
// member, goes before Preview1, which the QWidget base deletes as a child.
TForm1::~TForm1() = default;

// Needs the application object to exist already, since Qt takes the arguments from it; the first
// one, the program's name, is dropped.
QStringList TForm1::commandLineParameters() {
    return QCoreApplication::arguments().mid(1);
}

// Creates an action owned by ActionManager1 and binds it to a member function, which receives the
// action itself as its sender.
QAction* TForm1::makeAction(const char* name, const QString& caption, const QString& category,
                            void (TForm1::*handler)(QObject*)) {
    auto* action = new QAction(caption, ActionManager1);
    action->setObjectName(name);
    action->setProperty("category", category);
    // Having the form as context ends the connection with the form. An exception from a handler
    // stops in guarded and does not travel through Qt's signal code.
    connect(action, &QAction::triggered, this,
            [this, action, handler] { guarded(this, [&] { (this->*handler)(action); }); });
    return action;
}

// Fills the control bar. The bars are placed by fixed bounds relative to ControlBar1, not by a
// layout, so their widths and positions are corrected by hand at the end.
void TForm1::buildBars() {
    QPalette colorMap = palette();
    colorMap.setColor(QPalette::Highlight, QColor(kHighlightColor));
    colorMap.setColor(QPalette::HighlightedText, colorMap.color(QPalette::ButtonText));

    // A bar's item may carry a caption of its own; it runs the action it stands for.
    // It is enabled while its action is.
    auto addItem = [](QWidget* bar, QAction* action, const QString& caption) {
        // The item belongs to its bar and only forwards: a click triggers the action, which runs
        // the handler. The enabled state is copied once here and then follows the action's signal,
        // so both steps are needed.
        auto* item = new QAction(caption, bar);
        item->setObjectName(action->objectName() + "Item");
        item->setEnabled(action->isEnabled());
        connect(item, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
        bar->addAction(item);
    };

    ActionMainMenuBar1 = new QMenuBar(ControlBar1);
    ActionMainMenuBar1->setObjectName("ActionMainMenuBar1");
    // Keeps the menu inside the control bar on desktops that would otherwise move it to a global
    // menu bar.
    ActionMainMenuBar1->setNativeMenuBar(false);
    ActionMainMenuBar1->setGeometry(kMenuBarBounds);
    ActionMainMenuBar1->setFont(faceFont("Tahoma", kGb2312Charset, 11));
    ActionMainMenuBar1->setPalette(colorMap);
    QMenu* fileMenu = ActionMainMenuBar1->addMenu(QStringLiteral("报表文件(&Z)"));
    QMenu* navigationMenu = ActionMainMenuBar1->addMenu(QStringLiteral("报表导航(&Y)"));
    // A menu is a window of its own, and Qt does not pass a parent's font and palette on to
    // windows by default, so each menu is given them here.
    for (QMenu* menu : {fileMenu, navigationMenu}) {
        menu->setFont(ActionMainMenuBar1->font());
        menu->setPalette(colorMap);
    }
    fileMenu->setObjectName("FileMenu");
    navigationMenu->setObjectName("NavigationMenu");
    addItem(fileMenu, Action1, QStringLiteral("打开(&Z)"));
    addItem(fileMenu, Action2, QStringLiteral("保存(&Y)"));
    addItem(fileMenu, Action8, QStringLiteral("打印(&X)"));
    addItem(fileMenu, Action3, QStringLiteral("关闭(&W)"));
    addItem(navigationMenu, Action4, QStringLiteral("第一页(&Z)"));
    addItem(navigationMenu, Action5, QStringLiteral("上一页(&Y)"));
    addItem(navigationMenu, Action6, QStringLiteral("下一页(&X)"));
    addItem(navigationMenu, Action7, QStringLiteral("最后页(&W)"));

    auto makeToolBar = [&](const char* name, const QRect& bounds) {
        auto* bar = new QToolBar(ControlBar1);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->setGeometry(bounds);
        bar->setPalette(colorMap);
        bar->layout()->setSpacing(0);
        return bar;
    };
    ActionToolBar1 = makeToolBar("ActionToolBar1", kToolBar1Bounds);
    addItem(ActionToolBar1, Action1, QStringLiteral("打开(&Z)"));
    addItem(ActionToolBar1, Action2, QStringLiteral("保存(&Y)"));
    addItem(ActionToolBar1, Action8, QStringLiteral("打印(&X)"));
    addItem(ActionToolBar1, Action3, QStringLiteral("关闭(&W)"));
    // Prior before first, as the bar was laid out.
    ActionToolBar2 = makeToolBar("ActionToolBar2", kToolBar2Bounds);
    // This bar shows the actions themselves with their plain captions, so it needs no forwarding
    // items.
    for (QAction* action : {Action5, Action4, Action6, Action7})
        ActionToolBar2->addAction(action);

    // Buttons here are wider than the layout's: a bar grows to show all of its buttons, and
    // the next band moves along, keeping its gap.
    QRect first = ActionToolBar1->geometry();
    // If the first bar needs 240 pixels, it ends at 11 + 240 - 1 = 250 and the second starts at
    // 250 + 1 + 15 = 266. If 198 is enough, it ends at 208 and the second stays at 224. The first
    // bar's width must therefore be settled before the second is moved.
    first.setWidth(std::max(first.width(), ActionToolBar1->sizeHint().width()));
    ActionToolBar1->setGeometry(first);
    QRect second = ActionToolBar2->geometry();
    second.moveLeft(std::max(second.left(), first.right() + 1 + kToolBarGap));
    second.setWidth(std::max(second.width(), ActionToolBar2->sizeHint().width()));
    ActionToolBar2->setGeometry(second);
}

// The two steps have separate guards, which is why a failed registration still lets the file open.
void TForm1::FormCreate(QObject*) {
    guarded(this, [this] {
        TkvxAccessRegistry registry;
        registry.RegisterFileType("frp", "ReportLib报表文件",
                                  QCoreApplication::applicationFilePath().toStdString(), "", false);
        // Reached only when the registration succeeded; after a failure staleCaches_ keeps its
        // default value.
        staleCaches_ = registry.StaleCaches;
    });
    if (parameters_.isEmpty()) return;
    // All parameters together are taken as one file name, so a path with spaces passed without
    // quotes is put together again: "my" and "jan.frp" give " my jan.frp", and Trim removes the
    // leading space.
    std::string joined;
    for (const QString& parameter : parameters_)
        joined += " " + parameter.toStdString();
    const QString fileName = QString::fromStdString(Trim(joined));
    guarded(this, [&] { openReport(fileName); });
}

// Throws when the file holds no pages, so callers must run it inside guarded, as FormCreate and
// the actions' connections do.
void TForm1::openReport(const QString& fileName) {
    Report1->ReadPreparedFile(fileName.toStdString());
    // Nothing to show: the pages shown before stay, and the user learns why.
    if (Report1->EMFPages->PageCount() == 0) {
        throw Exception(QStringLiteral("报表文件“%1”中没有页。")
                            .arg(QDir::toNativeSeparators(fileName))
                            .toStdString());
    }
    Report1->ShowPreview();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Also ends later shows early, once the caches have been taken out below.
    if (staleCaches_.empty()) return;
    // The desktop's tools run once the window is up, not before it shows.
    QTimer::singleShot(0, this, [this] {
        // The member is emptied before the refresh starts, so a refresh that fails is not repeated
        // at the next show.
        const DesktopCaches stale = std::exchange(staleCaches_, DesktopCaches{});
        guarded(this, [&] { stale.refresh(); });
    });
}

void TForm1::Action1Execute(QObject*) {
    if (OpenDialog1->exec() != QDialog::Accepted) return;
    const QStringList chosen = OpenDialog1->selectedFiles();
    if (!chosen.isEmpty()) openReport(chosen.first());
}

void TForm1::Action2Execute(QObject*) {
    // With no pages the command ends before the dialog opens, so the user is not asked for a name
    // that would go unused.
    if (Preview1->PageCount() == 0) return;
    const QString fileName = askSaveFileName();
    if (!fileName.isEmpty()) Preview1->SaveReport(fileName.toStdString());
}

QString TForm1::askSaveFileName() {
    SaveDialog1->setDefaultSuffix(QStringLiteral("frp"));
    if (SaveDialog1->exec() != QDialog::Accepted) return {};
    const QStringList chosen = SaveDialog1->selectedFiles();
    if (chosen.isEmpty()) return {};
    const QString fileName = withReportExtension(chosen.first());
    // The check comes after the extension is replaced: choosing "jan.txt" writes "jan.frp", so it
    // is that file which may be overwritten.
    if (QFileInfo::exists(fileName)) {
        const auto answer = QMessageBox::question(this, windowTitle(),
                                                  QStringLiteral("文件“%1”已存在。\n要替换它吗？")
                                                      .arg(QDir::toNativeSeparators(fileName)));
        // Any answer but Yes, closing the box included, gives an empty name, and the caller then
        // drops the save without asking again.
        if (answer != QMessageBox::Yes) return {};
    }
    return fileName;
}

void TForm1::Action8Execute(QObject*) {
    // Printers are not looked up again here: the constructor's check disables the action when
    // there are none, and a disabled action does not trigger.
    Preview1->PrintReport();
}

void TForm1::Action3Execute(QObject*) {
    // Closing only hides the form, because it is not set to delete itself; its owner destroys it.
    close();
}

void TForm1::Action4Execute(QObject*) {
    Preview1->GoToFirstPage();
}

void TForm1::Action5Execute(QObject*) {
    Preview1->GoToPriorPage();
}

void TForm1::Action6Execute(QObject*) {
    Preview1->GoToNextPage();
}

void TForm1::Action7Execute(QObject*) {
    Preview1->GoToLastPage();
}

}  // namespace fr
