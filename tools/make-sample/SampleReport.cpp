/*
 * Lays out pages in report units and writes their views as entries into each prepared page's
 * stream. A page function makes a PageWriter, which appends a page to the report and collects
 * views placed relative to the margin corner; finish adds the footer and writes them in the order
 * they were added. Since nothing is written before finish, a page function can go on styling a
 * view through the reference it got when adding it. Chinese text is UTF-8 in the source and
 * becomes code page 936 bytes before it reaches a view.
 */
#include "SampleReport.h"

#include <memory>
#include <string>
#include <vector>

#include "SampleJpeg.h"
#include "document/PageStreamEntry.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrPictureView.h"
#include "platform/CodePage.h"
#include "platform/graphics/JpegImage.h"

namespace fr::sample {
namespace {

// Report units (about 0.28 mm): an A4 page is 757 x 1071 of them.
constexpr std::int32_t kMargin = 54;
// Each of these is also the page height in the other orientation.
constexpr std::int32_t kPortraitWidth = 757;
constexpr std::int32_t kLandscapeWidth = 1071;
constexpr std::int32_t kGb2312Charset = 134;
// Text alignment: horizontal in bits 0-1, vertical in bits 3-4.
constexpr std::uint32_t kAlignRight = 1;
constexpr std::uint32_t kAlignCenter = 2;
constexpr std::uint32_t kAlignMiddle = 8;

// The converter is built on the first call and shared by all later ones.
std::string chinese(const char* utf8) {
    static const CodePage gbk(936);
    return gbk.fromUtf8(utf8);
}

// Objects written into one prepared page, top to bottom.
class PageWriter {
public:
    // Orientation 1 swaps the paper sides and the unit sizes together. The area inside the margins
    // is 757 - 108 = 649 by 1071 - 108 = 963 units in portrait, and 963 by 649 in landscape.
    PageWriter(TfrReport& report, std::uint8_t orientation) : report_(report) {
        const bool landscape = orientation == 1;
        TfrPage page(9, landscape ? 2970 : 2100, landscape ? 2100 : 2970, 0xFFFF, orientation);
        page.UseMargins = 0;
        report_.EMFPages->AppendPage(page);
        // The page just appended is the last one. The pointer leads into the report's own page, so
        // the report must outlive the writer.
        stream_ = &report_.EMFPages->PreparedPageAt(report_.EMFPages->PageCount() - 1).PageStream;
        width_ = (landscape ? kLandscapeWidth : kPortraitWidth) - 2 * kMargin;
        height_ = (landscape ? kPortraitWidth : kLandscapeWidth) - 2 * kMargin;
    }

    std::int32_t width() const { return width_; }

    // The returned view belongs to objects_ and stays valid until finish clears the list. Adding
    // more views may move the owning pointers but not the views themselves, so callers may hold
    // several references at once.
    TfrMemoView& text(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                      std::vector<std::string> lines) {
        auto memo = std::make_unique<TfrMemoView>();
        memo->SetBounds(kMargin + left, kMargin + top, width, height);
        for (std::string& line : lines)
            memo->WorkingText.add(std::move(line));
        memo->Flags = kFlagWordWrap;
        memo->FrameTyp = 0;
        TfrMemoView& added = *memo;
        objects_.push_back(std::move(memo));
        return added;
    }

    // Font and charset are set along with the converted bytes, because the bytes only read as
    // Chinese under a matching charset. A caller that changes the font name afterwards must keep
    // the charset.
    TfrMemoView& chineseText(std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height, const std::vector<const char*>& lines) {
        std::vector<std::string> bytes;
        for (const char* line : lines)
            bytes.push_back(chinese(line));
        TfrMemoView& memo = text(left, top, width, height, std::move(bytes));
        memo.Font.name = "SimSun";
        memo.Font.charset = kGb2312Charset;
        return memo;
    }

    void line(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
              float frameWidth, Color color, std::uint16_t style = psSolid) {
        auto line = std::make_unique<TfrLineView>();
        line->SetBounds(kMargin + left, kMargin + top, width, height);
        // A line is a view showing a single frame side: the top one when height is 0, otherwise
        // the left one. Slanted lines are therefore not possible, and callers pass width 0 for a
        // vertical line.
        line->FrameTyp = height == 0 ? kFrameTop : kFrameLeft;
        line->FrameWidth = frameWidth;
        line->FrameColor = color;
        line->FrameStyle = style;
        objects_.push_back(std::move(line));
    }

    void picture(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 const std::vector<std::uint8_t>& jpeg) {
        auto view = std::make_unique<TfrPictureView>();
        view->SetBounds(kMargin + left, kMargin + top, width, height);
        auto image = std::make_unique<JpegImage>();
        image->loadFromBytes(jpeg);
        view->Picture.setGraphic(std::move(image));
        // The box on the cover is 249 by 230 units while the photo is 320 by 200 pixels, so
        // stretching without keeping the aspect would distort it.
        view->Flags = kFlagStretched | kFlagKeepAspect | kFlagCenter;
        view->BlobType = 1;
        view->FrameTyp = kFrameAllSides;
        view->FrameColor = rgbColor(128, 128, 128);
        objects_.push_back(std::move(view));
    }

    // Adds the footer with the page number, then writes the objects into the page's stream.
    void finish(int number);

private:
    TfrReport& report_;
    MemoryStream* stream_;
    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::unique_ptr<TfrView>> objects_;
};

// Takes up the top 78 units of the page, which is why the page functions start their own content
// at 100.
void heading(PageWriter& page, const std::string& title, const char* chineseTitle) {
    TfrMemoView& latin = page.text(0, 0, page.width(), 40, {title});
    latin.Font.size = 18;
    latin.Font.style = FontStyle::Bold;
    latin.Font.color = rgbColor(0, 51, 102);
    TfrMemoView& han = page.chineseText(0, 42, page.width(), 30, {chineseTitle});
    han.Font.size = 14;
    han.Font.color = rgbColor(0, 51, 102);
    page.line(0, 78, page.width(), 0, 2, rgbColor(0, 51, 102));
}

// Call this last and once per page: clearing the list destroys the views, so references from text
// and chineseText end here. The footer text ends exactly on the lower margin; in portrait the rule
// lies at 963 - 22 = 941 and the text runs from 945 to 963.
void PageWriter::finish(int number) {
    line(0, height_ - 22, width_, 0, 1, kSilver);
    TfrMemoView& footer = text(0, height_ - 18, width_, 18,
                               {"frprint sample report - page " + std::to_string(number)});
    footer.Alignment = kAlignRight;
    footer.Font.size = 8;
    footer.Font.color = rgbColor(96, 96, 96);
    for (const auto& object : objects_)
        WriteObjectEntry(*stream_, *object);
    objects_.clear();
}

void coverPage(TfrReport& report, const std::vector<std::uint8_t>& photo) {
    PageWriter page(report, 0);
    heading(page, "Quarterly Delivery Report", "季度交货报告");
    page.text(0, 100, 380, 130,
              {"This sample shows what a prepared report holds: text in several fonts, "
               "framed boxes, lines, a picture and pages of different papers.",
               "",
               "Use the navigation buttons to move between its four pages; the last one "
               "is printed on A4 landscape."});
    page.chineseText(
        0, 240, 380, 90,
        {"本示例报表包含中文与英文文本、边框、线条和图片。", "最后一页为横向 A4 纸张。"});
    page.picture(400, 100, page.width() - 400, 230, photo);

    TfrMemoView& box =
        page.text(0, 350, page.width(), 70,
                  {"Prepared for: Northwind Traders", "Period: 1 July - 30 September"});
    box.FrameTyp = kFrameAllSides;
    box.FrameWidth = 2;
    box.FrameColor = rgbColor(0, 51, 102);
    box.FillColor = rgbColor(235, 242, 250);
    box.Alignment = kAlignMiddle;

    // The divider stands at 649 / 2 = 324, and the two text columns keep 10 units away from it:
    // the left one ends at 314, the right one runs from 334 to 648.
    page.line(page.width() / 2, 440, 0, 400, 1, kSilver, psDot);
    page.text(0, 440, page.width() / 2 - 10, 400,
              {"Summary", "", "Orders shipped: 1,284", "On time: 96.1 %", "Returned: 0.8 %"});
    page.chineseText(page.width() / 2 + 10, 440, page.width() / 2 - 10, 400,
                     {"摘要", "", "已发货订单：1,284", "准时交货：96.1 %", "退货：0.8 %"});
    page.finish(1);
}

// A table of framed cells; each row's frames use another style.
void tablePage(TfrReport& report, int number) {
    PageWriter page(report, 0);
    heading(page, "Deliveries by Region", "各地区交货情况");
    // Each start is the sum of the widths before it, so neighbouring cells touch. The last column
    // takes what is left, 649 - 540 = 109 units.
    const std::int32_t columns[] = {0, 200, 400, 540};
    const std::int32_t widths[] = {200, 200, 140, page.width() - 540};
    const std::vector<std::vector<std::string>> rows = {
        {"Region", chinese("地区"), "Orders", "Share"},
        {"North", chinese("华北"), "412", "32.1 %"},
        {"East", chinese("华东"), "388", "30.2 %"},
        {"South", chinese("华南"), "301", "23.4 %"},
        {"West", chinese("西部"), "183", "14.3 %"},
        {"Total", chinese("合计"), "1,284", "100.0 %"},
    };
    // Indexed by row, so it needs an entry for each row of the table; the caption below the table
    // names these styles in the same order.
    const std::uint16_t styles[] = {psSolid, psSolid, psDash, psDot, psDashDot, psDouble};
    std::int32_t top = 100;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 4; ++column) {
            TfrMemoView& cell =
                page.text(columns[column], top, widths[column], 32, {rows[row][column]});
            // This column holds code page 936 bytes but is added through text, so it needs the
            // font settings chineseText would have made.
            if (column == 1) {
                cell.Font.name = "SimSun";
                cell.Font.charset = kGb2312Charset;
            }
            cell.FrameTyp = kFrameAllSides;
            cell.FrameStyle = styles[row];
            // Row 5 is the total.
            cell.FrameWidth = row == 5 ? 3 : 1;
            cell.Alignment = (column >= 2 ? kAlignRight : 0) | kAlignMiddle;
            if (row == 0) {
                cell.FillColor = rgbColor(0, 51, 102);
                cell.Font.color = kWhite;
                cell.Font.style = FontStyle::Bold;
            } else if (row % 2 == 0) {
                // Shades rows 2 and 4; row 0 is even too, but the header branch has already taken
                // it.
                cell.FillColor = rgbColor(242, 242, 242);
            }
        }
        top += 32;
    }
    // After six rows of 32 units top is 100 + 192 = 292, so this text starts at 322 and the
    // Chinese one at 422.
    page.text(0, top + 30, page.width(), 90,
              {"Frame styles from the top: solid, solid, dashed, dotted, dash-dot and double; "
               "the last row has a wide frame.",
               "",
               "Orders are counted when they leave the warehouse. Shares are rounded to one "
               "decimal place, so they may not add up to exactly 100 percent."});
    page.chineseText(0, top + 130, page.width(), 60,
                     {"订单在离开仓库时计数。", "份额四舍五入到小数点后一位。"});
    page.finish(number);
}

void notesPage(TfrReport& report, int number) {
    PageWriter page(report, 0);
    heading(page, "Notes", "说明");
    std::int32_t top = 100;
    const char* notes[][2] = {
        {"Fonts: Arial, Times New Roman and Courier New are drawn with metric-compatible faces.",
         "字体：宋体与黑体以文泉驿正黑显示。"},
        {"Colours: text, frames and fills each take their own colour.",
         "颜色：文字、边框和底色各有其颜色。"},
        {"Lines: horizontal and vertical lines of any width and style.",
         "线条：任意宽度和样式的水平线与垂直线。"},
    };
    const char* faces[] = {"Times New Roman", "Courier New", "Arial"};
    // notes and faces are read in step, one entry of each per round. A block is 44 + 30 = 74 units
    // high, the length of the bar at its left, and the step of 110 leaves 36 units free.
    for (int i = 0; i < 3; ++i) {
        TfrMemoView& latin = page.text(20, top, page.width() - 20, 40, {notes[i][0]});
        latin.Font.name = faces[i];
        latin.Font.size = 11;
        page.chineseText(20, top + 44, page.width() - 20, 30, {notes[i][1]});
        page.line(0, top, 0, 74, 4, rgbColor(200, 80, 40));
        top += 110;
    }
    // The counter drives width, colour and style number together. The last round gives width 5,
    // style 4 and colour (160, 80, 40); with more rounds the blue part would fall below zero at i
    // = 6.
    for (int i = 0; i < 5; ++i) {
        page.line(0, top + i * 24, page.width(), 0, static_cast<float>(i + 1),
                  rgbColor(40 * i, 80, 160 - 30 * i), static_cast<std::uint16_t>(i));
    }
    page.finish(number);
}

void landscapePage(TfrReport& report, int number) {
    PageWriter page(report, 1);
    heading(page, "Schedule (A4 landscape)", "日程安排（横向 A4）");
    const char* months[] = {"July", "August", "September"};
    const char* chineseMonths[] = {"七月", "八月", "九月"};
    // 963 / 3 = 321 without remainder, so the three columns fill the width exactly.
    const std::int32_t column = page.width() / 3;
    for (int i = 0; i < 3; ++i) {
        TfrMemoView& title = page.text(i * column, 100, column, 36, {months[i]});
        title.Alignment = kAlignCenter | kAlignMiddle;
        title.FrameTyp = kFrameAllSides;
        title.FillColor = rgbColor(235, 242, 250);
        TfrMemoView& han = page.chineseText(i * column, 136, column, 30, {chineseMonths[i]});
        han.Alignment = kAlignCenter | kAlignMiddle;
        // The top side is left out because the month cell above ends at 136, where this one
        // starts, and its frame already draws that edge.
        han.FrameTyp = kFrameLeft | kFrameRight | kFrameBottom;
    }
    page.text(0, 200, page.width(), 200,
              {"A page of its own paper: the preview shows it wider than the others, and "
               "printing starts a new job with the landscape orientation for it."});
    page.finish(number);
}

}  // namespace

// Clearing first means a second call replaces the pages instead of adding to them. Pages are
// appended in call order, so each number passed must match the page's place; the cover prints 1 by
// itself.
void fillSampleReport(TfrReport& report) {
    report.EMFPages->ClearPages();
    coverPage(report, samplePhotoJpeg());
    tablePage(report, 2);
    notesPage(report, 3);
    landscapePage(report, 4);
}

}  // namespace fr::sample
