#pragma once
// The small modal window in which long report work runs (printing, building): the work is
// started by a queued call made just before the modal loop, so it runs inside that loop
// with the window on screen, and its progress reports process events so the window stays
// alive and its Cancel can be pressed. Cancel sets the report's terminate flag; the window
// closes when the work returns. One instance serves the process (ProgressWindow).

#include <QDialog>
#include <exception>
#include <string>

#include "document/ReportProgressWindow.h"

class QLabel;
class QPushButton;

namespace fr {

class TfrProgressForm : public QDialog, public ReportProgressWindow {
    Q_OBJECT

public:
    explicit TfrProgressForm(QWidget* parent = nullptr);
    ~TfrProgressForm() override;

    void SetCaption(const std::string& text) override;
    std::string BaseCaption() const override { return baseCaption_; }
    void SetBaseCaption(const std::string& text) override { baseCaption_ = text; }
    void SetLabel1(const std::string& text) override;
    void SetLabel2(const std::string& text) override;
    void SetWorkHandler(Work work) override { workHandler_ = std::move(work); }
    int RunModal(TfrReport& report) override;
    void SetModalResult(int result) override;
    bool CancelPressed() const override { return cancelPressed_; }

    // Cancel: the terminate flag of TargetReport, and mrCancel.
    void Button1Click();
    void LoadCaptions();

    // The report whose terminate flag Cancel sets, while RunModal runs; not owned.
    TfrReport* TargetReport = nullptr;

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;

public slots:
    // Escape, as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void StartWork();

    std::string baseCaption_;
    Work workHandler_;
    bool working_ = false;
    bool cancelPressed_ = false;
    int modalResult_ = mrNone;
    std::exception_ptr failure_;
};

}  // namespace fr
