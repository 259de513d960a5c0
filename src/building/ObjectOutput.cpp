// How report objects put themselves out while a report is built or exported: each works out
// what it shows (its script, its text with every [expression] replaced, its highlight, a
// blob field's content) and writes its object entry into the page being filled; a text
// object measures the height its lines need and, split across pages, prints the lines that
// fit. An export hands every object's position to the export filter, a text object then
// each of its laid-out lines.
#include "building/ObjectOutput.h"

#include <cstdlib>

#include "building/PreparedScript.h"
#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/StreamStrings.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/Restore.h"
#include "platform/Rounding.h"
#include "platform/data/Field.h"
#include "platform/gdi/MemoryBitmap.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

// What emitting or measuring an object changes on it for the time being, put back when it
// is done, also when it raises: geometry, Tag, display format, alignment rule, device scale
// and the canvas.
class KeptGeometry {
public:
    explicit KeptGeometry(TfrView& view)
        : view_(view),
          left_(view.Left),
          top_(view.Top),
          width_(view.Width),
          height_(view.Height),
          formatCode_(view.FormatCode),
          bandAlign_(view.BandAlign),
          tag_(view.Tag),
          scaleX_(view.DeviceScaleX),
          scaleY_(view.DeviceScaleY),
          offsetX_(view.DeviceOffsetX),
          offsetY_(view.DeviceOffsetY) {
        // Measured and emitted in report units, whatever device drew the object last.
        view.DeviceScaleX = 1.0;
        view.DeviceScaleY = 1.0;
        view.DeviceOffsetX = 0;
        view.DeviceOffsetY = 0;
    }
    ~KeptGeometry() {
        view_.Left = left_;
        view_.Top = top_;
        view_.Width = width_;
        view_.Height = height_;
        view_.FormatCode = formatCode_;
        view_.BandAlign = bandAlign_;
        view_.Tag = std::move(tag_);
        view_.DeviceScaleX = scaleX_;
        view_.DeviceScaleY = scaleY_;
        view_.DeviceOffsetX = offsetX_;
        view_.DeviceOffsetY = offsetY_;
        view_.Canvas = nullptr;
    }
    KeptGeometry(const KeptGeometry&) = delete;
    KeptGeometry& operator=(const KeptGeometry&) = delete;

private:
    TfrView& view_;
    std::int32_t left_, top_, width_, height_;
    std::int32_t formatCode_;
    std::uint8_t bandAlign_;
    std::string tag_;
    double scaleX_, scaleY_;
    std::int32_t offsetX_, offsetY_;
};

// A text object's font and fill, which its highlight changes for one output.
class KeptLook {
public:
    explicit KeptLook(TfrMemoView& view) : view_(view), font_(view.Font), fill_(view.FillColor) {}
    ~KeptLook() {
        view_.Font = font_;
        view_.FillColor = fill_;
    }
    KeptLook(const KeptLook&) = delete;
    KeptLook& operator=(const KeptLook&) = delete;

private:
    TfrMemoView& view_;
    fr::Font font_;
    Color fill_;
};

// The highlight's look while its condition holds; an error of the condition leaves the
// normal look.
void ApplyHighlight(TfrMemoView& view) {
    if (view.HighlightCondition.empty() || !ExpressionParser) return;
    try {
        const Variant value = ExpressionParser->Evaluate(view.HighlightCondition);
        if (VarCompare(value, Variant(0)) == 0) return;
    } catch (const Exception&) {
        return;
    }
    view.Font.style = FontStyleFromWord(view.HighlightStyle);
    view.Font.color = view.HighlightColor;
    view.FillColor = view.HighlightFillColor;
}

bool IsCrossBand(const TfrBand& band) {
    return band.BandType == kBandCrossHeader || band.BandType == kBandCrossData ||
           band.BandType == kBandCrossFooter;
}

// WorkingText := Memo, given to the report before it prints; true when the text is still
// Memo's, so that its expressions are expanded as usual.
bool MemoKeptBeforePrint(TfrView& view) {
    view.WorkingText.assign(view.Memo);
    // Without a blob field or a handler nothing can change it.
    if (!CurrentReport || (!view.BlobDataSet && !CurrentReport->OnBeforePrint)) return true;
    if (!CurrentReport->OnBeforePrint) {
        // The blob field replaces the working lines only; Memo stays as it is.
        CurrentReport->NotifyBeforePrint(view.WorkingText, view);
        return view.WorkingText.sameTextAs(view.Memo);
    }
    const std::string text = view.WorkingText.text();
    CurrentReport->NotifyBeforePrint(view.WorkingText, view);
    return view.WorkingText.text() == text;
}

bool HasEndMark(const StringList& lines) {
    for (const std::string& line : lines.lines()) {
        if (line.find(kParagraphEnd) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void ExpandBrackets(TfrView& object, std::string& text) {
    if (!CurrentReport) return;
    const CodePage& codePage = CodePage::ansi();
    std::size_t i = 0;
    while (i < text.size()) {
        while (i + 1 < text.size() && text[i] != '[')
            i += codePage.charLength(text, i);
        if (i >= text.size()) break;
        const TfrParser::BracketGroup group = TfrParser::ScanBrackets(text, i);
        if (!group.found()) break;
        const std::string expression(group.inside);
        text.erase(i, group.end - i + 1);
        // An expression may have printed or measured another object meanwhile.
        CurrentObject = &object;
        const std::string value = CurrentReport->FormatExpression(expression);
        text.insert(i, value);
        // What a value brings in is not scanned again.
        i += value.size();
    }
}

void TfrMemoView::ExpandText() {
    WorkingText.clear();
    for (const std::string& memoLine : Memo.lines()) {
        std::string line = memoLine;
        if (!line.empty() && !(Flags & kFlagTextOnly)) ExpandBrackets(*this, line);
        if (line.empty()) {
            WorkingText.add(std::string());
            continue;
        }
        if (line.find('\r') == std::string::npos && line.find('\n') == std::string::npos) {
            WorkingText.add(std::move(line));
            continue;
        }
        // A value of several lines makes several lines.
        StringList parts;
        parts.setText(line);
        for (const std::string& part : parts.lines())
            WorkingText.add(part);
    }
}

void TfrView::EmitRecord(Stream& stream) {
    fr::Canvas* canvas = Canvas ? Canvas : MeasureBitmap ? &MeasureBitmap->canvas() : nullptr;
    if (!canvas) throw Exception("The report library has not been started");
    KeptGeometry kept(*this);
    PrepareDraw(*canvas);
    WorkingText.assign(Memo);
    if (CurrentReport) CurrentReport->NotifyBeforePrint(WorkingText, *this);
    RunPreparedScript(ScriptLines);
    if (!Visible) return;
    if (Tag.find('[') != std::string::npos) ExpandBrackets(*this, Tag);
    if (const TfrBand* band = CurrentBand) {
        if (BandAlign == baBottom) {
            Top = saturate32(std::int64_t{band->Top} + band->StretchedHeight - Height);
        } else if (BandAlign == baTop) {
            Top = band->Top;
        } else if (BandAlign == baWidth && IsCrossBand(*band)) {
            Width = band->Width;
        }
    }
    WriteObjectEntry(stream, *this);
}

void TfrMemoView::EmitRecord(Stream& stream) {
    KeptGeometry kept(*this);
    struct LayoutModeEnd {
        TfrMemoView& view;
        ~LayoutModeEnd() { view.LayoutMode = 0; }
    } layoutModeEnd{*this};
    PrepareDraw(MeasureBitmap->canvas());
    FitLines = 1;
    if (LayoutMode == 0) RunPreparedScript(ScriptLines);
    bool expand = true;
    // A handler that changed the text keeps its text.
    if (LayoutMode == 0 && CurrentReport && CurrentReport->OnBeforePrint)
        expand = MemoKeptBeforePrint(*this);
    if (LayoutMode == 1) expand = false;  // the lines measured are printed
    if (LayoutMode != 2 && expand) ExpandText();
    if (!Visible) return;

    KeptLook look(*this);
    ApplyHighlight(*this);
    // The lines left for the next page, when the text is split.
    StringList rest;
    if (LayoutMode == 2) {
        {
            DeviceGeometryGuard device(*this);
            PaintTextLines();
        }
        rest = WorkingText;
        while (WorkingText.count() > LinesPainted)
            WorkingText.remove(WorkingText.count() - 1);
        // The mark tells the painter that the lines are laid out already.
        if (!HasEndMark(WorkingText)) WorkingText.add(std::string(1, kParagraphEnd));
    }
    // The tag's values are shown without the object's display format.
    const std::int32_t formatCode = FormatCode;
    FormatCode = 0;
    if (Tag.find('[') != std::string::npos) ExpandBrackets(*this, Tag);
    FormatCode = formatCode;

    if (BandAlign == baBottom) BandAlign = baNone;  // placed by the band already
    if (const TfrBand* band = CurrentBand) {
        if (BandAlign == baTop) {
            Top = band->Top;
        } else if (BandAlign == baWidth && IsCrossBand(*band)) {
            Width = band->Width;
            BandAlign = baNone;
        }
    }
    if (!(Flags & kFlagSuppress)) {
        WriteObjectEntry(stream, *this);
    } else if (std::string text = WorkingText.text(); text != LastText) {
        WriteObjectEntry(stream, *this);
        LastText = std::move(text);
    }
    if (LayoutMode == 2) {
        WorkingText = std::move(rest);
        for (std::int32_t i = 0; i < LinesPainted && !WorkingText.empty(); ++i)
            WorkingText.remove(0);
    }
}

std::int32_t TfrMemoView::MeasureContentHeight() {
    KeptGeometry kept(*this);
    LayoutMode = 1;
    PrepareDraw(MeasureBitmap->canvas());
    {
        // The object's own script asking for its height gets Height.
        const Restore<std::uint8_t> measuring(MeasuringHeight);
        MeasuringHeight = 1;
        RunPreparedScript(ScriptLines);
    }
    if (!Visible) return 0;
    if (MemoKeptBeforePrint(*this)) ExpandText();

    KeptLook look(*this);
    ApplyHighlight(*this);
    std::int32_t result = 0;
    DeviceGeometryGuard device(*this);
    if (!WorkingText.empty()) {
        LaidOut = 0;
        LayoutText();
        // Taken at once: the next evaluation may lay out another object.
        WorkingText.assign(*ScratchLines);
        result = LastTextHeight;
        if ((Flags & kFlagSuppress) && WorkingText.text() == LastText) result = 0;
    }
    return result;
}

std::int32_t TfrMemoView::MinimumHeight() {
    const std::int64_t pixels =
        roundHalfEven64(std::abs(static_cast<double>(Font.size)) * 96.0 / 72.0);
    LineStep = saturate32(std::int64_t{LineSpacing} + pixels);
    return saturate32(std::int64_t{LineStep} + 2 * std::int64_t{GapY} +
                      roundHalfEven64(2.0 * FrameWidth));
}

std::int32_t TfrMemoView::RemainderHeight() {
    MinimumHeight();  // sets LineStep
    const std::int64_t frame = roundHalfEven64(2.0 * FrameWidth);
    const std::int64_t gaps = 2 * std::int64_t{GapY};
    // Lines without height leave nothing over.
    if (LineStep <= 0) return saturate32(gaps + frame);
    const std::int64_t inside = std::int64_t{Height} - frame - gaps;
    return saturate32(inside % LineStep + gaps + frame);
}

void TfrMemoView::LoadFromBlobField(const Field& field) {
    field.assignToStrings(WorkingText);
}

void TfrPictureView::LoadFromBlobField(const Field& field) {
    GraphicKind kind = GraphicKind::None;
    switch (BlobType) {
        case 0:
            kind = GraphicKind::Bitmap;
            break;
        case 1:
            kind = GraphicKind::Jpeg;
            break;
        case 2:
            kind = GraphicKind::Icon;
            break;
        case 3:
            kind = GraphicKind::Metafile;
            break;
        default:
            break;
    }
    Picture.setGraphic(Picture::makeGraphic(kind));
    if (kind == GraphicKind::None) return;
    if (field.isNull()) {
        Picture.clear();
        return;
    }
    // The decoders refuse damaged bytes; the picture is then left empty.
    field.assignToPicture(Picture, kind);
}

void TfrView::ExportObject() {
    if (CurrentReport) CurrentReport->ExportObjectData(*this);
}

void TfrMemoView::ExportObject() {
    TfrView::ExportObject();
    // The lines are placed as painting places them, and handed over instead of drawn.
    struct Exported {
        TfrMemoView& view;
        explicit Exported(TfrMemoView& exported) : view(exported) { view.Exporting = 1; }
        ~Exported() { view.Exporting = 0; }
    } exporting(*this);
    if (MeasureBitmap) Paint(MeasureBitmap->canvas());
}

}  // namespace fr
