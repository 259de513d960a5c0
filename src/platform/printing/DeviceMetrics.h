#pragma once
// What a printer's device context reports for one paper: its resolution, the physical sheet,
// and the printable area within it, all in device pixels of the sheet as oriented. Printing
// draws in full-page coordinates with the origin moved to the printable area's corner, so
// (0, 0) is the first printable pixel, as on the platform.

class QPageLayout;

namespace fr {

struct DeviceMetrics {
    int dpiX = 0;  // logical pixels per inch
    int dpiY = 0;
    int physicalWidthPixels = 0;  // the whole sheet
    int physicalHeightPixels = 0;
    int offsetXPixels = 0;  // the printable area's corner on the sheet
    int offsetYPixels = 0;
    int pageWidthPixels = 0;  // the printable area
    int pageHeightPixels = 0;

    bool operator==(const DeviceMetrics&) const = default;
};

// The metrics of a page layout at a resolution, with the layout's minimum margins (the
// device's unprintable border of the sheet as fed) as the border of the printable area,
// turned with the page in landscape.
DeviceMetrics metricsOf(const QPageLayout& layout, int dpi);

}  // namespace fr
