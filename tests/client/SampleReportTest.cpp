// The bundled sample report opened as the program opens it, on desktops of other languages
// and without FRPRINT_CODEPAGE: its Chinese text objects carry the GB2312 charset and show
// as they do on a Chinese desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "client/ClientFixture.h"
#include "client/TForm1.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/gdi/RecordingCanvas.h"
#include "preview/TfrPBox.h"
#include "preview/TfrPreview.h"
#include "preview/TfrPreviewForm.h"

#ifdef FRPRINT_SAMPLE_FILE

namespace fr {
namespace {

// Sets an environment variable (or clears it, for none) while it lives.
class Environment {
public:
    Environment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~Environment() { set(old_); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

class SampleReportTest : public test::ClientTest {
protected:
    void TearDown() override {
        CodePage::setAnsi(CodePage::numberFromEnvironment());
        ClientTest::TearDown();
    }
};

// The texts of the sample's first page as they are drawn.
std::vector<QString> drawnTexts(TfrEMFPages& pages) {
    RecordingCanvas canvas;
    pages.PreparedPageAt(0).Visible = 1;
    pages.DrawPage(0, canvas, Rect{0, 0, 794, 1123});
    std::vector<QString> texts;
    for (const CanvasRecord& record : canvas.records()) {
        if (const auto* text = std::get_if<record::Text>(&record)) texts.push_back(text->unicode());
    }
    return texts;
}

TEST_F(SampleReportTest, ChineseTextShowsOnADesktopOfAnyLanguage) {
    const Environment noCodePage("FRPRINT_CODEPAGE", std::nullopt);
    std::map<std::string, QImage> shown;
    for (const char* locale : {"zh_CN.UTF-8", "C.UTF-8", "en_US.UTF-8"}) {
        SCOPED_TRACE(locale);
        const Environment language("LC_ALL", locale);
        CodePage::setAnsi(CodePage::numberFromEnvironment());
        test::MessageBoxRecorder boxes;
        TForm1 form({FRPRINT_SAMPLE_FILE});
        form.resize(900, 700);
        form.show();
        QApplication::processEvents();
        ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("\n").toStdString();
        shown[locale] = form.Preview1->PreviewWindow().PageBox->grab().toImage();

        // The heading under the title, and a line of the cover's Chinese paragraph.
        const std::vector<QString> texts = drawnTexts(*form.Preview1->PreviewWindow().HeldPages);
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8("季度交货报告")),
                  texts.end());
        EXPECT_NE(
            std::find(texts.begin(), texts.end(), QString::fromUtf8("最后一页为横向 A4 纸张。")),
            texts.end());
    }
    EXPECT_EQ(CodePage::ansi().number(), 1252);
    // Pixel for pixel what a Chinese desktop shows.
    ASSERT_FALSE(shown["zh_CN.UTF-8"].isNull());
    EXPECT_EQ(shown["C.UTF-8"], shown["zh_CN.UTF-8"]);
    EXPECT_EQ(shown["en_US.UTF-8"], shown["zh_CN.UTF-8"]);
}

}  // namespace
}  // namespace fr

#endif
