// The text object's painting: the laid-out lines placed inside the frame, aligned,
// justified, rotated and clipped. Device values come from files and may be anything, so
// positions are worked out in 64 bits and saturate at the canvas's 32-bit range.
#include <algorithm>
#include <cmath>

#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Restore.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {
namespace {

// More rules than this never fit on a device; a damaged height would otherwise ask for
// millions of them.
constexpr std::int64_t kMaxRuledLines = 4096;

// The spaces of text, the characters the canvas widens when it justifies. A byte of a
// double-byte character never counts, and neither does the no-break space, which the
// platform does not widen: counting it would leave the line short of the width.
std::int32_t breakCount(std::string_view text, const CodePage& codePage) {
    std::int32_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = codePage.charLength(text, i);
        if (length == 1 && text[i] == ' ') ++count;
        i += length;
    }
    return count;
}

// The line without its end mark, and whether it had one (an empty line ends a paragraph).
std::string_view withoutEndMark(const std::string& line, bool& end) {
    std::string_view text(line);
    end = true;
    if (text.empty()) return text;
    if (text.back() == kParagraphEnd) {
        text.remove_suffix(1);
    } else {
        end = false;
    }
    return text;
}

// The frame sides exported line number line (from 0) of lineCount keeps: the first of
// several loses the bottom, the last the top, those between both.
std::uint16_t exportFrameFlags(std::uint16_t frameTyp, std::int32_t line, std::int32_t lineCount) {
    if (lineCount <= 1) return frameTyp;
    std::uint16_t removed = 0;
    if (line > 0) removed |= kFrameTop;
    if (line < lineCount - 1) removed |= kFrameBottom;
    return static_cast<std::uint16_t>(frameTyp & ~removed);
}

}  // namespace

// One painting of the lines: the clip rectangle and where the next line goes.
struct TfrMemoView::LinePainting {
    fr::Rect clip;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t step = 0;
};

void TfrMemoView::SelectScaledFont(fr::Canvas& canvas) {
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    if (ToPrinter) {
        canvas.setFont(Font);
        return;
    }
    // The size times 96 is a whole number before the division.
    const double pixels = static_cast<double>(std::int64_t{Font.size} * 96) / 72.0 * DeviceScaleY;
    const std::int64_t height =
        DeviceScaleY == 1.0 ? roundHalfEven64(pixels) : roundHalfEven64(std::trunc(pixels));
    LogFont font = LogFont::fromFont(Font, 96);
    font.height = saturate32(-height);
    canvas.setFont(font);
    canvas.setTextColor(Font.color);
}

std::int64_t TfrMemoView::DeviceLineStep(double scale) const {
    return -std::int64_t{Canvas->state().font.height} + roundHalfEven(LineSpacing * scale);
}

void TfrMemoView::Paint(fr::Canvas& canvas) {
    // The canvas is the drawing's only while it runs: a width measured later must not use
    // one that is gone.
    struct ForgetCanvas {
        TfrMemoView& view;
        ~ForgetCanvas() { view.Canvas = nullptr; }
    } forget{*this};
    Canvas = &canvas;
    const bool autoWidth = (Flags & kFlagAutoWidth) && DocumentMode;
    if (autoWidth && !Memo.empty()) {
        const std::int32_t w = MeasureTextWidth(Memo);
        if (Alignment & frtaVertical) {
            Height = w;
        } else if (Alignment & frtaRight) {
            // Right-aligned and justified text keeps its right edge.
            Left = saturate32(std::int64_t{Left} + Width - w);
            Width = w;
        } else {
            Width = w;
        }
    }
    PrepareDraw(canvas);
    FitLines = 0;
    WorkingText.assign(Memo);
    if (!WorkingText.empty()) {
        LaidOut = 0;
        for (const std::string& line : WorkingText.lines()) {
            if (line.find(kParagraphEnd) != std::string::npos) LaidOut = 1;
        }
        if (WorkingText[WorkingText.count() - 1] == std::string(1, kParagraphEnd)) {
            WorkingText.remove(WorkingText.count() - 1);
        }
        {
            // Laid out in report units, whatever the device.
            Restore<double> scaleX(DeviceScaleX);
            Restore<double> scaleY(DeviceScaleY);
            DeviceScaleX = 1.0;
            DeviceScaleY = 1.0;
            DeviceGeometryGuard units(*this);
            if (autoWidth) Width = saturate32(std::int64_t{Width} + 100);
            LayoutText();
        }
        WorkingText.assign(*ScratchLines);
    }
    DeviceGeometryGuard device(*this);
    if (!Exporting) {
        PaintBackground();
        PaintFrame();
        PaintRuledLines();
    }
    if (!WorkingText.empty()) PaintTextLines();
    canvas.setTextCharacterExtra(0);
}

void TfrMemoView::PaintTextLines() {
    fr::Canvas& canvas = *Canvas;
    SelectScaledFont(canvas);
    canvas.setTextCharacterExtra(roundHalfEven(CharSpacing * DeviceScaleX));
    LinePainting painting;
    painting.clip = {saturate32(std::int64_t{FrameRect.Left} + 1), FrameRect.Top,
                     saturate32(std::int64_t{FrameRect.Right} - 2),
                     saturate32(std::int64_t{FrameRect.Bottom} - 1)};
    LastTextHeight = roundHalfEven(LastTextHeight * DeviceScaleY);
    const std::uint32_t placement = Alignment & kAlignPlacementMask;
    const bool rotated = (Alignment & frtaVertical) != 0;
    if (!placement) {
        if (rotated) {
            PaintVerticalLines(painting);
        } else {
            PaintHorizontalLines(painting);
        }
        return;
    }
    // Placed inside the frame for this painting only.
    Restore<std::int32_t> left(Left);
    Restore<std::int32_t> top(Top);
    Restore<std::uint32_t> alignment(Alignment);
    Alignment &= frtaVertical | kAlignHorizontalMask;
    const std::int64_t textHeight = LastTextHeight;
    if (rotated) {
        const std::int64_t across = std::int64_t{FrameRect.Right} - FrameRect.Left;
        if (placement == frtaMiddle) Left = saturate32(Left + (across - textHeight) / 2);
        if (placement == frtaDown) Left = saturate32(FrameRect.Right - textHeight);
        PaintVerticalLines(painting);
        return;
    }
    if (!FitLines) {
        const std::int64_t down = std::int64_t{FrameRect.Bottom} - FrameRect.Top;
        if (placement == frtaMiddle) Top = saturate32(Top + (down - textHeight) / 2);
        if (placement == frtaDown) Top = saturate32(FrameRect.Bottom - textHeight - 1);
    }
    PaintHorizontalLines(painting);
}

void TfrMemoView::PaintHorizontalLines(LinePainting& painting) {
    painting.y = std::int64_t{Top} + GapY;
    painting.step = DeviceLineStep(DeviceScaleY);
    LinesPainted = 0;
    Restore<std::uint32_t> alignment(Alignment);
    // A template shows an expression too wide for the object from its right end.
    if (DocumentMode == 0 && WorkingText.count() == 1 && WorkingText[0].starts_with('[') &&
        Canvas->textWidth(WorkingText[0]) > painting.clip.width()) {
        Alignment = frtaRight;
    }
    for (const std::string& line : WorkingText.lines()) {
        if (PaintTextLine(painting, line)) break;
    }
}

bool TfrMemoView::PaintTextLine(LinePainting& painting, const std::string& line) {
    if (FitLines && painting.y + painting.step > painting.clip.bottom) return true;
    bool end = true;
    const std::string_view text = withoutEndMark(line, end);
    fr::Canvas& canvas = *Canvas;
    const std::int64_t tw = canvas.textWidth(text);
    const std::int64_t across = std::int64_t{FrameRect.Right} - FrameRect.Left;
    const std::int64_t gap = GapX;
    std::int64_t x = std::int64_t{Left} + gap;
    switch (Alignment & kAlignHorizontalMask) {
        case frtaRight:
            x = across + Left - 1 - gap - tw;
            break;
        case frtaCenter:
            x = std::int64_t{Left} + gap + (across - 2 * gap - tw) / 2;
            break;
        default:
            break;
    }
    if (Exporting) {
        const std::uint16_t flags = exportFrameFlags(FrameTyp, LinesPainted, WorkingText.count());
        ExportLine(text, x, painting.y, flags);
    } else {
        OutputLine(painting, text, end, across - 2 * gap - tw, x, painting.y);
    }
    ++LinesPainted;
    painting.y += painting.step;
    return false;
}

void TfrMemoView::PaintVerticalLines(LinePainting& painting) {
    fr::Canvas& canvas = *Canvas;
    const LogFont previous = canvas.state().font;
    canvas.setFont(CreateRotatedFont(previous));
    painting.x = std::int64_t{Left} + GapX;
    painting.step = DeviceLineStep(DeviceScaleX);
    LinesPainted = 0;
    for (const std::string& line : WorkingText.lines())
        PaintVerticalTextLine(painting, line);
    canvas.setFont(previous);
}

void TfrMemoView::PaintVerticalTextLine(LinePainting& painting, const std::string& line) {
    bool end = true;
    const std::string_view text = withoutEndMark(line, end);
    fr::Canvas& canvas = *Canvas;
    const std::int64_t tw = canvas.textWidth(text);
    const std::int64_t down = std::int64_t{FrameRect.Bottom} - FrameRect.Top;
    const std::int64_t gap = GapY;
    // The text runs upward from y.
    std::int64_t y = std::int64_t{FrameRect.Bottom} - gap;
    switch (Alignment & kAlignHorizontalMask) {
        case frtaRight:
            y = tw + Top + gap;
            break;
        case frtaCenter:
            y = std::int64_t{FrameRect.Bottom} - 1 - gap - (down - 2 * gap - tw) / 2;
            break;
        case kAlignJustified:
            y = down + Top - gap;
            break;
        default:
            break;
    }
    if (Exporting) {
        ExportLine(text, painting.x, y, 0);
    } else {
        OutputLine(painting, text, end, down - 2 * gap - tw, painting.x, y);
    }
    ++LinesPainted;
    painting.x += painting.step;
}

void TfrMemoView::ExportLine(std::string_view text, std::int64_t x, std::int64_t y,
                             std::uint16_t frameFlags) {
    if (!CurrentReport) return;
    CurrentReport->ExportTextLine(FrameRect, saturate32(x), saturate32(y), std::string(text),
                                  frameFlags, *this);
}

void TfrMemoView::OutputLine(const LinePainting& painting, std::string_view text, bool end,
                             std::int64_t room, std::int64_t x, std::int64_t y) {
    if ((Alignment & kAlignHorizontalMask) != kAlignJustified) {
        OutputText(painting, text, x, y);
        return;
    }
    const std::int32_t breaks = breakCount(text, TextCodePage());
    if (breaks > 0 && !end) Canvas->setTextJustification(saturate32(room), breaks);
    OutputText(painting, text, x, y);
    Canvas->setTextJustification(0, 0);
}

void TfrMemoView::OutputText(const LinePainting& painting, std::string_view text, std::int64_t x,
                             std::int64_t y) {
    std::uint32_t options = TextOutOption::Clipped;
    if (Flags & kFlagRTLReading) options |= TextOutOption::RtlReading;
    Canvas->extTextOut(saturate32(x), saturate32(y), options, painting.clip, text);
}

void TfrMemoView::PaintRuledLines() {
    if (!(Flags & kFlagUnderlines)) return;
    fr::Canvas& canvas = *Canvas;
    SelectScaledFont(canvas);
    canvas.setPen(Pen{PenStyle::Solid, std::max(0, roundHalfEven(FrameWidth)), FrameColor});
    const std::int64_t step = DeviceLineStep(DeviceScaleY);
    const std::int64_t offset =
        -std::int64_t{canvas.state().font.height} + roundHalfEven(2 * DeviceScaleY);
    if (step <= 0 || Height < step) return;
    const std::int64_t count = Height / step;
    // Rule k (from 0) lies at base + k × step; only those the canvas can show are drawn.
    const std::int64_t base = std::int64_t{Top} + GapY + offset;
    const fr::Rect visible = canvas.clipBox();
    std::int64_t first = 0;
    if (visible.top > base) first = (visible.top - base + step - 1) / step;
    std::int64_t last = count - 1;
    if (visible.bottom <= base) return;
    last = std::min(last, (visible.bottom - 1 - base) / step);
    last = std::min(last, first + kMaxRuledLines - 1);
    const std::int32_t right = saturate32(std::int64_t{Left} + Width - 1);
    for (std::int64_t k = first; k <= last; ++k) {
        const std::int32_t y = saturate32(base + k * step);
        canvas.moveTo(Left, y);
        canvas.lineTo(right, y);
    }
}

}  // namespace fr
