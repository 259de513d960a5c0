#pragma once
// The band object of a template page: a strip that says which part of the page prints when,
// how often and from which data. The low byte of FrameTyp is its band type (0 to 22); a
// file may hold any value there, so every lookup by band type checks it.

#include <array>
#include <cstdint>
#include <initializer_list>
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

// Band types; their names are BandTypeNames (string-table ids 55077 + type).
enum BandTypeCode : std::uint8_t {
    kBandReportTitle = 0,
    kBandReportSummary = 1,
    kBandPageHeader = 2,
    kBandPageFooter = 3,
    kBandMasterHeader = 4,
    kBandMasterData = 5,
    kBandMasterFooter = 6,
    kBandDetailHeader = 7,
    kBandDetailData = 8,
    kBandDetailFooter = 9,
    kBandSubDetailHeader = 10,
    kBandSubDetailData = 11,
    kBandSubDetailFooter = 12,
    kBandOverlay = 13,
    kBandColumnHeader = 14,
    kBandColumnFooter = 15,
    kBandGroupHeader = 16,
    kBandGroupFooter = 17,
    kBandCrossHeader = 18,
    kBandCrossData = 19,
    kBandCrossFooter = 20,
    kBandChild = 21,
    kBandNone = 22,
};
constexpr int kBandTypeCount = 23;

// A set of band types, one bit per type.
using BandTypeSet = std::uint32_t;
constexpr BandTypeSet kAllBandTypes = (1u << kBandTypeCount) - 1;
constexpr BandTypeSet BandTypes(std::initializer_list<int> types) {
    BandTypeSet set = 0;
    for (int type : types)
        set |= 1u << type;
    return set;
}
constexpr BandTypeSet BandTypeRange(int first, int last) {
    BandTypeSet set = 0;
    for (int type = first; type <= last; ++type)
        set |= 1u << type;
    return set;
}
// The band types that have each option bit of Flags (bit 0 Stretched, then the bits above):
// a band's script properties and its designer's menu items follow it.
constexpr std::array<BandTypeSet, 8> kBandOptionTypes = {
    BandTypes({0, 1, 2, 16, 17, 18, 21}) | BandTypeRange(4, 12),  // Stretched
    BandTypes({0, 1, 5, 6, 8, 9, 11, 12, 16}),                    // FormNewPage
    BandTypes({5, 8}),                                            // PrintIfSubsetEmpty
    BandTypes({0, 1, 16, 17, 21}) | BandTypeRange(4, 12),         // Breaked
    BandTypes({2, 3}),                                            // OnFirstPage
    BandTypes({3}),                                               // OnLastPage
    BandTypes({4, 7, 10, 16, 18}),                                // RepeatHeader
    kAllBandTypes & ~BandTypes({kBandPageFooter}),                // PrintChildIfInvisible
};

class TfrBandView : public TfrView {
public:
    TfrBandView();

    const char* className() const override { return "TfrBandView"; }

    // The view's properties without the frame ones, then those of its band type; "Memo" is
    // listed as "OnBeforePrint". While a report is built (DocumentMode set) the geometry,
    // Visible, Breaked, Condition, ChildBand and DataSource also reach the owner band; an
    // object without one keeps to its own fields; EOF reads whether the owner band's data
    // set is at its end. ChildBand names a band object only, and
    // never one whose child bands lead back to this band (both raise).
    void AssignProperty(const std::string& name, const Variant& value) override;
    Variant QueryProperty(const std::string& name) const override;
    // The view's methods; while a report is built also NEXT, PRIOR and FIRST, which move
    // the owner band's data set (nothing without one).
    Variant InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                         const Variant& p3) override;
    void RegisterProperties() override;

    // The base record, then from version 24 on ChildBand, the four column values and, for
    // record versions above 2.0, Master; older records leave the defaults.
    void ReadRecord(Stream& stream) override;
    // Record version 2.1 with every field.
    void WriteRecord(Stream& stream) override;
    // Draws the band on a designer's page (design mode with ActiveDesigner's page): across
    // the paper (cross bands down it), filled with BandPatternBitmap, outlined in button
    // face, its columns dotted, its caption on a tab outside it (BandCaptionTabs) or
    // inside. The band keeps the paper's width (height) for good. Anywhere else bands draw
    // nothing: the building engine prints what lies in them and never writes the bands
    // themselves into a prepared page.
    void Paint(fr::Canvas& canvas) override;
    // The band's rectangle, grown by 10 on every side when grow is set, and its caption
    // tab; without BandCaptionTabs the view's region.
    Region FrameRegion(bool grow) const override;
    // The items of its band type: the base items, FormNewPage, PrintIfSubsetEmpty and
    // Breaked act on the selected objects, the others on the band itself.
    void AddPopupItems(QMenu& menu) override;

    // The low byte of FrameTyp.
    std::uint8_t BandType() const { return static_cast<std::uint8_t>(FrameTyp & 0xFF); }
    // The band type whose slot, items and properties the band has: types beyond the table
    // count as None.
    std::uint8_t BandSlot() const {
        return BandType() < kBandTypeCount ? BandType() : std::uint8_t{kBandNone};
    }
    // Cross header, data and footer bands run down the page.
    bool IsCrossBand() const;
    // The name of its band slot.
    std::string BandTypeName() const;
    // Width of the caption tab in pixels: the name's width in Arial 8 on MeasureBitmap, plus
    // 8, at least 100.
    std::int32_t BandCaptionWidth() const;
    // The band objects of the designer's page that can be this band's child band (Child
    // bands) or master (data bands), other than itself, each name followed by ";"; empty
    // in document mode and without a designer.
    std::string ChildBandNames() const;
    std::string MasterBandNames() const;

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
