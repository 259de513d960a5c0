#pragma once
// The preview window. Embedded in a preview panel (TfrPreview) it is never shown and lends
// its page area (PreviewPanel) and, on request, its toolbar to the panel; opened on its own
// (ShowInWindow) it is a window with a toolbar. It holds the prepared pages of the report it
// shows, lays them out for the zoom mode, scrolls, keeps the current page and its label, and
// offers the zoom menu and, in its own window, the keyboard. Its page box paints the pages.
//
// Distances are page-box pixels; page sizes come from the pages' metrics in report units
// and are scaled by Zoom (pixels per report unit).

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/TfrEMFPages.h"
#include "platform/printing/PlatformPrinter.h"
#include "preview/PreviewSearch.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;

namespace fr {

class TfrPBox;
class TfrReport;
class TfrSpeedButton;
class TfrTBButton;
class TfrTBSeparator;

// The zoom and zoom mode every view starts from, shared by the preview windows of a run;
// the zoom menu stores into them.
inline double LastZoom = 1.0;
inline std::uint8_t LastZoomMode = 0;

class TfrPreviewForm : public QWidget {
    Q_OBJECT

public:
    // A window without pages; its page box paints nothing until the first layout.
    TfrPreviewForm();
    // Frees the pages it holds.
    ~TfrPreviewForm() override;

    // Texts of the menu items and hints from the string table.
    void LoadCaptions();
    // Holds the report's prepared pages, freeing those held before: the report gets a new
    // empty store. A report without pages keeps its store, and the window then holds none.
    // Pages other than those ReturnPages lent out start the search afresh.
    void TakePages(TfrReport& report);
    // Gives the held pages back to ShownReport; nothing when none are held.
    void ReturnPages();
    // Toolbar, menu and initial zoom from ShownReport's settings.
    void SetupButtons();
    void SetButtonsGrayed(bool grayed);
    // Zoom and mode from LastZoom and LastZoomMode; with goToTop page 1 at the top. Lays out,
    // releases every cached page object and repaints.
    void ResetView(bool goToTop);
    // Zoom for the zoom mode, pages per row, page rectangles, scroll ranges, and the
    // current page's top scrolled to 10 pixels below the view's top. Draws nothing.
    void LayoutPages();
    // Scroll bars and page buttons placed in their panels.
    void PlaceScrollBars();
    void ScrollToCurrentPage();
    // Runs PageChangedHook and shows "Page n/m"; empties the label while no pages are held.
    void UpdatePageLabel();
    // Shows report in this window of its own (caption set by the caller): takes its pages
    // and shows them from page 1. With the report's ModalPreview it returns once the window
    // is closed (and freed), else at once. The window frees itself when closed.
    void ShowInWindow(TfrReport& report);

    // Pages are held: a store with at least one page.
    bool holdsPages() const { return HeldPages && HeldPages->PageCount() > 0; }
    int pageCount() const { return holdsPages() ? HeldPages->PageCount() : 0; }
    // Shown in a window of its own (not lent to a panel).
    bool ownWindow() const { return ownWindow_; }
    // The report is going: its pages are let go (or this window of its own closes).
    void forgetReport();

    // Handlers.
    void VScrollBarChange(int position);
    void HScrollBarChange(int position);
    void PgUpClick();
    void PgDownClick();
    void ZoomBtnClick();
    void N3Click(QAction* item);
    // Key in/out: 0 once consumed.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void WheelScrollUp();
    void WheelScrollDown();
    void ExitBtnClick();
    // Scrolls with the host form's wheel: one notch three small steps.
    void takeOverWheel(QWidget* hostForm);
    // Moves the bar's position by delta; the bar keeps it within its range, also where the
    // sum would leave the 32-bit range.
    static void ScrollBarBy(QScrollBar& bar, std::int64_t delta);

    // --- Commands ---------------------------------------------------------------------
    // Each does nothing while no pages are held. A command that hands the pages to the
    // report takes them back when it ends, also when it fails, so the pages stay shown;
    // its error goes on to the caller. Dialogs open over the window that shows the pages.
    //
    // Asks for a prepared report file and shows it (LoadPreparedFile).
    void LoadBtnClick();
    // Shows the file's pages from page 1 with the zoom kept. A file that cannot be read, is
    // damaged or holds no pages leaves the pages shown as they were; its error goes on (one
    // without pages says so).
    void LoadPreparedFile(const std::string& fileName);
    // Asks for a name and a kind: the prepared report file, whose extension becomes .frp
    // (SavePreparedFile), or one of the registered export filters, whose extension mask
    // gives the extension (ExportToFile). Replacing a file of that name is confirmed.
    void SaveBtnClick();
    // Writes the pages to fileName with its extension replaced by .frp (added when it has
    // none), replacing a file of that name only once complete. The view stays as it is.
    void SavePreparedFile(const std::string& fileName);
    // The print dialog, then the print of the pages it chose. Its choices are checked
    // before the pages are handed over. Nothing without a system printer.
    void PrintBtnClick();
    // Qt's page-setup dialog on the current printer with the first page's margins. When
    // confirmed, the printer takes its paper, the report's template pages its paper and
    // margins, a report with a template is built anew (a build without pages keeps the pages
    // shown), and the view goes to page 1 at the top.
    void PageSetupBtnClick();
    // The platform printer takes the printer names and device settings from the page setup.
    void ApplyDevNames(const PlatformPrinter::Identity& names, const DeviceSettings& deviceMode);
    void FindBtnClick() { Search.FindBtnClick(); }
    // The what's-this mode: the cursor becomes the help cursor and the next press anywhere
    // comes to this window (FormMouseDown). Only while the window is shown.
    void HelpBtnClick();
    // The press that ends the what's-this mode (window coordinates): the control under it
    // shows its hint in a what's-this popup; the help button itself only ends the mode.
    void FormMouseDown(QPoint at);
    bool inHelpMode() const { return helpMode_; }
    // The current page in the report designer, with the report's ModifyPrepared; nothing
    // without a designer, which this program does not have.
    void EditBtnClick();
    // A page of the first template page's paper and margins, without objects, before the
    // current page; it becomes current. Nothing when the report has no template page.
    void NewPageBtnClick();
    // Asks, then removes the current page; never the last one.
    void DelPageBtnClick();

    // --- State ------------------------------------------------------------------------
    TfrPBox* PageBox = nullptr;
    // Current page, 1-based; within 1 .. page count while pages are held.
    std::int32_t PageNo = 1;
    // Added to every page rectangle when painting and hit-testing: the negated scroll
    // positions.
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    // Scroll positions at the previous change.
    std::int32_t LastHorzPos = 0;
    std::int32_t LastVertPos = 0;
    double Zoom = 1.0;
    // 0 fixed scale, 1 page width, 2 whole page, 3 two pages.
    std::uint8_t ZoomMode = 0;
    // The page box paints nothing while 0: until the first layout, and while the layout
    // runs.
    std::uint8_t PaintEnabled = 0;
    // Called by UpdatePageLabel; set by the panel that owns the window.
    std::function<void()> PageChangedHook;
    // Wheel step multiplier: 1, or 3 when embedded.
    std::int32_t WheelFactor = 1;
    // The report whose pages are held; not owned (it tells the preview when it goes).
    TfrReport* ShownReport = nullptr;
    // The pages taken from ShownReport; none while none are held.
    std::unique_ptr<TfrEMFPages> HeldPages;
    // The text search (find, F3) and its state.
    PreviewSearch Search{*this};

    // --- Controls (the object names are these names) ----------------------------------
    QWidget* TPanel;  // the toolbar; may be lent to a panel
    QFrame* Bevel2;
    QWidget* Panel1;
    TfrTBButton* ZoomBtn;
    TfrTBSeparator* frTBSeparator1;
    TfrTBButton* LoadBtn;
    TfrTBButton* SaveBtn;
    TfrTBButton* PrintBtn;
    TfrTBButton* PageSetupBtn;
    TfrTBSeparator* frTBSeparator2;
    TfrTBButton* FindBtn;
    TfrTBButton* HelpBtn;
    TfrTBSeparator* frTBSeparator3;
    TfrTBButton* ExitBtn;
    QWidget* PreviewPanel;  // the page area; may be lent to a panel
    QWidget* ScrollBox1;
    QWidget* RPanel;
    QScrollBar* VScrollBar;
    TfrSpeedButton* PgUp;
    TfrSpeedButton* PgDown;
    QWidget* BPanel;
    QFrame* Bevel1;
    QLabel* Label1;
    QScrollBar* HScrollBar;
    QMenu* ProcMenu;
    QAction* N2001;
    QAction* N1501;
    QAction* N1001;
    QAction* N751;
    QAction* N501;
    QAction* N251;
    QAction* N101;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    QAction* N6;
    QAction* N7;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createToolbar();
    void createPageArea();
    void createZoomMenu();
    // The item of the zoom mode; in the fixed mode every item whose tag is percent.
    void checkZoomItems(double percent);
    // One step per notch of 120; finer wheels add up.
    void wheel(int angleDelta);
    void endHelpMode();
    // The window the pages are seen in: the host form when lent to a panel.
    QWidget* dialogParent() const;

    QActionGroup* zoomGroup_;
    // The store ReturnPages gave the report, until it is taken back; compared, never used.
    const TfrEMFPages* lentPages_ = nullptr;
    bool ownWindow_ = false;
    bool helpMode_ = false;
    int wheelRest_ = 0;
    QPointer<QWidget> hostForm_;
};

}  // namespace fr
