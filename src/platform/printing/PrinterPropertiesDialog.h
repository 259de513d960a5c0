#pragma once
// A printer's properties: the settings its driver would offer, on one device settings
// object: paper and orientation, the paper source (its bins) and every option it lists
// (duplex, colour mode, quality, ...). Each control carries an object name tests find it by:
// "pageSizeCombo", "portrait", "landscape", "paperSource", and the option's own name.

#include <QDialog>
#include <string>
#include <vector>

#include "platform/printing/DeviceSettings.h"
#include "platform/printing/PrintSystem.h"

class QButtonGroup;
class QComboBox;

namespace fr {

class PrinterPropertiesDialog : public QDialog {
    Q_OBJECT

public:
    // printer is the printer's name (UTF-8); the lists are what it offers.
    PrinterPropertiesDialog(const std::string& printer, std::vector<PrinterPaper> papers,
                            std::vector<PrinterBin> bins, std::vector<PrinterOption> options,
                            const DeviceSettings& settings, QWidget* parent = nullptr);

    // The settings with the choices made; an option left at the printer's default is not
    // among their options.
    DeviceSettings settings() const;

private:
    std::vector<PrinterPaper> papers_;
    std::vector<PrinterBin> bins_;
    std::vector<PrinterOption> options_;
    DeviceSettings settings_;
    QComboBox* paper_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
    QComboBox* source_ = nullptr;
    std::vector<QComboBox*> optionBoxes_;
};

}  // namespace fr
