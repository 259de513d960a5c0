// The script vocabulary of text objects: their font, alignment, spacings and text flags, and
// their lines under a second list name.
#include <array>

#include "building/PropertyValues.h"
#include "document/DesignerHooks.h"
#include "document/TfrMemoView.h"

namespace fr {
namespace {

// Names are in upper case because they are looked up with the result of UpperName. The number is
// the bit handed to SetFlagBit and FlagBit, so reading and assigning share this one table.
constexpr std::array<FlagProperty, 8> kTextFlags{{
    {"WORDWRAP", 1},
    {"WORDBREAK", 2},
    {"AUTOWIDTH", 3},
    {"TEXTONLY", 4},
    {"SUPPRESS", 5},
    {"HIDEZEROS", 6},
    {"UNDERLINES", 7},
    {"RTLREADING", 8},
}};

}  // namespace

void TfrMemoView::RegisterProperties() {
    TfrView::RegisterProperties();
    for (const char* name : {"Font.Name", "Font.Size", "Font.Style", "Font.Color"})
        RegisterProperty(name, 0);
    RegisterProperty("Font", kPropertyHasEditor, FontEditorHook);
    RegisterProperty("Alignment", 0);
    // Its editor is the object's own display-format command.
    RegisterProperty("DisplayFormat", kPropertyHasEditor, [](TfrObject& object) {
        if (auto* memo = dynamic_cast<TfrMemoView*>(&object)) memo->EditDisplayFormat();
    });
    RegisterProperty("Highlight", kPropertyHasEditor, HighlightEditorHook);
    for (const char* name : {"LineSpacing", "CharSpacing", "GapX", "GapY"})
        RegisterProperty(name, kPropertyWhole);
    for (const char* name :
         {"Stretched", "WordWrap", "WordBreak", "AutoWidth", "TextOnly", "Suppress", "HideZeros"})
        RegisterProperty(name, kPropertyBoolean);
    RegisterProperty("Lines.Count", 0);
    RegisterProperty("Underlines", kPropertyBoolean);
    RegisterProperty("RTLReading", kPropertyBoolean);
}

// The base class, the font and the branches below are tried in turn without stopping at the first
// match, since none of them reports whether it took the name. A name that matches no branch
// changes nothing here. Lines.Count has no branch, so this level does not assign it.
void TfrMemoView::AssignProperty(const std::string& name, const Variant& value) {
    TfrView::AssignProperty(name, value);
    const std::string property = UpperName(name);
    SetFontProperty(Font, property, value);
    if (property == "ALIGNMENT") {
        Alignment = static_cast<std::uint32_t>(value.toInt());
    } else if (property == "LINESPACING") {
        LineSpacing = value.toInt();
    } else if (property == "CHARSPACING") {
        CharSpacing = value.toInt();
    } else if (const FlagProperty* flag = FindFlag(kTextFlags, property)) {
        SetFlagBit(Flags, flag->bit, value);
    }
}

// Null means "not known here" and passes the name on: first the base class, then the font, then
// this object's own properties. A base property whose value is Null therefore falls through as
// well.
Variant TfrMemoView::QueryProperty(const std::string& name) const {
    const std::string property = UpperName(name);
    Variant result = TfrView::QueryProperty(property);
    if (!result.isNull()) return result;
    result = GetFontProperty(Font, property);
    if (!result.isNull()) return result;
    // Undoes the cast made when assigning: a script's -1 is stored as 4294967295 and reads back as
    // -1.
    if (property == "ALIGNMENT") return static_cast<std::int32_t>(Alignment);
    if (property == "LINESPACING") return LineSpacing;
    if (property == "CHARSPACING") return CharSpacing;
    if (property == "LINES.COUNT") return Memo.count();
    if (const FlagProperty* flag = FindFlag(kTextFlags, property)) return FlagBit(Flags, flag->bit);
    return Variant::null();
}

// The list methods are tried under the name LINES only when the base class returns Null. A base
// method that runs but returns Null is therefore followed by this second look-up, and a base
// method with a result takes precedence.
Variant TfrMemoView::InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                                  const Variant& p3) {
    Variant result = TfrStretcheable::InvokeMethod(name, p1, p2, p3);
    if (result.isNull()) result = InvokeListMethod(Memo, name, "LINES", p1, p2, p3, result);
    return result;
}

}  // namespace fr
