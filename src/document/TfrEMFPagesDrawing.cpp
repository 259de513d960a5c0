// Drawing prepared pages: the page stream turned into a cached page and back, the cached
// page drawn into a rectangle of any canvas, the object under a point, and the page's
// objects handed to an export. Pages come from files: their sizes may be anything, so
// products are taken in doubles and rounded with saturation, and reading a page stream
// stops at the first entry it cannot read.

#include <QPainter>
#include <exception>

#include "document/CurrentState.h"
#include "document/PageStreamEntry.h"
#include "document/PageStreamError.h"
#include "document/TfrEMFPages.h"
#include "document/TfrGlobals.h"
#include "document/TfrMemoView.h"
#include "document/TfrPage.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/DecodeBudget.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/gdi/MemoryBitmap.h"
#include "platform/gdi/PainterCanvas.h"
#include "platform/printing/PlatformPrinter.h"

namespace fr {
namespace {

// Pixels an object may reach beyond its rectangle (frames, text) and still be drawn.
constexpr std::int32_t kVisibleSlack = 10;

// A page is scaled by its paper in report units; none to scale by, nothing to draw or hit.
bool hasPaper(const TfrPreparedPage& record) {
    using M = TfrPageMetrics;
    return record.Metrics[M::PaperWidthUnits] > 0 && record.Metrics[M::PaperHeightUnits] > 0;
}

// The canvas is the print job's, while the job runs.
bool isPrintingOn(const Canvas& canvas) {
    if (!canvas.isPrinter() || !ReportPrinter) return false;
    PlatformPrinter* printer = ReportPrinter->SystemPrinter();
    if (!printer || !printer->printing()) return false;
    const auto* painting = dynamic_cast<const PainterCanvas*>(&canvas);
    return painting && &painting->painter() == &printer->canvas();
}

std::int32_t scaled(std::int64_t units, double scale, std::int64_t offset) {
    return saturate32(roundHalfEven64(static_cast<double>(units) * scale) + offset);
}

std::int32_t mapped(std::int64_t units, double scale, double offset) {
    return roundHalfEven(static_cast<double>(units) * scale + offset);
}

// Reads a page stream from its start, entry by entry, and gives each object to take as soon
// as it is read. A page read from compressed file data has no bytes at all: an empty page.
// Damage raises PageStreamError naming the page (an unregistered add-in class
// ClassNotFoundError) once the objects read before it were taken.
template <typename Take>
void readPageObjects(int index, Stream& stream, Take take) {
    stream.setPosition(0);
    if (stream.size() == 0) return;
    const auto reading = [index](auto read) {
        try {
            return read();
        } catch (const StreamReadError& error) {
            throw PageStreamError(index, error.message());
        } catch (const FormatError& error) {
            throw PageStreamError(index, error.message());
        }
    };
    reading([&stream] { ReadPageStreamVersion(stream); });
    while (stream.remaining() > 0)
        take(reading([&stream] { return ReadObjectEntry(stream); }));
}

}  // namespace

DecodeLimits TfrEMFPages::heldExcept(int index) {
    // Pages whose objects went (out of view, replaced) no longer count.
    std::erase_if(unpacked_, [this](const Unpacked& held) {
        return held.index >= PageCount() ||
               PageList[static_cast<std::size_t>(held.index)]->CachedPage.get() != held.page;
    });
    DecodeLimits used;
    for (const Unpacked& held : unpacked_) {
        if (held.index == index) continue;
        used.lines += held.used.lines;
        used.pictureBytes += held.used.pictureBytes;
    }
    return used;
}

void TfrEMFPages::UnpackPage(int index) {
    TfrPreparedPage& record = PreparedPageAt(index);
    record.CachedPage.reset();
    record.CachedPage = std::make_unique<TfrPage>(
        record.PaperCode, record.PaperWidth, record.PaperHeight, record.Bin, record.Orientation);
    TfrPage& page = *record.CachedPage;
    page.LeftMargin = record.LeftMargin;
    page.TopMargin = record.TopMargin;
    page.RightMargin = record.RightMargin;
    page.BottomMargin = record.BottomMargin;
    page.UseMargins = record.UseMargins ? 0xFFFF : 0;
    CurrentPage = &page;
    // The classes missing from this page, not those of every page read before.
    ErrorRecorded = 0;
    ErrorText.clear();

    DecodeBudget held(StoreDecodeLimits, "with the pages held at once, it", heldExcept(index));
    DecodeBudget budget(PageDecodeLimits, "it", {}, &held);
    BudgetedViewStream stream(record.PageStream.view(), budget);
    // What the objects read took counts while they are held, also those of a damaged page.
    const auto keepUsage = [&] {
        std::erase_if(unpacked_, [index](const Unpacked& other) { return other.index == index; });
        unpacked_.push_back({index, &page, budget.used()});
    };
    try {
        readPageObjects(index, stream, [&page](std::unique_ptr<TfrView> object) {
            page.ObjectList.push_back(std::move(object));
            // In the list before its drawing: an object's neighbour search never finds the
            // object itself, and an object read whole stays when its drawing fails.
            auto* memo = dynamic_cast<TfrMemoView*>(page.ObjectList.back().get());
            if (memo && (memo->Flags & kFlagAutoWidth) && MeasureBitmap) {
                memo->Paint(MeasureBitmap->canvas());
            }
        });
    } catch (...) {
        keepUsage();
        throw;
    }
    keepUsage();
}

void TfrEMFPages::ExportPage(int index) {
    // Each object goes once it is handed over; the page's own budget still holds.
    DecodeBudget budget(PageDecodeLimits, "it", {});
    BudgetedViewStream stream(PreparedPageAt(index).PageStream.view(), budget);
    readPageObjects(index, stream, [](std::unique_ptr<TfrView> object) { object->ExportObject(); });
}

void TfrEMFPages::DrawPage(int index, Canvas& canvas, const Rect& rect) {
    const bool printing = isPrintingOn(canvas);
    DocumentMode = 1;
    TfrPreparedPage& record = PreparedPageAt(index);
    if (!record.Visible) {
        record.CachedPage.reset();
        return;
    }
    if (!hasPaper(record)) return;
    // A damaged page shows the objects read before the damage; its error follows them.
    std::exception_ptr damage;
    if (!record.CachedPage) {
        try {
            UnpackPage(index);
        } catch (...) {
            if (!record.CachedPage) throw;
            damage = std::current_exception();
        }
    }
    TfrPage& page = *record.CachedPage;
    CurrentPage = &page;

    using M = TfrPageMetrics;
    const double kx = rect.width() / static_cast<double>(record.Metrics[M::PaperWidthUnits]);
    const double ky = rect.height() / static_cast<double>(record.Metrics[M::PaperHeightUnits]);
    const bool everyObject = printing || canvas.isMetafile();
    for (const auto& owned : page.ObjectList) {
        TfrView& object = *owned;
        if (!everyObject) {
            const std::int64_t left = object.Left;
            const std::int64_t top = object.Top;
            const Rect test{
                scaled(left, kx, std::int64_t{rect.left} - kVisibleSlack),
                scaled(top, ky, std::int64_t{rect.top} - kVisibleSlack),
                scaled(left + object.Width, kx, std::int64_t{rect.left} + kVisibleSlack),
                scaled(top + object.Height, ky, std::int64_t{rect.top} + kVisibleSlack),
            };
            if (!canvas.rectVisible(test)) continue;
        }
        object.DeviceScaleX = kx;
        object.DeviceScaleY = ky;
        object.DeviceOffsetX = rect.left;
        object.DeviceOffsetY = rect.top;
        object.ToPrinter = printing ? 1 : 0;
        object.Paint(canvas);
    }
    if (damage) std::rethrow_exception(damage);
}

bool TfrEMFPages::HitTest(int index, Point point, bool click, Qt::CursorShape& cursor) {
    TfrPreparedPage& record = PreparedPageAt(index);
    if (!hasPaper(record)) return false;
    if (!record.CachedPage) UnpackPage(index);

    using M = TfrPageMetrics;
    double kx = 1;
    double ky = 1;
    double ox = 0;
    double oy = 0;
    if (!record.UseMargins) {
        const TfrPageMetrics& m = record.Metrics;
        const std::int64_t across =
            std::int64_t{m[M::PrintableWidthUnits]} - record.LeftMargin - record.RightMargin;
        const std::int64_t down =
            std::int64_t{m[M::PrintableHeightUnits]} - record.TopMargin - record.BottomMargin;
        kx = static_cast<double>(across) / m[M::PaperWidthUnits];
        ky = static_cast<double>(down) / m[M::PaperHeightUnits];
        ox = static_cast<double>(std::int64_t{m[M::OffsetXUnits]} + record.LeftMargin);
        oy = static_cast<double>(std::int64_t{m[M::OffsetYUnits]} + record.TopMargin);
    }
    const auto& objects = record.CachedPage->ObjectList;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TfrView& object = **it;
        const std::int64_t left = object.Left;
        const std::int64_t top = object.Top;
        const Rect bounds{mapped(left, kx, ox), mapped(top, ky, oy),
                          mapped(left + object.Width, kx, ox), mapped(top + object.Height, ky, oy)};
        if (!bounds.contains(point)) continue;
        if (!OwnerReport) return false;
        if (click) {
            if (!OwnerReport->OnObjectClick) return false;
            OwnerReport->OnObjectClick(&object);
        } else {
            if (!OwnerReport->OnMouseOverObject) return false;
            OwnerReport->OnMouseOverObject(&object, cursor);
        }
        return true;
    }
    return false;
}

void TfrEMFPages::PackPage(int index) {
    TfrPreparedPage& record = PreparedPageAt(index);
    // Without live objects the page stream already holds the page: rewriting it from
    // nothing would lose them.
    if (!record.CachedPage) return;
    // Written aside and swapped in whole, so a failed write leaves the page as it was.
    MemoryStream packed;
    WritePageStreamVersion(packed);
    for (const auto& object : record.CachedPage->ObjectList) {
        object->WorkingText = object->Memo;
        WriteObjectEntry(packed, *object);
    }
    record.PageStream.setBytes(packed.takeBytes());
}

}  // namespace fr
