/*
 * Builds the report, host form and preview panel that tests drive. show() embeds a panel if there
 * is none, fills the report's store, hands the pages over and lets events run. The host owns the
 * panel, so destroying it frees the panel.
 */
#include "preview/PreviewFixture.h"

#include <QLabel>
#include <QMessageBox>

#include "document/PageStreamEntry.h"
#include "document/TfrMemoView.h"
#include "support/PaperPages.h"

namespace fr::test {

void settle() {
    // Handling one event can post another, so a single round may not be enough.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

MessageBoxes::MessageBoxes() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The timer also fires inside a modal box's own event loop, while the test is blocked;
        // reject() ends that loop.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text().toStdString());
            box->reject();
        }
    });
    timer_.start(5);
}

void PreviewTest::SetUp() {
    PreviewLibraryTest::SetUp();
    report = std::make_unique<TfrReport>();
    // Zoom commands change these globals, so they are reset for each test.
    LastZoom = 1.0;
    LastZoomMode = 0;
}

void PreviewTest::TearDown() {
    host.reset();
    report.reset();
    PreviewLibraryTest::TearDown();
}

void PreviewTest::addPages(TfrReport& target, int count, const PageSpec& spec) {
    TfrEMFPages& store = *target.EMFPages;
    for (int i = 0; i < count; ++i) {
        auto page = paperPage(256, 2000, 2800);
        setUnitMetrics(*page, {spec.width, spec.height});
        store.AppendPage(*page);
        if (!spec.text.empty()) {
            TfrMemoView memo;
            memo.SetBounds(20, 20, 200, 40);
            // Numbered by the store's count after the append: two pages added to three get 4 and
            // 5.
            memo.WorkingText = {spec.text + " " + std::to_string(store.PageCount())};
            WriteObjectEntry(store.PreparedPageAt(store.PageCount() - 1).PageStream, memo);
        }
    }
}

TfrPreview& PreviewTest::embed(int width, int height) {
    host = std::make_unique<QWidget>();
    panel = new TfrPreview(host.get());
    report->Preview = panel;
    // The panel's frame is a pixel wide; the bar panels are 16 and 18 pixels.
    panel->setGeometry(0, 0, width + 2 + 16, height + 2 + 18);
    host->resize(panel->size());
    host->show();
    settle();
    return *panel;
}

void PreviewTest::show(int count, const PageSpec& spec) {
    // A test that resets host must also null panel, or embed() is skipped and a freed panel used.
    if (!panel) embed();
    addPages(*report, count, spec);
    report->ShowPreview();
    settle();
}

QImage PreviewTest::grabBox() {
    return box().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::string PreviewTest::label() {
    return window().Label1->text().toStdString();
}

}  // namespace fr::test
