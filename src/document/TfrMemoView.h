#pragma once
// The text object: lines of text in one font, aligned inside its rectangle, optionally
// wrapped, hyphenated or rotated. Its layout turns the text into the lines that are painted
// (ScratchLines, each line that ends a paragraph carrying the paragraph end mark) and always
// runs in report units on MeasureBitmap's canvas, so line breaks do not depend on the device.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/TfrStretcheable.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/LogFont.h"

namespace fr {

class Canvas;
class CodePage;

// Text object Flags bits (bit 0 is Stretched).
constexpr std::uint16_t kFlagWordWrap = 2;
constexpr std::uint16_t kFlagWordBreak = 4;
constexpr std::uint16_t kFlagAutoWidth = 8;
constexpr std::uint16_t kFlagTextOnly = 16;
constexpr std::uint16_t kFlagSuppress = 32;
constexpr std::uint16_t kFlagHideZeros = 64;
constexpr std::uint16_t kFlagUnderlines = 128;
constexpr std::uint16_t kFlagRTLReading = 256;

// Alignment word: bits 0-1 horizontal, bit 2 rotated, bits 3-4 vertical placement.
constexpr std::uint32_t frtaLeft = 0;
constexpr std::uint32_t frtaRight = 1;
constexpr std::uint32_t frtaCenter = 2;
constexpr std::uint32_t kAlignJustified = 3;
constexpr std::uint32_t kAlignHorizontalMask = 3;
constexpr std::uint32_t frtaVertical = 4;
constexpr std::uint32_t frtaMiddle = 8;
constexpr std::uint32_t frtaDown = 16;
constexpr std::uint32_t kAlignPlacementMask = 24;

// Ends every laid-out line that ends a paragraph; painting removes it.
constexpr char kParagraphEnd = '\x01';

class TfrMemoView : public TfrStretcheable {
public:
    TfrMemoView();

    const char* className() const override { return "TfrMemoView"; }

    // Adds the Font. sub-properties, the alignment word, spacings, gaps and the text flags
    // to the view's properties, and the list methods of "LINES" (the same Memo lines).
    void AssignProperty(const std::string& name, const Variant& value) override;
    Variant QueryProperty(const std::string& name) const override;
    Variant InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                         const Variant& p3) override;
    void RegisterProperties() override;

    // The base record, then the text part: font, alignment and charset always; the
    // highlight unless compact; line and character spacing from version 24 on. Version 21
    // turns WordWrap on; before 23 the charset is ReportCharset's.
    void ReadRecord(Stream& stream) override;
    // The text part in the newest form (spacings always, highlight unless compact).
    void WriteRecord(Stream& stream) override;

    // WorkingText := Memo with every bracketed expression replaced by its text (TextOnly:
    // as written), a value's line breaks making lines of their own (with the building
    // engine).
    void ExpandText();
    // Lays out WorkingText into ScratchLines on MeasureBitmap's canvas with the geometry as
    // the caller set it (report units); sets LastTextHeight and LineStep.
    void LayoutText();
    // 1-based positions inside word after which a hyphen may go, ascending. Only whole
    // single-byte characters of the text's code page take part, so a double-byte character
    // is never split.
    std::vector<std::int32_t> HyphenationPoints(std::string_view word) const;
    // The code page the text's bytes are in: that of Font's charset, in which they are
    // measured, wrapped and drawn.
    const CodePage& TextCodePage() const;
    // font turned by 90 degrees (escapement and orientation 900): text that reads upward.
    static LogFont CreateRotatedFont(const LogFont& font);
    // Report units the lines need across, with frame and gaps (AutoWidth, CALCWIDTH).
    // Measures on Canvas with the drawing's scaled font, or on MeasureBitmap's without one.
    std::int32_t MeasureTextWidth(const StringList& lines);
    // Makes Font current on canvas at the drawing's scale, with a transparent background:
    // its size in points on the printer, else in pixels scaled by DeviceScaleY.
    void SelectScaledFont(fr::Canvas& canvas);

    // Draws the object: AutoWidth settles the width (kept on the object), the text is laid
    // out in report units unless it holds laid-out lines already, then background, frame,
    // ruled lines and the lines of text are drawn at the device scale, clipped to the
    // object. While Exporting only the lines are placed. Canvas is none again afterwards.
    void Paint(fr::Canvas& canvas) override;
    // The object, then each laid-out line, placed by a Paint on MeasureBitmap with Exporting
    // set (at the object's own scale: report units on a prepared page).
    void ExportObject() override;

    // While building (with the building engine). LayoutMode 0 prints the text with every
    // [expression] replaced; 1 (after MeasureContentHeight) prints the lines measured; 2
    // prints the laid-out lines that fit the object's Height and leaves the rest in
    // WorkingText for the next page. Suppress writes nothing for a text equal to the last.
    void EmitRecord(Stream& stream) override;
    // WorkingText := the blob's text.
    void LoadFromBlobField(const Field& field) override;
    // The height the content needs at the object's width, with its lines laid out into
    // WorkingText; 0 when invisible or suppressed. Leaves LayoutMode 1.
    std::int32_t MeasureContentHeight() override;
    // One line with gaps and frame.
    std::int32_t MinimumHeight() override;
    // The part of Height that whole lines leave over, with gaps and frame.
    std::int32_t RemainderHeight() override;
    // Places and draws the lines of WorkingText on Canvas, the geometry in device pixels
    // (between ScaleToDevice and RestoreGeometry). With FitLines set it stops before the
    // first line that passes the clip bottom; LinesPainted tells how many were handled.
    void PaintTextLines();

    // Designer support: the text editor hook (MemoEditorHook), the display-format, font
    // and clear-contents commands and the text flags' toggles in the popup menu.
    void OpenEditor() override;
    void AddPopupItems(QMenu& menu) override;
    // Shows the display-format dialog with this object's format; on OK the selected text
    // objects of the designer's page that may change formats take it. Nothing without a
    // designer.
    void EditDisplayFormat();

    // Arial 10, no style, black, charset ReportCharset.
    fr::Font Font;
    // While building: the text as last written into a page (for Suppress).
    std::string LastText;
    // The text already holds laid-out lines.
    std::uint8_t LaidOut = 0;
    // Painting stops at the first line that does not fit.
    std::uint8_t FitLines = 0;
    std::int32_t LineStep = 0;
    std::int32_t LinesPainted = 0;
    // Handed to the export filter rather than painted.
    std::uint8_t Exporting = 0;
    // Bits 0-1 horizontal (left, right, centre, justified), bit 2 rotated, bits 3-4 vertical.
    std::uint32_t Alignment = 0;
    // Font style word, font colour and fill used while the highlight condition holds.
    std::uint16_t HighlightStyle = 2;
    std::uint32_t HighlightColor = kBlack;
    std::uint32_t HighlightFillColor = kWhite;
    std::string HighlightCondition;
    // Extra space between lines and between characters, report units.
    std::int32_t LineSpacing = 2;
    std::int32_t CharSpacing = 0;

private:
    struct Layout;
    struct LinePainting;

    void LayoutHorizontal(Layout& layout);
    void LayoutVertical(Layout& layout);
    // Each line of WorkingText as it stands when laid out already, else wrapped, or whole
    // (with the end mark when markUnwrapped).
    void LayoutLines(Layout& layout, bool markUnwrapped);
    void WrapParagraph(Layout& layout, const std::string& paragraph);
    void AddLine(Layout& layout, std::string line);

    void PaintHorizontalLines(LinePainting& painting);
    bool PaintTextLine(LinePainting& painting, const std::string& line);
    void PaintVerticalLines(LinePainting& painting);
    void PaintVerticalTextLine(LinePainting& painting, const std::string& line);
    // Hands one placed line to CurrentReport's export filter.
    void ExportLine(std::string_view text, std::int64_t x, std::int64_t y,
                    std::uint16_t frameFlags);
    // A justified line that does not end its paragraph is spread over room pixels more.
    void OutputLine(const LinePainting& painting, std::string_view text, bool end,
                    std::int64_t room, std::int64_t x, std::int64_t y);
    void OutputText(const LinePainting& painting, std::string_view text, std::int64_t x,
                    std::int64_t y);
    void PaintRuledLines();
    // The canvas font's pixel height plus LineSpacing at the device scale.
    std::int64_t DeviceLineStep(double scale) const;

    // LayoutText's font and what it was made of: an object lays the text of every record
    // out in the same font, which need not be made again each time.
    struct LayoutFont {
        fr::Font source;
        int codePage = 0;
        LogFont font;
    };
    std::optional<LayoutFont> layoutFont_;
};

}  // namespace fr
