#pragma once
// A band while a report is built: made from a band object of a template page, it prints the
// objects in the band object's strip. This holds what a band object's script properties
// reach while a report is built: the strip, the visible and split flags, the child band, the
// group condition and the data source.

#include <cstdint>
#include <string>
#include <string_view>

namespace fr {

class TfrBandView;
class TfrPage;

class TfrBand {
public:
    // A band of that band type on page; visible, with no band object and no child.
    TfrBand(std::uint8_t bandType, TfrPage* page) : Page(page), BandType(bandType) {}
    TfrBand(const TfrBand&) = delete;
    TfrBand& operator=(const TfrBand&) = delete;

    // A group header takes text as its condition; every other band as its data source.
    void SetDataSource(std::string_view text);
    // The condition in the expression parser's prepared form.
    void SetGroupCondition(std::string_view text);

    TfrPage* Page;                      // not owned
    TfrBandView* BandObject = nullptr;  // not owned
    // The band printed right after this one (not owned).
    TfrBand* Child = nullptr;
    // Group header: the condition, prepared.
    std::string GroupCondition;
    // The data source text the band's data set is resolved from.
    std::string DataSource;
    // The strip, report units: horizontal bands use Top and Height, cross bands Left and Width.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint8_t BandType;
    std::string Name;
    // The band may be split across pages.
    std::uint8_t Breaked = 0;
    std::uint8_t Visible = 1;
};

}  // namespace fr
