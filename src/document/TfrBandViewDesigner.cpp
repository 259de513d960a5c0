// What a band object offers a report designer: its drawing on the designer's page with its
// caption and columns, the region it covers with its caption tab, the popup items of its
// band type, and the names of the bands it may name as child band or master.
#include <QMenu>
#include <algorithm>

#include "document/CurrentState.h"
#include "document/DesignerMenuItems.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrReportDesigner.h"
#include "platform/Rounding.h"
#include "platform/gdi/Canvas.h"

namespace fr {
namespace {

constexpr Color kColorBtnShadow = kSystemColor | 16;
constexpr Color kColorBtnHighlight = kSystemColor | 20;
// Height of a caption tab (its width for cross bands).
constexpr std::int64_t kTabDepth = 18;

std::int32_t at(std::int64_t value) {
    return saturate32(value);
}

Rect rectAt(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    return Rect{at(left), at(top), at(right), at(bottom)};
}

void line(Canvas& canvas, Color color, std::int64_t x1, std::int64_t y1, std::int64_t x2,
          std::int64_t y2) {
    canvas.setPen(Pen{PenStyle::Solid, 1, color});
    canvas.moveTo(at(x1), at(y1));
    canvas.lineTo(at(x2), at(y2));
}

// As the platform's canvas selected a brush: a clear brush makes text and pattern gaps
// transparent, any other puts its colour behind them.
void selectBrush(Canvas& canvas, const Brush& brush) {
    canvas.setBrush(brush);
    const bool clear = brush.style == BrushStyle::Clear;
    canvas.setBackgroundMode(clear ? BackgroundMode::Transparent : BackgroundMode::Opaque);
    if (!clear) canvas.setBackgroundColor(brush.color);
}

fr::Font captionFont() {
    return fr::Font{"Arial", 8, {}, kBlack, ReportCharset};
}

// Text that reads upward, its start at (x, y); the rotated font is selected for it alone.
void rotatedText(Canvas& canvas, std::int64_t x, std::int64_t y, const std::string& text) {
    const LogFont font = canvas.state().font;
    canvas.setFont(TfrMemoView::CreateRotatedFont(font));
    canvas.textOut(at(x), at(y), text);
    canvas.setFont(font);
}

// The band's own items after the base items, by caption id and option bit; the first three
// act on the selected objects, the others on the band itself.
constexpr struct {
    std::int32_t captionId;
    int bit;
    ToggleTarget target;
} kBandItems[] = {
    {55194, 1, ToggleTarget::SelectedObjects}, {55195, 2, ToggleTarget::SelectedObjects},
    {55196, 3, ToggleTarget::SelectedObjects}, {55231, 4, ToggleTarget::Owner},
    {55232, 5, ToggleTarget::Owner},           {55233, 6, ToggleTarget::Owner},
    {55440, 7, ToggleTarget::Owner},
};

// The names of the other band objects of the designer's page whose band type is in types,
// each followed by ";".
std::string bandNames(const TfrBandView& self, BandTypeSet types) {
    const TfrPage* page = DocumentMode ? nullptr : DesignerPage();
    if (!page) return {};
    std::string names;
    for (const auto& object : page->ObjectList) {
        const auto* band = dynamic_cast<const TfrBandView*>(object.get());
        if (!band || band->Name == self.Name || !(types & (1u << band->BandSlot()))) continue;
        names += band->Name;
        names += ';';
    }
    return names;
}

}  // namespace

bool TfrBandView::IsCrossBand() const {
    const std::uint8_t type = BandType();
    return type >= kBandCrossHeader && type <= kBandCrossFooter;
}

std::int32_t TfrBandView::BandCaptionWidth() const {
    std::int64_t width = 0;
    if (MeasureBitmap) {
        fr::Canvas& canvas = MeasureBitmap->canvas();
        canvas.setFont(captionFont());
        canvas.setTextCharacterExtra(0);
        canvas.setTextJustification(0, 0);
        width = std::int64_t{canvas.textWidth(BandTypeName())} + 8;
    }
    return at(std::max<std::int64_t>(width, 100));
}

std::string TfrBandView::ChildBandNames() const {
    return bandNames(*this, BandTypes({kBandChild}));
}

std::string TfrBandView::MasterBandNames() const {
    return bandNames(*this, BandTypes({kBandMasterData, kBandDetailData, kBandSubDetailData}));
}

void TfrBandView::Paint(fr::Canvas& canvas) {
    const TfrPage* page = DocumentMode ? nullptr : DesignerPage();
    if (!page) return;
    FrameWidth = 1.0f;
    const bool cross = IsCrossBand();
    if (cross) {
        Top = 0;
        Height = page->Metrics[TfrPageMetrics::PaperHeightUnits];
    } else {
        Left = 0;
        Width = page->Metrics[TfrPageMetrics::PaperWidthUnits];
    }
    PrepareDraw(canvas);
    // A designer's page is drawn at unit scale, where the geometry stays as it is.
    DeviceGeometryGuard device(*this);
    const std::int64_t left = Left, top = Top;
    const std::int64_t right = left + Width, bottom = top + Height;
    if (BandPatternBitmap) {
        canvas.fillRect(FrameRect.toCanvasRect(),
                        Brush{BrushStyle::Pattern, kWhite, *BandPatternBitmap});
    }
    canvas.setFont(captionFont());
    canvas.setPen(Pen{PenStyle::Solid, 1, kColorBtnFace});
    selectBrush(canvas, Brush{BrushStyle::Clear, kColorBtnFace});
    canvas.rectangle(rectAt(left, top, right + 1, bottom + 1));

    if (Columns > 1) {
        canvas.setPen(Pen{PenStyle::Dot, 1, kBlack});
        const std::int64_t step = std::int64_t{ColumnWidth} + ColumnGap;
        for (std::int64_t k = 0; k < Columns; ++k) {
            const std::int64_t c = page->ContentLeft() + k * step;
            // A damaged count draws no more than the columns that can be seen.
            if ((step > 0 && c > right) || (step < 0 && c + ColumnWidth < left)) break;
            canvas.rectangle(rectAt(c, top, c + ColumnWidth, bottom));
            if (step == 0) break;
        }
    }

    canvas.setPen(Pen{PenStyle::Solid, 1, kColorBtnFace});
    selectBrush(canvas, Brush{BrushStyle::Solid, kColorBtnFace});
    const std::int64_t w = BandCaptionWidth();
    const std::string name = BandTypeName();
    if (!BandCaptionTabs) {
        selectBrush(canvas, Brush{BrushStyle::Clear, kColorBtnFace});
        if (cross) {
            rotatedText(canvas, left + 2, top + 94, name);
        } else {
            canvas.textOut(at(left + 4), at(top + 2), name);
        }
    } else if (cross) {
        canvas.fillRect(rectAt(left - kTabDepth, top, left, top + w));
        line(canvas, kColorBtnShadow, left - kTabDepth, top + w - 2, left, top + w - 2);
        line(canvas, kBlack, left - kTabDepth, top + w - 1, left, top + w - 1);
        line(canvas, kColorBtnHighlight, left - kTabDepth, top + w - 1, left - kTabDepth, top);
        rotatedText(canvas, left - 15, top + canvas.textWidth(name) + 4, name);
    } else {
        canvas.fillRect(rectAt(left, top - kTabDepth, left + w, top));
        line(canvas, kColorBtnShadow, left + w - 2, top - kTabDepth, left + w - 2, top);
        line(canvas, kBlack, left + w - 1, top - kTabDepth, left + w - 1, top);
        canvas.textOut(at(left + 4), at(top - 17), name);
    }
}

Region TfrBandView::FrameRegion(bool grow) const {
    if (!BandCaptionTabs) return TfrView::FrameRegion(grow);
    const std::int64_t left = Left, top = Top;
    const std::int64_t right = left + Width, bottom = top + Height;
    const Region band(grow ? rectAt(left - 10, top - 10, right + 10, bottom + 10)
                           : rectAt(left, top, right + 1, bottom + 1));
    const std::int64_t w = BandCaptionWidth();
    const Region tab(IsCrossBand() ? rectAt(left - kTabDepth, top, left, top + w)
                                   : rectAt(left, top - kTabDepth, left + w, top));
    return band.combined(tab, RegionMode::Or);
}

void TfrBandView::AddPopupItems(QMenu& menu) {
    const BandTypeSet type = 1u << BandSlot();
    // The base items are the Stretched toggle; a page footer keeps their separator only.
    if (kBandOptionTypes[0] & type) {
        TfrView::AddPopupItems(menu);
    } else if (BandSlot() == kBandPageFooter) {
        AddSeparatorItem(menu);
    }
    for (const auto& item : kBandItems) {
        if (kBandOptionTypes[item.bit] & type) {
            AddToggleItem(menu, item.captionId, *this, item.bit, item.target);
        }
    }
}

}  // namespace fr
