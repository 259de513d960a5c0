#pragma once
// The client's main window: a control bar with the menu bar and two tool bars, the preview
// panel below it showing a prepared report file, and the commands open, save, print, close
// and first, prior, next and last page. Creating it registers the .frp file type and opens
// the file the command line names. It owns its report component and preview panel.

#include <QStringList>
#include <QWidget>
#include <memory>

#include "platform/desktop/DesktopAssociation.h"

class QAction;
class QFileDialog;
class QMenuBar;
class QToolBar;

namespace fr {

class ControlBar;
class TfrPreview;
class TfrReport;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    // parameters: the command line's parameters, without the program's name.
    explicit TForm1(QStringList parameters, QWidget* parent = nullptr);
    ~TForm1() override;

    // The parameters of this process's command line.
    static QStringList commandLineParameters();
    // The file the shown pages are saved to: the name confirmed in SaveDialog1 with the
    // extension .frp, and, when that file exists, its overwrite confirmed. Empty when the
    // user cancels either.
    QString askSaveFileName();

    // Registers the file type, then opens the command line's file. A failure of either step
    // is shown in a message box; a failed registration does not keep the file from opening.
    // The desktop caches the registration left stale are refreshed once the window shows.
    void FormCreate(QObject* Sender);
    void Action1Execute(QObject* Sender);  // open
    void Action4Execute(QObject* Sender);  // first page
    void Action5Execute(QObject* Sender);  // prior page
    void Action6Execute(QObject* Sender);  // next page
    void Action7Execute(QObject* Sender);  // last page
    void Action8Execute(QObject* Sender);  // print
    void Action2Execute(QObject* Sender);  // save
    void Action3Execute(QObject* Sender);  // close

    ControlBar* ControlBar1;
    QObject* ActionManager1;
    QMenuBar* ActionMainMenuBar1;
    QAction* Action1;
    QAction* Action2;
    QAction* Action3;
    QAction* Action4;
    QAction* Action5;
    QAction* Action6;
    QAction* Action7;
    QAction* Action8;
    QToolBar* ActionToolBar1;
    QToolBar* ActionToolBar2;
    std::unique_ptr<TfrReport> Report1;
    TfrPreview* Preview1;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAction* makeAction(const char* name, const QString& caption, const QString& category,
                        void (TForm1::*handler)(QObject*));
    void buildBars();
    // Reads the prepared report file and shows its pages.
    void openReport(const QString& fileName);

    QStringList parameters_;
    // What the file-type registration left for the desktop's tools to refresh.
    DesktopCaches staleCaches_;
};

}  // namespace fr
