// A page's side of the script property model: the properties of report and dialog pages,
// running a page's script, and handing its script to a designer's editor.
#include "building/PropertyValues.h"
#include "document/CurrentState.h"
#include "document/DesignerHooks.h"
#include "document/TfrControl.h"
#include "document/TfrGlobals.h"
#include "document/TfrPage.h"
#include "document/TfrPrinter.h"
#include "platform/Exception.h"
#include "platform/Rounding.h"
#include "platform/rtl/VariantArithmetic.h"
#include "platform/script/TfrInterpretator.h"

namespace fr {
namespace {

// Type splits the class in two: with this value a page is a dialog with its own Width and Height,
// and with any other value it is a report page measured by paper size.
constexpr std::uint8_t kDialogPage = 1;

// The names of the printer's papers, each followed by ";" but the last.
std::string PaperNameList() {
    // With no printer the list stays empty, and PaperCodeArray then returns an empty array to
    // match.
    std::string names;
    if (!ReportPrinter) return names;
    const StringList& papers = ReportPrinter->PaperNames();
    for (int i = 0; i < papers.count(); ++i) {
        if (i > 0) names += ';';
        names += papers[i];
    }
    return names;
}

// The paper code of each paper name, as 16-bit values.
Variant PaperCodeArray() {
    // Name and code belong together by position, so the entries must keep the order of
    // PaperNameList. The loop ends at the shorter of the two lists and never reads past the known
    // codes.
    std::vector<Variant> codes;
    if (ReportPrinter) {
        const std::vector<std::int32_t>& known = ReportPrinter->PaperCodes();
        const int count = ReportPrinter->PaperNames().count();
        for (int i = 0; i < count && static_cast<std::size_t>(i) < known.size(); ++i) {
            // The cast keeps the low 16 bits without a sign, so a code of -1 is listed as 65535.
            codes.emplace_back(
                std::int32_t{static_cast<std::uint16_t>(known[static_cast<std::size_t>(i)])});
        }
    }
    return Variant(std::move(codes));
}

// The property list calls this with a plain object; one that is not a page is ignored.
void EditScriptOf(TfrObject& object) {
    if (auto* page = dynamic_cast<TfrPage*>(&object)) page->EditPageScript();
}

// Paper sizes are tenths of a millimetre, their properties report units (18 per 5 mm).
std::int32_t TenthsToUnits(std::int32_t tenths) {
    // Dividing by 10.0 keeps the fraction until the final rounding: 2100 tenths are 210 mm, times
    // 18 / 5 gives 756 units.
    return roundHalfEven(tenths / 10.0 * 18.0 / 5.0);
}
std::int32_t UnitsToTenths(const Variant& units) {
    // Multiplying before dividing takes 756 to 37800 and then to 2100 tenths. Sizes that were
    // rounded on reading do not come back exactly: 2970 tenths read as 1069 units, which convert
    // to about 2969.4.
    return VarDivide(VarMultiply(VarMultiply(units, 10), 5), 18).toInt();
}

}  // namespace

void TfrPage::RegisterProperties() {
    // Clearing first lets a repeated call replace the list instead of adding to it. What follows
    // depends on Type at the time of the call.
    ClearPropertyList();
    RegisterEnumProperty("Type", "ptReport;ptDialog", {0, 1});
    RegisterProperty("Visible", 0);
    if (Type == kDialogPage) {
        // Names and numbers pair by position, and the numbers need not be in order: bsDialog is 3
        // and bsSizeable is 2.
        RegisterEnumProperty("BorderStyle", "bsDialog;bsSizeable", {3, 2});
        RegisterProperty("Caption", kPropertyText);
        RegisterProperty("Color", kPropertyColor);
        RegisterProperty("Left", kPropertyUnits);
        RegisterProperty("Top", kPropertyUnits);
        RegisterProperty("Width", kPropertyWhole);
        RegisterProperty("Height", kPropertyWhole);
        RegisterEnumProperty("Position", "poDesigned;poScreenCenter", {0, 4});
        RegisterProperty("OnActivate", kPropertyHasEditor | kPropertyMarked, EditScriptOf);
        return;
    }
    // The codes go in as one array value, since they are known only at run time.
    RegisterEnumProperty("Size", PaperNameList(), {PaperCodeArray()});
    for (const char* name :
         {"Width", "Height", "LeftMargin", "TopMargin", "RightMargin", "BottomMargin"})
        RegisterProperty(name, kPropertyUnits);
    RegisterEnumProperty("Orientation", "poPortrait;poLandscape", {0, 1});
    RegisterProperty("PrintToPrevPage", kPropertyBoolean);
    RegisterProperty("StretchToPrintable", kPropertyBoolean);
    RegisterProperty("Columns", kPropertyWhole);
    RegisterProperty("ColumnWidth", 0);
    RegisterProperty("ColumnGap", kPropertyUnits);
    // This entry and OnActivate of a dialog page open the same ScriptLines, as a page has one
    // script.
    RegisterProperty("OnBeforePrint", kPropertyHasEditor | kPropertyMarked, EditScriptOf);
}

// Names match in any letter case, and one without a branch is ignored without an error. Whether
// the property is registered for the page's Type is not checked.
void TfrPage::AssignProperty(const std::string& name, const Variant& value) {
    const std::string property = UpperName(name);
    if (property == "LEFT") {
        Left = value.toInt();
    } else if (property == "TOP") {
        Top = value.toInt();
    } else if (property == "WIDTH") {
        // The current Type decides which field is written, so a script that sets both must set
        // Type before Width and Height.
        if (Type == kDialogPage) {
            Width = value.toInt();
        } else {
            PaperWidth = UnitsToTenths(value);
        }
    } else if (property == "HEIGHT") {
        if (Type == kDialogPage) {
            Height = value.toInt();
        } else {
            PaperHeight = UnitsToTenths(value);
        }
    } else if (property == "TYPE") {
        Type = ToByte(value);
    } else if (property == "BORDERSTYLE") {
        BorderStyle = ToByte(value);
    } else if (property == "NAME") {
        Name = value.toString();
    } else if (property == "CAPTION") {
        Caption = value.toString();
    } else if (property == "COLOR") {
        Color = ToColor(value);
    } else if (property == "POSITION") {
        Position = ToByte(value);
    } else if (property == "SIZE") {
        // Only the paper code is stored here; PaperWidth and PaperHeight keep their values.
        Size = value.toInt();
    } else if (property == "LEFTMARGIN") {
        LeftMargin = value.toInt();
    } else if (property == "TOPMARGIN") {
        TopMargin = value.toInt();
    } else if (property == "RIGHTMARGIN") {
        RightMargin = value.toInt();
    } else if (property == "BOTTOMMARGIN") {
        BottomMargin = value.toInt();
    } else if (property == "ORIENTATION") {
        Orientation = ToByte(value);
    } else if (property == "PRINTTOPREVPAGE") {
        PrintToPrevPage = value.toBool() ? 1 : 0;
    } else if (property == "STRETCHTOPRINTABLE") {
        // The field has the opposite sense: stretching to the printable area means UseMargins is
        // 0. QueryProperty turns it round again.
        UseMargins = value.toBool() ? 0 : 1;
    } else if (property == "COLUMNS") {
        Columns = value.toInt();
    } else if (property == "COLUMNGAP") {
        ColumnGap = value.toInt();
    } else if (property == "COLUMNWIDTH") {
        ColumnWidth = value.toInt();
    } else if (property == "VISIBLE") {
        Visible = value.toBool() ? 1 : 0;
    }
}

Variant TfrPage::QueryProperty(const std::string& name) const {
    const std::string property = UpperName(name);
    const bool dialog = Type == kDialogPage;
    if (property == "LEFT") return Left;
    if (property == "TOP") return Top;
    // The paper width is converted to units here, the reverse of what AssignProperty does; a
    // dialog's Width passes through unchanged.
    if (property == "WIDTH") return dialog ? Width : TenthsToUnits(PaperWidth);
    if (property == "HEIGHT") return dialog ? Height : TenthsToUnits(PaperHeight);
    if (property == "TYPE") return FromByte(Type);
    if (property == "BORDERSTYLE") return FromByte(BorderStyle);
    if (property == "NAME") return Name;
    if (property == "CAPTION") return Caption;
    if (property == "COLOR") return FromColor(Color);
    if (property == "POSITION") return FromByte(Position);
    if (property == "SIZE") return Size;
    // While building, the margins read as the content area's edges.
    if (property == "LEFTMARGIN") return DocumentMode ? ContentLeft() : LeftMargin;
    // AssignProperty writes the stored margin in either mode, so in DocumentMode a script can read
    // back another number than it has just set.
    if (property == "TOPMARGIN") return DocumentMode ? ContentTop() : TopMargin;
    if (property == "RIGHTMARGIN") return DocumentMode ? ContentRight() : RightMargin;
    if (property == "BOTTOMMARGIN") return DocumentMode ? ContentBottom() : BottomMargin;
    if (property == "ORIENTATION") return FromByte(Orientation);
    if (property == "PRINTTOPREVPAGE") return PrintToPrevPage != 0;
    if (property == "STRETCHTOPRINTABLE") return UseMargins == 0;
    if (property == "COLUMNS") return Columns;
    if (property == "COLUMNGAP") return ColumnGap;
    if (property == "VISIBLE") return Visible != 0;
    // A name without a branch above gives null, not an exception.
    return Variant::null();
}

// An empty script returns before the interpreter is checked, so pages without one build even when
// none was started. BuildPages runs this for a page that is not Visible and then tests Visible
// again, so the script can switch its page on.
void TfrPage::RunScript(const StringList& script) {
    if (script.empty()) return;
    if (!ScriptInterpreter) throw Exception("The script interpreter has not been started");
    // Names without an object part belong to no object while a page's script runs.
    CurrentObject = nullptr;
    StringList prepared;
    StringList work;
    ScriptInterpreter->Prepare(script, prepared, work);
    ScriptInterpreter->Run(prepared);
}

void TfrPage::EditPageScript() {
    // Without an editor installed the request does nothing.
    if (!MemoEditorHook) return;
    // The text editor edits the script lines of an object; a page lends its own.
    TfrControl carrier;
    // The lines are copied in and copied back only after the editor returns, so an exception from
    // it leaves the page's script as it was.
    carrier.ScriptLines.assign(ScriptLines);
    const PropertyEditor editor = MemoEditorHook;
    editor(carrier);
    ScriptLines.assign(carrier.ScriptLines);
}

}  // namespace fr
