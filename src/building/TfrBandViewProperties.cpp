// The script vocabulary of band objects: the properties of their band type, and, while a
// report is built, the owner band that prints them.
#include <array>
#include <string_view>
#include <unordered_set>

#include "building/PropertyValues.h"
#include "building/TfrBand.h"
#include "document/CurrentState.h"
#include "document/DesignerHooks.h"
#include "document/TfrBandView.h"
#include "document/TfrPage.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"

namespace fr {
namespace {

constexpr BandTypeSet kDataBands =
    BandTypes({kBandMasterData, kBandDetailData, kBandSubDetailData});

struct BandProperty {
    const char* name;
    std::uint16_t typeWord;  // kPropertyEnumeration: names only, which a designer lists
    const PropertyEditor* editor;
    BandTypeSet types;
};

const std::array<BandProperty, 17>& BandProperties() {
    static const std::array<BandProperty, 17> properties{{
        {"ChildBand", kPropertyEnumeration, nullptr, kAllBandTypes & ~BandTypes({kBandPageFooter})},
        {"PrintChildIfInvisible", kPropertyBoolean, nullptr, kBandOptionTypes[7]},
        {"Stretched", kPropertyBoolean, nullptr, kBandOptionTypes[0]},
        {"FormNewPage", kPropertyBoolean, nullptr, kBandOptionTypes[1]},
        {"PrintIfSubsetEmpty", kPropertyBoolean, nullptr, kBandOptionTypes[2]},
        {"Breaked", kPropertyBoolean, nullptr, kBandOptionTypes[3]},
        {"OnFirstPage", kPropertyBoolean, nullptr, kBandOptionTypes[4]},
        {"OnLastPage", kPropertyBoolean, nullptr, kBandOptionTypes[5]},
        {"RepeatHeader", kPropertyBoolean, nullptr, kBandOptionTypes[6]},
        {"DataSource", kPropertyHasEditor, &CrossDataSourceEditorHook, BandTypes({kBandCrossData})},
        {"Columns", kPropertyWhole, nullptr, kDataBands},
        {"ColumnWidth", kPropertyUnits, nullptr, kDataBands},
        {"ColumnGap", kPropertyUnits, nullptr, kDataBands},
        {"DataSource", kPropertyHasEditor, &DataSourceEditorHook, kDataBands},
        {"Condition", kPropertyText, nullptr, BandTypes({kBandGroupHeader})},
        {"Master", kPropertyEnumeration, nullptr, BandTypes({kBandGroupHeader})},
        {"EOF", 0, nullptr, kAllBandTypes},
    }};
    return properties;
}

constexpr std::array<FlagProperty, 7> kBandFlags{{
    {"FORMNEWPAGE", 1},
    {"PRINTIFSUBSETEMPTY", 2},
    {"BREAKED", 3},
    {"ONFIRSTPAGE", 4},
    {"ONLASTPAGE", 5},
    {"REPEATHEADER", 6},
    {"PRINTCHILDIFINVISIBLE", 7},
}};
constexpr int kBreakedBit = 3;

// The band that stands for the object while a report is built; none outside a build and
// for an object that was given none, which then keeps to its own fields.
TfrBand* BuildingBand(const TfrBandView& view) {
    return DocumentMode ? view.OwnerBand : nullptr;
}

// The page whose objects a band object's ChildBand names: the page being built, else the
// template page that holds the object.
const TfrPage* PageOf(const TfrBandView& view) {
    if (DocumentMode) return CurrentPage;
    if (!CurrentReport) return nullptr;
    for (const auto& page : CurrentReport->Pages->PageList) {
        for (const auto& object : page->ObjectList) {
            if (object.get() == &view) return page.get();
        }
    }
    return nullptr;
}

// Whether the child bands that follow child (itself first) reach view again. A chain that
// closes on itself elsewhere ends the walk.
bool LeadsBackByName(const TfrPage& page, const TfrBandView* child, const TfrBandView& view) {
    std::unordered_set<const TfrBandView*> seen;
    while (child && seen.insert(child).second) {
        if (child == &view) return true;
        child = child->ChildBand.empty()
                    ? nullptr
                    : dynamic_cast<const TfrBandView*>(page.ObjectByName(child->ChildBand));
    }
    return false;
}

// A child band prints after its band: one that is no band, or whose own children lead back,
// would print something else or print without end.
void AssignChildBand(TfrBandView& view, std::string name) {
    const TfrPage* page = PageOf(view);
    TfrView* named = page && !name.empty() ? page->ObjectByName(name) : nullptr;
    auto* child = dynamic_cast<TfrBandView*>(named);
    const CodePage& codePage = CodePage::ansi();
    if (named && !child) {
        throw Exception(codePage.toUtf8(name) + " is not a band and cannot be the child band of " +
                        codePage.toUtf8(view.Name));
    }
    TfrBand* band = BuildingBand(view);
    TfrBand* childBand = child ? child->OwnerBand : nullptr;
    if (child && (band ? ChildBandsReach(childBand, *band) : LeadsBackByName(*page, child, view))) {
        throw Exception(codePage.toUtf8(name) + " cannot be the child band of " +
                        codePage.toUtf8(view.Name) + ": its child bands lead back to it");
    }
    view.ChildBand = std::move(name);
    if (band) band->Child = childBand;
}

}  // namespace

void TfrBandView::RegisterProperties() {
    TfrView::RegisterProperties();
    // Stored types beyond the table are kept, and list as a band of type None.
    const std::uint8_t type = BandSlot();
    for (const BandProperty& property : BandProperties()) {
        if (!(property.types & (1u << type))) continue;
        if (property.typeWord == kPropertyEnumeration) {
            // The band names on offer come from a designer's page.
            const bool child = std::string_view(property.name) == "ChildBand";
            RegisterEnumProperty(property.name, child ? ChildBandNames() : MasterBandNames(),
                                 {Variant::null()});
        } else {
            RegisterProperty(property.name, property.typeWord,
                             property.editor ? *property.editor : PropertyEditor());
        }
    }
    if (TfrPropRec* script = LookupProperty("Memo")) script->Name = "OnBeforePrint";
}

void TfrBandView::AssignProperty(const std::string& name, const Variant& value) {
    TfrView::AssignProperty(name, value);
    const std::string property = UpperName(name);
    TfrBand* band = BuildingBand(*this);
    if (property == "CHILDBAND") {
        AssignChildBand(*this, value.toString());
    } else if (property == "MASTER") {
        Master = value.toString();
    } else if (const FlagProperty* flag = FindFlag(kBandFlags, property)) {
        SetFlagBit(Flags, flag->bit, value);
        if (band && flag->bit == kBreakedBit) band->Breaked = (Flags >> kBreakedBit) & 1;
    } else if (property == "CONDITION") {
        FormatText = value.toString();
        if (band) band->SetGroupCondition(FormatText);
    } else if (property == "COLUMNS") {
        Columns = value.toInt();
    } else if (property == "COLUMNWIDTH") {
        ColumnWidth = value.toInt();
    } else if (property == "COLUMNGAP") {
        ColumnGap = value.toInt();
    } else if (property == "NEWCOLUMNAFTER") {
        NewColumnAfter = value.toInt();
    } else if (property == "DATASOURCE") {
        // Only while building; an object without an owner band keeps the text itself.
        if (band) {
            band->ReleaseDataSets();
            band->SetDataSource(value.toString());
        } else if (DocumentMode) {
            FormatText = value.toString();
        }
    } else if (band) {
        // The view took the value already.
        if (property == "LEFT") band->Left = Left;
        if (property == "TOP") band->Top = Top;
        if (property == "WIDTH") band->Width = Width;
        if (property == "HEIGHT") band->Height = Height;
        if (property == "VISIBLE") band->Visible = Visible != 0 ? 1 : 0;
    }
}

Variant TfrBandView::QueryProperty(const std::string& name) const {
    const std::string property = UpperName(name);
    Variant result = TfrView::QueryProperty(property);
    const TfrBand* band = BuildingBand(*this);
    if (band) {
        if (property == "LEFT") result = band->Left;
        if (property == "TOP") result = band->Top;
        if (property == "WIDTH") result = band->Width;
        if (property == "HEIGHT") result = band->Height;
        if (property == "VISIBLE") result = band->Visible != 0;
    }
    if (!result.isNull()) return result;
    if (property == "CHILDBAND") return ChildBand;
    if (property == "MASTER") return Master;
    if (property == "CONDITION") return FormatText;
    if (property == "COLUMNS") return Columns;
    if (property == "COLUMNWIDTH") return ColumnWidth;
    if (property == "COLUMNGAP") return ColumnGap;
    if (property == "NEWCOLUMNAFTER") return NewColumnAfter;
    if (const FlagProperty* flag = FindFlag(kBandFlags, property)) {
        if (band && flag->bit == kBreakedBit) return band->Breaked != 0;
        return FlagBit(Flags, flag->bit);
    }
    if (property == "EOF" && band && band->DataSet) return band->DataSet->Eof();
    // DataSource reads as Null, and so does EOF without a data set.
    return Variant::null();
}

Variant TfrBandView::InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                                  const Variant& p3) {
    Variant result = TfrView::InvokeMethod(name, p1, p2, p3);
    TfrBand* band = BuildingBand(*this);
    TfrDataset* dataSet = band ? band->DataSet.get() : nullptr;
    if (!dataSet) return result;
    if (name == "NEXT") {
        dataSet->Next();
    } else if (name == "PRIOR") {
        dataSet->Prior();
    } else if (name == "FIRST") {
        dataSet->First();
    }
    return result;
}

}  // namespace fr
