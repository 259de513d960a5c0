/*
 * Keeps one stored paper (code, size, orientation, bin) in step with the current printer. SetPaper
 * stores a request and ApplySettings carries it out: from PaperTable for the virtual printer, or
 * by writing device settings and reading them back for a system printer, so the stored values end
 * as what the device accepted. When a system printer cannot be read, control passes to the virtual
 * printer, the last entry of the list, whose path needs no device. AssignPrinterList must run
 * before a system printer can be used; StartReportPrinter does this for the shared object.
 */
#include "document/TfrPrinter.h"

#include <QApplication>
#include <algorithm>
#include <exception>

#include "document/PaperTable.h"
#include "document/ReportUnits.h"
#include "document/TfrLocale.h"
#include "platform/Exception.h"
#include "platform/printing/PlatformPrinter.h"

namespace fr {

namespace {

// String-table ids: "Virtual printer", the table's paper names, the default bin's name.
constexpr int kVirtualPrinterTextId = 55007;
// Row n of PaperTable takes id 55008 + n (row 2 takes 55010), so the table's order must match the
// string table's.
constexpr int kFirstPaperNameId = 55008;
constexpr int kDefaultBinNameId = 55435;

// The virtual printer's unprintable border: 5 mm.
constexpr int kVirtualBorderTenthsMm = 50;

// How far a page's size may be from a printer's paper for the page to print on it.
constexpr std::int64_t kPaperSizeToleranceTenthsMm = 10;

// The mask makes 0xFFFF and -1 both count as the default bin, since only the low 16 bits are
// compared.
bool isDefaultBin(std::int32_t bin) {
    return (bin & 0xFFFF) == 0xFFFF;
}

// In 64 bits: sizes from a damaged file may be anywhere in the 32-bit range.
bool within(std::int64_t a, std::int64_t b, std::int64_t tolerance) {
    // Testing both differences gives the distance without its sign: 2100 and 2095 differ by 5 and
    // -5, both within 10.
    return a - b <= tolerance && b - a <= tolerance;
}

}  // namespace

TfrPrinter::TfrPrinter() {
    LoadPaperNames();
}

TfrPrinter::~TfrPrinter() = default;

void TfrPrinter::LoadPaperNames() {
    for (std::size_t row = 0; row < PaperTable.size(); ++row) {
        PaperTable[row].name = ResourceString(kFirstPaperNameId + static_cast<int>(row));
    }
    // The list is still empty when the constructor calls this. Later the virtual printer is the
    // last entry, so only that name is replaced.
    if (!printers_.empty()) {
        printers_[printers_.count() - 1] = ResourceString(kVirtualPrinterTextId);
    }
}

void TfrPrinter::AssignPrinterList(PlatformPrinter& printer) {
    printers_.clear();
    printerIndex_ = 0;
    systemPrinter_ = &printer;
    if (printer.printers().count() > 0) {
        printers_.assign(printer.printers());
        printerIndex_ = printer.printerIndex();
    }
    printers_.add(ResourceString(kVirtualPrinterTextId));
    virtualPrinterIndex_ = printers_.count() - 1;
    // With three system printers the virtual one has index 3. With none it has index 0, which is
    // already current, and the table supplies its papers. A system printer is only read here, so
    // its own paper becomes the stored one.
    if (virtualPrinterIndex_ == 0) {
        ApplySettings();
    } else {
        ReadDeviceSettings();
    }
}

void TfrPrinter::SelectPrinterByIndex(int index) {
    if (index == printerIndex_) return;
    if (index < 0 || index >= printers_.count()) throw ListIndexError(index);
    if (index == virtualPrinterIndex_) {
        // The index must change before ApplySettings, which chooses between table and device by
        // it.
        printerIndex_ = index;
        ApplySettings();
        return;
    }
    // The platform refuses a change while it prints; then nothing here changes either.
    if (systemPrinter_ && systemPrinter_->printers().count() > 0) {
        systemPrinter_->setPrinterIndex(index);
        printerIndex_ = index;
        ReadDeviceSettings();
    } else {
        printerIndex_ = index;
    }
}

void TfrPrinter::ReadDeviceSettings() {
    std::optional<DeviceSettings> settings;
    if (systemPrinter_) {
        PlatformPrinter::Identity identity;
        settings = systemPrinter_->getPrinter(identity);
        // One failed reading is not final; the printer is asked once more before the virtual one
        // takes over.
        if (!settings) settings = systemPrinter_->getPrinter(identity);
        deviceName_ = identity.device;
        driverName_ = identity.driver;
        portName_ = identity.port;
    }
    deviceMode_ = settings;
    if (!settings) {
        // The stored paper has not been touched yet, so the virtual printer carries on with it.
        SelectPrinterByIndex(virtualPrinterIndex_);
        return;
    }
    try {
        paperSize_ = settings->paperCode;
        const DeviceMetrics device = systemPrinter_->metrics();
        // The size comes from whole pixels: 4960 pixels at 600 dpi are about 2100 tenths of a
        // millimetre.
        paperWidth_ = tenthsMmFromPixels(device.physicalWidthPixels, device.dpiX);
        paperHeight_ = tenthsMmFromPixels(device.physicalHeightPixels, device.dpiY);

        paperCodes_ = systemPrinter_->paperCodes();
        paperNames_.assign(systemPrinter_->paperNames());
        paperSizes_ = systemPrinter_->paperSizes();

        bin_ = settings->defaultSource;
        // The default bin goes first in both lists, so codes and names stay parallel and the
        // device's bin i stands at i + 1.
        binCodes_.assign(1, 0xFFFF);
        const std::vector<int>& deviceBins = systemPrinter_->binCodes();
        binCodes_.insert(binCodes_.end(), deviceBins.begin(), deviceBins.end());
        binNames_.clear();
        binNames_.add(ResourceString(kDefaultBinNameId));
        for (const std::string& name : systemPrinter_->binNames().lines()) {
            binNames_.add(name);
        }

        orientation_ = settings->orientation == PaperOrientation::portrait ? 0 : 1;
    } catch (const std::exception&) {
        // Where a system printer was current, this switch runs ApplySettings, which refills the
        // three paper lists from the table in place of half-read ones.
        SelectPrinterByIndex(virtualPrinterIndex_);
    }
}

// The system branch ends in ReadDeviceSettings, which may select the virtual printer and so enter
// here again. That second entry takes the table branch, so the chain ends.
void TfrPrinter::ApplySettings() {
    if (!virtualIsCurrent()) {
        applyToSystemPrinter();
        return;
    }
    paperNames_.clear();
    paperCodes_.clear();
    paperSizes_.clear();
    for (const TfrPaperEntry& row : PaperTable) {
        paperNames_.add(row.name);
        paperCodes_.push_back(row.code);
    }
    // A custom paper has no table row to look up; the width and height asked for stay as they are.
    if (paperSize_ == kCustomPaperCode) return;
    auto row = std::find_if(PaperTable.begin(), PaperTable.end(),
                            [&](const TfrPaperEntry& entry) { return entry.code == paperSize_; });
    if (row == PaperTable.end()) return;  // an unknown code keeps the stored size
    // Orientation 1 swaps the sides: a row of 2100 by 2970 gives a page 2970 wide and 2100 high.
    paperWidth_ = orientation_ == 1 ? row->height : row->width;
    paperHeight_ = orientation_ == 1 ? row->width : row->height;
}

void TfrPrinter::applyToSystemPrinter() {
    PlatformPrinter::Identity identity;
    std::optional<DeviceSettings> settings;
    // Starting from the settings the device has now lets every field not set below keep its value.
    if (systemPrinter_) settings = systemPrinter_->getPrinter(identity);
    if (settings) {
        bool landscape = orientation_ != 0;
        const std::int32_t code =
            takenPaperCode(paperSize_, paperWidth_, paperHeight_, orientation_);
        if (code == kCustomPaperCode) {
            // The device takes the sheet as fed, and turns it for landscape: a landscape
            // page of PaperWidth x PaperHeight is a sheet of PaperHeight x PaperWidth.
            if (landscape) {
                settings->setCustomSize(paperHeight_, paperWidth_);
            } else {
                settings->setCustomSize(paperWidth_, paperHeight_);
            }
        }
        settings->paperCode = code;
        settings->orientation =
            landscape ? PaperOrientation::landscape : PaperOrientation::portrait;
        // A copy count found in the device's settings is not carried along with the paper.
        settings->copies = 1;
        // For the default bin the source the device already had is left alone.
        if (!isDefaultBin(bin_)) settings->defaultSource = bin_;
        systemPrinter_->setPrinter(identity, *settings);
    }
    // The device may have settled on something else, so the stored paper is replaced by what it
    // now reports.
    ReadDeviceSettings();
}

void TfrPrinter::RefreshDeviceInfo() {
    ReadDeviceSettings();
}

std::int32_t TfrPrinter::takenPaperCode(std::int32_t size, std::int32_t width, std::int32_t height,
                                        std::uint8_t orientation) const {
    // Without a size there is nothing to check the code against, and on the virtual printer the
    // table alone decides.
    if (virtualIsCurrent() || size == kCustomPaperCode || width <= 0 || height <= 0) return size;
    // The sheet as fed: landscape turns it.
    const std::int32_t sheetWidth = orientation == 1 ? height : width;
    const std::int32_t sheetLength = orientation == 1 ? width : height;
    // Codes and sizes come from separate calls, so the shorter list sets the limit.
    for (std::size_t i = 0; i < paperCodes_.size() && i < paperSizes_.size(); ++i) {
        if (paperCodes_[i] != size) continue;
        const QSize& paper = paperSizes_[i];
        // A landscape page of 2970 x 2100 is a sheet of 2100 x 2970. A paper of 2105 x 2975 fits
        // it; one of 2159 x 2794 does not, and a custom sheet is asked for.
        const bool fits = within(paper.width(), sheetWidth, kPaperSizeToleranceTenthsMm) &&
                          within(paper.height(), sheetLength, kPaperSizeToleranceTenthsMm);
        return fits ? size : kCustomPaperCode;
    }
    return kCustomPaperCode;
}

bool TfrPrinter::IsEqualPaper(std::int32_t size, std::int32_t width, std::int32_t height,
                              std::int32_t bin, std::uint8_t orientation) const {
    // The request is first turned into the code the device would be asked for, because the stored
    // code is the result of such a request.
    size = takenPaperCode(size, width, height, orientation);
    if (size == kCustomPaperCode && paperSize_ == kCustomPaperCode) {
        // A stored size that was read back from pixels can be off by rounding: 1000 matches 999
        // but not 998.
        return within(paperWidth_, width, 1) && within(paperHeight_, height, 1) &&
               orientation == orientation_;
    }
    // The bin test is one-sided: asking for the default bin accepts whichever bin is current,
    // while asking for a certain bin needs exactly that one.
    return size == paperSize_ && orientation == orientation_ && (bin == bin_ || isDefaultBin(bin));
}

void TfrPrinter::SetPaper(std::int32_t size, std::int32_t width, std::int32_t height,
                          std::int32_t bin, std::uint8_t orientation, bool force) {
    if (systemPrinter_ && systemPrinter_->printing()) return;
    if (!force && IsEqualPaper(size, width, height, bin, orientation)) return;
    // ApplySettings takes no arguments, so the whole request must be stored first.
    paperSize_ = size;
    paperWidth_ = width;
    paperHeight_ = height;
    orientation_ = orientation;
    bin_ = bin;
    ApplySettings();
}

void TfrPrinter::FillPageMetrics(TfrPageMetrics& m) {
    using M = TfrPageMetrics;
    if (virtualIsCurrent() || !systemPrinter_) {
        m[M::PaperWidthUnits] = unitsFromTenthsMm(paperWidth_);
        m[M::PaperHeightUnits] = unitsFromTenthsMm(paperHeight_);
        m[M::OffsetXUnits] = unitsFromTenthsMm(kVirtualBorderTenthsMm);
        m[M::OffsetYUnits] = unitsFromTenthsMm(kVirtualBorderTenthsMm);
        // A paper narrower than both borders has no printable area, not a negative one.
        m[M::PrintableWidthUnits] = std::max(0, m[M::PaperWidthUnits] - 2 * m[M::OffsetXUnits]);
        m[M::PrintableHeightUnits] = std::max(0, m[M::PaperHeightUnits] - 2 * m[M::OffsetYUnits]);
        return;
    }
    const DeviceMetrics device = systemPrinter_->metrics();
    // Each axis has its own factor, as the two resolutions may differ. Every unit member is
    // rounded from its own pixel count, so offsets and printable width need not add up exactly to
    // the paper width.
    const double kx = unitsPerPixel(device.dpiX);
    const double ky = unitsPerPixel(device.dpiY);
    m[M::PaperWidthPixels] = device.physicalWidthPixels;
    m[M::PaperHeightPixels] = device.physicalHeightPixels;
    m[M::PaperWidthUnits] = roundHalfEven(device.physicalWidthPixels * kx);
    m[M::PaperHeightUnits] = roundHalfEven(device.physicalHeightPixels * ky);
    m[M::OffsetXPixels] = device.offsetXPixels;
    m[M::OffsetYPixels] = device.offsetYPixels;
    m[M::OffsetXUnits] = roundHalfEven(device.offsetXPixels * kx);
    m[M::OffsetYUnits] = roundHalfEven(device.offsetYPixels * ky);
    m[M::PrintableWidthPixels] = device.pageWidthPixels;
    m[M::PrintableHeightPixels] = device.pageHeightPixels;
    m[M::PrintableWidthUnits] = roundHalfEven(device.pageWidthPixels * kx);
    m[M::PrintableHeightUnits] = roundHalfEven(device.pageHeightPixels * ky);
}

void TfrPrinter::EditPrinterProperties() {
    if (!systemPrinter_) return;
    PlatformPrinter::Identity identity;
    std::optional<DeviceSettings> settings = systemPrinter_->getPrinter(identity);
    if (!settings) return;
    deviceName_ = identity.device;
    driverName_ = identity.driver;
    portName_ = identity.port;
    // The dialog works on a copy, and a cancelled one sends nothing to the platform printer.
    DeviceSettings edited = *settings;
    if (systemPrinter_->editSettings(edited, QApplication::activeWindow())) {
        systemPrinter_->setPrinter(identity, edited);
    }
}

void StartReportPrinter() {
    ReportPrinter = std::make_unique<TfrPrinter>();
    try {
        ReportPrinter->AssignPrinterList(Printer());
        // Taken only after the printers are read; if that raises, the default paper code keeps its
        // earlier value.
        DefaultPaperSize = ReportPrinter->PaperSize();
    } catch (const std::exception&) {
        // The printer object keeps what it read; reports still open on it.
    }
    PrinterReady = 1;
}

void EndReportPrinter() {
    // The printer object goes first because it holds a plain pointer to the platform printer,
    // which is let go last.
    ReportPrinter.reset();
    for (TfrPaperEntry& row : PaperTable) {
        row.name.clear();
    }
    PrinterReady = 0;
    installPrinter(nullptr);
}

}  // namespace fr
