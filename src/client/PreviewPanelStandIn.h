#pragma once
// Holds the main window's place for the preview panel until the preview library exists: the
// panel's empty face (a lowered bevel with its caption) and the operations the window calls,
// which behave as the panel's do while it holds no pages, that is, they do nothing.

#include <QFrame>
#include <QString>
#include <string>

class QLabel;

namespace fr {

class PreviewPanelStandIn : public QFrame {
    Q_OBJECT

public:
    explicit PreviewPanelStandIn(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

    int PageCount() const { return 0; }
    int CurrentPageNo() const { return 0; }
    void GoToFirstPage() {}
    void GoToPriorPage() {}
    void GoToNextPage() {}
    void GoToLastPage() {}
    // Writes the shown pages to fileName (extension .frp).
    void SaveReport(const std::string& fileName) { (void)fileName; }
    void PrintReport() {}

private:
    QLabel* captionLabel_;
};

}  // namespace fr
