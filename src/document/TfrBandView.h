#pragma once
// The band object of a template page: a strip that says which part of the page prints when,
// how often and from which data. The low byte of FrameTyp is its band type (0 to 22).

#include <cstdint>
#include <string>

#include "document/TfrView.h"

namespace fr {

// Band option bits of Flags.
constexpr std::uint16_t kBandFormNewPage = 2;
constexpr std::uint16_t kBandPrintIfSubsetEmpty = 4;
constexpr std::uint16_t kBandBreaked = 8;
constexpr std::uint16_t kBandOnFirstPage = 16;
constexpr std::uint16_t kBandOnLastPage = 32;
constexpr std::uint16_t kBandRepeatHeader = 64;
constexpr std::uint16_t kBandPrintChildIfInvisible = 128;

class TfrBandView : public TfrView {
public:
    TfrBandView() {
        ObjectType = kBandObject;
        FormatCode = 0;
        BaseName = "Band";
        Flags = kBandOnFirstPage | kBandOnLastPage;
    }

    const char* className() const override { return "TfrBandView"; }

    // Name of the band object printed right after this band.
    std::string ChildBand;
    // Group headers: name of the data band the group belongs to; empty for Master data.
    std::string Master;
    // Data bands: band columns printed side by side, used only when NewColumnAfter is 1.
    std::int32_t Columns = 1;
    std::int32_t ColumnWidth = 200;  // report units
    std::int32_t ColumnGap = 20;     // report units
    std::int32_t NewColumnAfter = 1;
};

}  // namespace fr
