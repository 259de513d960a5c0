#pragma once
// The settings a printer prints with, in place of the platform's device mode: paper, custom
// size, orientation, bin, copies, collation and the printer's own options. Codes are the platform's
// (Windows paper and bin codes); sizes are 16-bit as the device mode holds them, so setters clamp
// instead of letting a large value wrap.

#include <QPageLayout>
#include <QPageSize>
#include <cstdint>
#include <map>
#include <string>

namespace fr {

// Paper code 256: a custom size given by width and length.
constexpr int kCustomPaperCode = 256;
// Bin code 0xFFFF (low 16 bits): the printer's default bin.
constexpr int kDefaultBinCode = 0xFFFF;

// The device mode's orientation values.
enum class PaperOrientation : std::uint8_t { portrait = 1, landscape = 2 };

struct DeviceSettings {
    int paperCode = 9;
    PaperOrientation orientation = PaperOrientation::portrait;
    // The bin the paper comes from; -1 (0xFFFF as 16 bits) is the printer's default bin.
    int defaultSource = -1;
    int copies = 1;
    bool collate = false;
    // Values chosen for the printer's options (PrinterOption), by name; an option not here
    // keeps the printer's default. Every job on these settings carries them.
    std::map<std::string, std::string> options;

    // The custom size, used when paperCode is kCustomPaperCode. It is the sheet's own
    // (unrotated) width and length; landscape turns it.
    std::int16_t customWidthTenthsMm() const { return customWidthTenthsMm_; }
    std::int16_t customLengthTenthsMm() const { return customLengthTenthsMm_; }
    // Each clamped to 0 .. 32767 tenths of a millimetre.
    void setCustomSize(int widthTenthsMm, int lengthTenthsMm);
    // The custom size of a page size, to a tenth of a millimetre.
    void setCustomSize(const QPageSize& pageSize);
    // The custom size as a page size; invalid while a side is 0.
    QPageSize customPageSize() const;

    QPageLayout::Orientation pageOrientation() const;
    void setPageOrientation(QPageLayout::Orientation pageOrientation);

    bool operator==(const DeviceSettings&) const = default;

private:
    std::int16_t customWidthTenthsMm_ = 0;
    std::int16_t customLengthTenthsMm_ = 0;
};

}  // namespace fr
