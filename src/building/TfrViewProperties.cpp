// The script vocabulary every report object shares, and that of line objects and of the
// objects whose height follows their content.
#include <cfloat>
#include <cmath>

#include "building/PropertyValues.h"
#include "document/DesignerHooks.h"
#include "document/TfrLineView.h"
#include "document/TfrStretcheable.h"
#include "document/TfrView.h"
#include "platform/Exception.h"

namespace fr {
namespace {

// The values pair by position with the names of an enumerated property, so the count must equal
// the number of names: 6 for FrameStyle, where psSolid is 0 and psDouble 5, and 8 for BandAlign.
std::vector<Variant> ValuesUpTo(int count) {
    std::vector<Variant> values;
    for (int value = 0; value < count; ++value)
        values.emplace_back(value);
    return values;
}

// Frame widths are kept in single precision; a value beyond it is no width.
float ToSingle(const Variant& value) {
    // The range is tested before the cast because converting a double beyond the float range is
    // undefined in C++. NaN and infinities fail the first test, 1e39 the second; a value within
    // range is only rounded.
    const double wide = value.toDouble();
    if (!std::isfinite(wide) || std::fabs(wide) > FLT_MAX) {
        throw VariantConversionError(value.typeName(), "Single");
    }
    return static_cast<float>(wide);
}

}  // namespace

void TfrView::RegisterProperties() {
    // Starting from an empty list lets the method run again without doubling entries. It also
    // means that a derived class has to call this method before adding its own properties.
    ClearPropertyList();
    RegisterProperty("Name", kPropertyText | kPropertyMarked);
    for (const char* name : {"Left", "Top", "Width", "Height"})
        RegisterProperty(name, kPropertyUnits);
    RegisterProperty("Flags", 0);
    const std::string_view kind = className();
    // Bands and subreports do not list the frame, fill, tag and alignment properties. This affects
    // the list only: AssignProperty and QueryProperty below do not look at the kind.
    if (kind != "TfrBandView" && kind != "TfrSubReportView") {
        RegisterProperty("FrameTyp", kPropertyWhole);
        RegisterProperty("FrameWidth", kPropertyUnits | kPropertyFraction);
        RegisterProperty("FrameColor", kPropertyColor);
        RegisterEnumProperty("FrameStyle", "psSolid;psDash;psDot;psDashDot;psDashDotDot;psDouble",
                             ValuesUpTo(6));
        RegisterProperty("FillColor", kPropertyColor);
        RegisterProperty("Tag", kPropertyHasEditor | kPropertyMarked, TagEditorHook);
        RegisterEnumProperty("BandAlign",
                             "baNone;baLeft;baRight;baCenter;baWidth;baBottom;baTop;baRest",
                             ValuesUpTo(8));
    }
    RegisterProperty("Visible", kPropertyBoolean);
    RegisterProperty("Memo", kPropertyHasEditor | kPropertyMarked, MemoEditorHook);
    RegisterProperty("Memo.Count", 0);
    RegisterProperty("Restrictions", kPropertyHasEditor, RestrictionsEditorHook);
}

// Names are compared in upper case, so scripts may write them in any case. An unknown name, or one
// that can only be read such as "Memo.Count", is ignored without an error. Each value is converted
// before it is stored, so a failed conversion leaves the field as it was.
void TfrView::AssignProperty(const std::string& name, const Variant& value) {
    const std::string property = UpperName(name);
    if (property == "NAME") {
        Name = value.toString();
    } else if (property == "LEFT") {
        Left = value.toInt();
    } else if (property == "TOP") {
        Top = value.toInt();
    } else if (property == "WIDTH") {
        Width = value.toInt();
    } else if (property == "HEIGHT") {
        Height = value.toInt();
    } else if (property == "FLAGS") {
        Flags = ToWord(value);
    } else if (property == "FRAMETYP") {
        FrameTyp = ToWord(value);
    } else if (property == "FRAMEWIDTH") {
        FrameWidth = ToSingle(value);
    } else if (property == "FRAMECOLOR") {
        FrameColor = ToColor(value);
    } else if (property == "FRAMESTYLE") {
        FrameStyle = ToWord(value);
    } else if (property == "FILLCOLOR") {
        FillColor = ToColor(value);
    } else if (property == "TAG") {
        Tag = value.toString();
    } else if (property == "BANDALIGN") {
        BandAlign = ToByte(value);
    } else if (property == "VISIBLE") {
        Visible = value.toBool() ? 1 : 0;
    } else if (property == "MEMO" || property == "DATAFIELD") {
        // Both names replace the whole memo, but reading DATAFIELD gives back just its first line.
        Memo.setText(value.toString());
    } else if (property == "GAPX") {
        GapX = value.toInt();
    } else if (property == "GAPY") {
        GapY = value.toInt();
    } else if (property == "STRETCHED") {
        // Stretched is bit 0 of Flags, so assigning "Flags" as a whole changes it too.
        SetFlagBit(Flags, 0, value);
    }
}

Variant TfrView::QueryProperty(const std::string& name) const {
    const std::string property = UpperName(name);
    if (property == "NAME") return Name;
    if (property == "LEFT") return Left;
    if (property == "TOP") return Top;
    if (property == "WIDTH") return Width;
    if (property == "HEIGHT") return Height;
    if (property == "FLAGS") return FromWord(Flags);
    if (property == "FRAMETYP") return FromWord(FrameTyp);
    // Widening is exact but shows the single-precision rounding: a width assigned as 0.1 reads
    // back as about 0.100000001.
    if (property == "FRAMEWIDTH") return double{FrameWidth};
    if (property == "FRAMECOLOR") return FromColor(FrameColor);
    if (property == "FRAMESTYLE") return FromWord(FrameStyle);
    if (property == "FILLCOLOR") return FromColor(FillColor);
    if (property == "TAG") return Tag;
    if (property == "BANDALIGN") return FromByte(BandAlign);
    if (property == "VISIBLE") return Visible != 0;
    if (property == "MEMO") return Memo.text();
    if (property == "MEMO.COUNT") return Memo.count();
    if (property == "GAPX") return GapX;
    if (property == "GAPY") return GapY;
    if (property == "STRETCHED") return FlagBit(Flags, 0);
    if (property == "DATAFIELD") return Memo.empty() ? std::string() : Memo[0];
    // Null tells the caller that the name is not known here; no error is raised.
    return Variant::null();
}

Variant TfrView::InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                              const Variant& p3) {
    // The memo's list methods get the first chance, and their result is returned even for HIDE and
    // SHOW. Unlike property names, method names are compared as they come, so they have to arrive
    // in upper case.
    Variant result = InvokeListMethod(Memo, name, "MEMO", p1, p2, p3, Variant::null());
    // Through the kind's own setter, so that a band also hides or shows its owner band.
    if (name == "HIDE") {
        AssignProperty("Visible", false);
    } else if (name == "SHOW") {
        AssignProperty("Visible", true);
    }
    return result;
}

Variant TfrStretcheable::InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                                      const Variant& p3) {
    // The shared methods run first, so MEMO calls, HIDE and SHOW keep working for these objects;
    // only CALCHEIGHT goes on to measure.
    Variant result = TfrView::InvokeMethod(name, p1, p2, p3);
    if (name != "CALCHEIGHT") return result;
    // Measuring runs the object's script; that script asking for the object's height again
    // would measure without end.
    if (MeasuringHeight) return Height;
    // The destructor clears the flag even when the measuring throws. Left set, it would make each
    // later CALCHEIGHT return the old Height without measuring.
    struct Measuring {
        std::uint8_t& flag;
        explicit Measuring(std::uint8_t& measuring) : flag(measuring) { flag = 1; }
        ~Measuring() { flag = 0; }
    } measuring(MeasuringHeight);
    return MeasureContentHeight();
}

void TfrLineView::RegisterProperties() {
    // Has to come first, since it clears the list. The value of Stretched needs no code here:
    // TfrView already reads and writes it.
    TfrView::RegisterProperties();
    RegisterProperty("Stretched", kPropertyBoolean);
}

}  // namespace fr
