#pragma once
// The report library's printer object: the printers reports can name (the system's, then
// "Virtual printer"), which is current, its papers and bins, and the paper pages ask for.
// It turns a paper into device settings on the platform printer, reads back what the device
// made of them, and describes the result as page metrics. The virtual printer needs no
// device: its papers come from PaperTable and its printable area is the paper less 5 mm on
// every side. Paper sizes are tenths of a millimetre as oriented; metrics pixels and units.

#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CurrentState.h"
#include "document/TfrPageMetrics.h"
#include "platform/StringList.h"
#include "platform/printing/DeviceSettings.h"

namespace fr {

class PlatformPrinter;

class TfrPrinter {
public:
    TfrPrinter();
    ~TfrPrinter();
    TfrPrinter(const TfrPrinter&) = delete;
    TfrPrinter& operator=(const TfrPrinter&) = delete;

    // Paper names from the string table, and the virtual printer's name.
    void LoadPaperNames();
    // Takes the platform printer (not owned; it must outlive this object), builds Printers
    // and makes the platform's current printer current (the virtual one when there is none).
    void AssignPrinterList(PlatformPrinter& printer);
    // Makes entry index of Printers current; the current index does nothing. Raises
    // ListIndexError for an index outside Printers.
    void SelectPrinterByIndex(int index);
    // Reads the current system printer's settings, papers and bins; a printer that cannot
    // be read makes the virtual printer current.
    void ReadDeviceSettings();
    // Makes the stored paper current on the current printer and reads back the result.
    void ApplySettings();
    // After the platform printer was given new settings from outside (page setup).
    void RefreshDeviceInfo();
    // Asks for a paper; nothing while the platform printer prints, nor when force is false
    // and the paper equals the current one. The caller then reads PaperSize, PaperWidth,
    // PaperHeight, Orientation and Bin: the device (or the table) decides them. A system
    // printer is asked for the paper of that code only when it has one of the size given
    // (within a millimetre, as oriented) or no size is given; else for a custom sheet of
    // the size given, so a code from another printer's driver never picks another paper.
    void SetPaper(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
                  std::uint8_t orientation, bool force);
    // Custom sizes compare within a tenth of a millimetre and ignore the bin; other papers
    // compare by code and orientation, and by bin unless bin is the default bin. On a system
    // printer a paper code counts as the printer's paper only where the printer has it at
    // the size asked for (SetPaper).
    bool IsEqualPaper(std::int32_t size, std::int32_t width, std::int32_t height, std::int32_t bin,
                      std::uint8_t orientation) const;
    // The virtual printer writes the unit members only; a system printer all twelve.
    void FillPageMetrics(TfrPageMetrics& metrics);
    // The current system printer's settings dialog; confirmed, the platform printer takes
    // the new settings (this object reads them at the next RefreshDeviceInfo or print).
    void EditPrinterProperties();

    const std::string& DeviceName() const { return deviceName_; }
    const std::string& DriverName() const { return driverName_; }
    const std::string& PortName() const { return portName_; }
    // The current system printer's settings as last read; none when it has none.
    const std::optional<DeviceSettings>& DeviceMode() const { return deviceMode_; }
    PlatformPrinter* SystemPrinter() const { return systemPrinter_; }
    const StringList& PaperNames() const { return paperNames_; }
    const StringList& BinNames() const { return binNames_; }
    const StringList& Printers() const { return printers_; }
    std::int32_t PrinterIndex() const { return printerIndex_; }
    std::int32_t VirtualPrinterIndex() const { return virtualPrinterIndex_; }
    std::uint8_t Orientation() const { return orientation_; }
    std::int32_t PaperSize() const { return paperSize_; }
    std::int32_t PaperWidth() const { return paperWidth_; }
    std::int32_t PaperHeight() const { return paperHeight_; }
    std::int32_t Bin() const { return bin_; }
    const std::vector<std::int32_t>& PaperCodes() const { return paperCodes_; }
    std::int32_t PaperCount() const { return static_cast<std::int32_t>(paperCodes_.size()); }
    // Entry 0 is the default bin (0xFFFF), the device's bins follow.
    const std::vector<std::int32_t>& BinCodes() const { return binCodes_; }
    std::int32_t BinCount() const { return static_cast<std::int32_t>(binCodes_.size()); }

private:
    bool virtualIsCurrent() const { return printerIndex_ == virtualPrinterIndex_; }
    // The code a paper is asked for by on the current system printer (SetPaper).
    std::int32_t takenPaperCode(std::int32_t size, std::int32_t width, std::int32_t height,
                                std::uint8_t orientation) const;
    void applyToSystemPrinter();

    std::string deviceName_;
    std::string driverName_;
    std::string portName_;
    std::optional<DeviceSettings> deviceMode_;
    PlatformPrinter* systemPrinter_ = nullptr;
    StringList paperNames_;
    StringList binNames_;
    StringList printers_;
    std::int32_t printerIndex_ = 0;
    std::int32_t virtualPrinterIndex_ = 0;
    std::uint8_t orientation_ = 0;
    std::int32_t paperSize_ = 9;
    std::int32_t paperWidth_ = 0;
    std::int32_t paperHeight_ = 0;
    std::int32_t bin_ = 0;
    std::vector<std::int32_t> paperCodes_;
    std::vector<QSize> paperSizes_;  // of paperCodes_, as fed, in tenths of a millimetre
    std::vector<std::int32_t> binCodes_;
};

// The one printer object; made by StartReportPrinter.
inline std::unique_ptr<TfrPrinter> ReportPrinter;
// The paper code of the printer found at start; new template pages take it.
inline std::int32_t DefaultPaperSize = 9;
// PrinterReady (CurrentState.h) is 1 once StartReportPrinter has run.

// Makes ReportPrinter on the platform printer and its printers. Call once the QApplication
// exists, before the library's other start-up objects. A failure while reading the printers
// is dropped: the printer object then holds what it got that far.
void StartReportPrinter();
// Frees ReportPrinter, then the platform printer (before the QApplication ends).
void EndReportPrinter();

}  // namespace fr
