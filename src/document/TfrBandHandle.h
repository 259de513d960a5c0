#pragma once
// The bands of a page being built, as document code holds and reads them. Bands belong to
// the building engine; these few entries are defined beside it, so that document code never
// includes a header of the engine.

#include <cstdint>
#include <memory>

namespace fr {

class TfrBand;

struct TfrBandDeleter {
    void operator()(TfrBand* band) const noexcept;
};
// Owns a band and, through it, the bands chained behind it.
using TfrBandHandle = std::unique_ptr<TfrBand, TfrBandDeleter>;

// What the drawing of an object asks of the band being built: where the band stands on the
// page being built (report units) and whether it stretches (its Stretched option).
std::int32_t BandTop(const TfrBand& band);
bool BandStretches(const TfrBand& band);
// The height a page reserves for its page footer below the content while it is built: the
// footer band's height when the footer is in use, else 0.
std::int32_t PageFooterReserve(const TfrBand* footer);

}  // namespace fr
