#pragma once
// The platform's printer, as the report library's printer object and print job use it: the
// system's printers and which is current, the current printer's device settings, papers,
// bins and metrics, its settings dialog, and the print job on it (a QPainter on a QPrinter).
// Names and texts are bytes of the ANSI code page, as everywhere in the model.

#include <QMargins>
#include <QPainter>
#include <QSize>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/StringList.h"
#include "platform/printing/PrintSystem.h"

class QPrinter;
class QWidget;

namespace fr {

class PlatformPrinter {
public:
    explicit PlatformPrinter(std::unique_ptr<PrintSystem> system);
    ~PlatformPrinter();
    PlatformPrinter(const PlatformPrinter&) = delete;
    PlatformPrinter& operator=(const PlatformPrinter&) = delete;

    // The system's printers in its order, asked for once.
    const StringList& printers();
    // The current printer: the system's default, else the first; -1 when there is none.
    int printerIndex();
    // Makes a printer current, with its own default settings. Raises ListIndexError for
    // an index outside the list.
    void setPrinterIndex(int index);

    // The current printer's names (device and driver; the port stays empty, CUPS has none
    // to show) and its device settings; no settings when there is no printer or it cannot
    // be reached.
    struct Identity {
        std::string device;
        std::string driver;
        std::string port;
    };
    std::optional<DeviceSettings> getPrinter(Identity& identity);
    // Makes the printer named by identity.device current (the current one when no printer
    // has that name) and hands it settings; it keeps what its device accepts.
    void setPrinter(const Identity& identity, const DeviceSettings& settings);

    // Of the current printer under its settings; empty or zero when there is none.
    DeviceMetrics metrics();
    const std::vector<int>& paperCodes();
    const StringList& paperNames();
    // Entry i: the size of paper i (paperCodes) as fed, width x length in tenths of a
    // millimetre.
    const std::vector<QSize>& paperSizes();
    const std::vector<int>& binCodes();
    const StringList& binNames();

    // The current printer's settings dialog on settings (Qt's page setup on that printer);
    // true, with settings changed, when confirmed. Settings of the printer stay as they were.
    bool editSettings(DeviceSettings& settings, QWidget* parent);
    // The current printer's page-setup dialog on settings and a page's margins (left, top,
    // right, bottom in hundredths of a millimetre); true, with both changed, when confirmed.
    // Settings of the printer stay as they were.
    bool editPageSetup(DeviceSettings& settings, QMargins& marginsHundredthsMm, QWidget* parent);

    // The print job. Its title (ANSI), copies and collation apply to the next beginDoc.
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }
    void setCopies(int copies);
    int copies();
    // Whether the spooler collates the copies of a job.
    void setCollate(bool collate);
    bool collate();
    bool printing() const { return job_ != nullptr; }
    // Starts a job on the current printer with its settings. The canvas then draws in
    // device pixels with (0, 0) at the printable area's corner. Raises PrinterError when
    // there is no printer, a job is open already, or the device refuses the job.
    void beginDoc();
    QPainter& canvas();
    void newPage();
    // Hands the job to the spooler.
    void endDoc();
    // Drops the job: nothing reaches the spooler.
    void abort();

    PrintSystem& system() { return *system_; }

private:
    struct Device;
    Device* current();
    void loadList();

    std::unique_ptr<PrintSystem> system_;
    bool listLoaded_ = false;
    StringList names_;
    std::vector<std::unique_ptr<Device>> devices_;
    int index_ = -1;
    std::string title_;

    struct Job;
    std::unique_ptr<Job> job_;
};

// The process's platform printer, made on first use on the system's CUPS printers. Call it
// only while the QApplication exists.
PlatformPrinter& Printer();
// Replaces the process's platform printer (tests use printers of their own); nullptr frees
// it, which must happen before the QApplication ends.
void installPrinter(std::unique_ptr<PlatformPrinter> printer);

}  // namespace fr
