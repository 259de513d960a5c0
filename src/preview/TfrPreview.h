#pragma once
// The preview panel a host form carries, so that a report's prepared pages appear inside
// that form. It owns a preview window that is never shown: attaching a report moves the
// window's page area (and, on request, its toolbar) into the panel. Layout, painting,
// scrolling and commands stay with the window; the panel forwards to it and offers the host
// navigation, saving and printing. The report reaches it as its Preview.

#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/ReportPreviewPanel.h"

namespace fr {

class TfrPreviewForm;
class TfrReport;

// Which bar panels of the window show: the vertical bar with the page buttons on the right,
// the page label and the horizontal bar at the bottom.
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TfrPreview : public QFrame, public ReportPreviewPanel {
    Q_OBJECT

public:
    explicit TfrPreview(QWidget* parent = nullptr);
    // Frees the window, and with it the prepared pages it holds.
    ~TfrPreview() override;

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void setScrollBars(TScrollStyle style);
    // Moves the toolbar into the panel (true) or back to the window (false) at once.
    bool ShowToolbar() const { return showToolbar_; }
    void setShowToolbar(bool show);
    // Shown in the middle of the panel until pages cover it, as on every panel.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Raised each time the window refreshes its page label.
    std::function<void(TfrPreview* Sender, std::int32_t PageNo)> OnPageChanged;
    // The panel's own menu for the right button on the pages; none: the zoom menu.
    QPointer<QMenu> PopupMenu;

    // Shows the report's prepared pages from page 1 at the top, with the zoom last chosen
    // in this run: the window takes the report's store, and the report gets a new empty
    // one. A host form's wheel then scrolls the pages, three small steps a notch.
    void AttachReport(TfrReport& report) override;
    // The prepared pages go back to the report; nothing when none are held.
    void DetachReport() override;
    // The current page, 1-based.
    std::int32_t CurrentPageNo() const;
    // Pages held; 0 when none.
    std::int32_t PageCount() const;
    // Makes page n current and scrolls to it; a number outside 1 .. PageCount() is ignored.
    void GoToPage(std::int32_t n);
    void GoToFirstPage();
    void GoToPriorPage();
    void GoToNextPage();
    void GoToLastPage();
    // The window's save command: asks for the name; nothing while no pages are held.
    void SaveReport();
    // Saves the pages under a name the host has asked for (and confirmed replacing), its
    // extension replaced by .frp; nothing while no pages are held. Errors go on.
    void SaveReport(const std::string& fileName);
    // The print dialog and the print; nothing while no pages are held. Errors go on.
    void PrintReport();

    // The window that lends its page area; owned.
    TfrPreviewForm& PreviewWindow() const { return *window_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void NotifyPageChanged();
    void placeToolbar();

    std::unique_ptr<TfrPreviewForm> window_;
    TScrollStyle scrollBars_ = ssBoth;
    bool showToolbar_ = false;
    QString caption_;
};

}  // namespace fr
