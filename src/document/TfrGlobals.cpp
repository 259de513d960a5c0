/*
 * Creates and destroys the program-wide objects that other code reaches through global pointers.
 * The TfrGlobals constructor stores each object in an owning member and publishes its raw address;
 * the destructor clears those pointers as it frees the objects. On the way it loads the localized
 * tables from string resources and fills the script constants from the name tables below.
 * startUnit and endUnit bound the lifetime of the whole set.
 */
#include "document/TfrGlobals.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "document/ReportProgressWindow.h"
#include "document/ScriptInterpreterFactory.h"
#include "document/TfrCompressor.h"
#include "document/TfrLocale.h"
#include "platform/FormatSettings.h"
#include "platform/gdi/Color.h"
#include "platform/script/TfrInterpretator.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

struct NamedValue {
    const char* name;
    std::int32_t value;
};

// Colour names with the platform's colour values, then the system colours 0 to 24.
constexpr NamedValue kColorNames[] = {
    {"clWhite", 0xFFFFFF},
    {"clBlack", 0},
    {"clMaroon", 0x80},
    {"clGreen", 0x8000},
    {"clOlive", 0x8080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF},
    {"clLime", 0xFF00},
    {"clYellow", 0xFFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clTransparent", static_cast<std::int32_t>(kNoColor)},
};
// The position of a name is its value: clBtnFace, at index 15, becomes kSystemColor + 15.
// Inserting or moving a name changes the constants of the names behind it.
constexpr const char* kSystemColorNames[] = {
    "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
    "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
    "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
    "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
    "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
    "clInfoBk",
};
// The numbers are those of the Windows message box results; 3 to 5 (abort, retry, ignore) have no
// name here.
constexpr NamedValue kModalResults[] = {
    {"mrNone", 0}, {"mrOk", 1}, {"mrCancel", 2}, {"mrYes", 6}, {"mrNo", 7},
};
// Font styles (the bits of the style word), frame sides, text alignment bits, band
// alignment, frame styles and message box flags.
constexpr NamedValue kNamedConstants[] = {
    {"fsBold", 2},           {"fsItalic", 1},
    {"fsUnderline", 4},      {"fsStrikeOut", 8},
    {"frftNone", 0},         {"frftRight", 1},
    {"frftBottom", 2},       {"frftLeft", 4},
    {"frftTop", 8},          {"frtaLeft", 0},
    {"frtaRight", 1},        {"frtaCenter", 2},
    {"frtaVertical", 4},     {"frtaMiddle", 8},
    {"frtaDown", 16},        {"baNone", 0},
    {"baLeft", 1},           {"baRight", 2},
    {"baCenter", 3},         {"baWidth", 4},
    {"baBottom", 5},         {"baTop", 6},
    {"baRest", 7},           {"psSolid", 0},
    {"psDash", 1},           {"psDot", 2},
    {"psDashDot", 3},        {"psDashDotDot", 4},
    {"psDouble", 5},         {"mb_Ok", 0},
    {"mb_OkCancel", 1},      {"mb_YesNo", 4},
    {"mb_YesNoCancel", 3},   {"mb_IconError", 16},
    {"mb_IconQuestion", 32}, {"mb_IconInformation", 64},
    {"mb_IconWarning", 48},
};

std::unique_ptr<QImage> newBitmap() {
    auto bitmap = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before anything reads it.
    bitmap->fill(Qt::white);
    // 96 pixels per inch, as the screen the layout measures for.
    bitmap->setDotsPerMeterX(3780);
    // QImage counts dots per metre: 3780 x 0.0254 gives about 96 per inch.
    bitmap->setDotsPerMeterY(3780);
    return bitmap;
}

// Hands the object to its owner and returns the raw address, so that one statement sets both owner
// and global. The global never frees the object; whatever the owner held before is freed by the
// move.
template <typename T, typename Deleter>
T* keep(std::unique_ptr<T, Deleter>& owner, std::unique_ptr<T, Deleter> made) {
    owner = std::move(made);
    return owner.get();
}

// Counterpart of keep. The global is cleared first, so code that runs during the object's
// destruction finds null instead of an object that is half gone.
template <typename T, typename Deleter>
void drop(T*& global, std::unique_ptr<T, Deleter>& owner) {
    global = nullptr;
    owner.reset();
}

}  // namespace

TfrGlobals::TfrGlobals() {
    // The order is fixed; the start-up objects made in other units join it where noted.
    loadLocalizedTables();
    ScratchLines = keep(scratchLines_, std::make_unique<StringList>());
    BandPatternBitmap = keep(bandPatternBitmap_, newBitmap());
    MeasureBitmap = keep(measureBitmap_, std::make_unique<MemoryBitmap>(8, 8));
    // A checkerboard of single pixels: (0, 0) is white, (1, 0) silver, (1, 1) white again. As the
    // side of 8 is even, the pattern continues without a seam when tiled.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            BandPatternBitmap->setPixelColor(x, y, toQColor((x + y) % 2 ? kSilver : kWhite));
        }
    }
    // The factory is an optional hook; without one the global is left untouched and no window
    // exists.
    if (MakeProgressWindow) ProgressWindow = keep(progressWindow_, MakeProgressWindow());
    // The library's constructor describes its functions in the catalog.
    FunctionCatalog = keep(functionCatalog_, CreateFunctionCatalog());
    // FunctionCatalog has to be published before this call, since the library writes its
    // descriptions there.
    InstallStandardFunctionLibrary();
    ExpressionParser = keep(expressionParser_, std::make_unique<TfrParser>());
    ScriptInterpreter = keep(scriptInterpreter_, CreateScriptInterpreter());
    ReportVariables = keep(reportVariables_, std::make_unique<TfrVariables>());
    ReportVariables->setSorted(true);
    ScriptConstants = keep(scriptConstants_, std::make_unique<TfrVariables>());
    // Sorting is switched on while the list is still empty, ahead of the entries that
    // fillScriptConstants adds.
    ScriptConstants->setSorted(true);
    fillScriptConstants();
    ReportCompressor = keep(reportCompressor_, std::make_unique<TfrCompressor>());
    PrintHookList = keep(printHookList_, std::make_unique<std::vector<TfrView*>>());
    // Widgets need a widget application.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Reached only under a QApplication: with no application object, or a plain
        // QCoreApplication, the cast gives null. Qt aborts the program when a QWidget is made
        // without one. The form is created but not shown here.
        auto form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("DialogForm"));
        form->setGeometry(-100, -100, 10, 10);
        HiddenDialogForm = keep(hiddenDialogForm_, std::move(form));
    }
}

// Not the exact reverse of construction. The function library is uninstalled while the parser, the
// interpreter and the catalog still exist, and the catalog goes last. An object added to the
// constructor needs its drop here, or its global would keep pointing at freed memory.
TfrGlobals::~TfrGlobals() {
    // The constructor does not make this object, yet its life ends here, before that of the
    // others.
    LocaleObject.reset();
    drop(BandPatternBitmap, bandPatternBitmap_);
    drop(MeasureBitmap, measureBitmap_);
    drop(ScratchLines, scratchLines_);
    drop(ProgressWindow, progressWindow_);
    drop(HiddenDialogForm, hiddenDialogForm_);
    UninstallStandardFunctionLibrary();
    drop(ExpressionParser, expressionParser_);
    drop(ScriptInterpreter, scriptInterpreter_);
    drop(ReportVariables, reportVariables_);
    drop(ScriptConstants, scriptConstants_);
    drop(ReportCompressor, reportCompressor_);
    drop(PrintHookList, printHookList_);
    drop(FunctionCatalog, functionCatalog_);
}

void TfrGlobals::loadLocalizedTables() {
    // The charset is stored as text in the resources; the cast keeps only the low 8 bits of the
    // number.
    ReportCharset = static_cast<std::uint8_t>(StrToInt(ResourceString(55337)));
    // Resource numbers run in step with the array index, so the order of the strings has to match
    // the order of the band types.
    for (std::size_t i = 0; i < BandTypeNames.size(); ++i) {
        BandTypeNames[i] = ResourceString(55077 + static_cast<std::int32_t>(i));
    }
    // Four formats of each kind, from consecutive numbers: i = 2 reads 55172, 55177 and 55181. The
    // date strings end at 55178, directly before the first time string.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        BooleanFormats[i] = ResourceString(55170 + n);
        DateFormats[i] = ResourceString(55175 + n);
        TimeFormats[i] = ResourceString(55179 + n);
    }
}

// Needs ScriptConstants to exist already, so the constructor calls it only after publishing that
// list.
void TfrGlobals::fillScriptConstants() {
    // Colour values carry red in the lowest byte: clRed is 0xFF and clBlue 0xFF0000.
    for (const NamedValue& entry : kColorNames)
        ScriptConstants->set(entry.name, entry.value);
    // Counts up once per name, from kSystemColor for clScrollBar to kSystemColor + 24 for
    // clInfoBk.
    std::int32_t systemColor = static_cast<std::int32_t>(kSystemColor);
    for (const char* name : kSystemColorNames)
        ScriptConstants->set(name, systemColor++);
    for (const NamedValue& entry : kModalResults)
        ScriptConstants->set(entry.name, entry.value);
    ScriptConstants->set("CRLF", "\r\n");
    ScriptConstants->set("Null", Variant::null());
    for (const NamedValue& entry : kNamedConstants)
        ScriptConstants->set(entry.name, entry.value);
}

// Repeated calls do nothing while the object exists. Calls are not counted, so a single endUnit
// ends the set however often this ran. GlobalsObject is assigned only after the constructor
// returns, so code called from there still finds it null.
void TfrGlobals::startUnit() {
    if (!GlobalsObject) GlobalsObject = std::make_unique<TfrGlobals>();
}

// Does nothing when no set exists; a later startUnit builds a new one.
void TfrGlobals::endUnit() {
    GlobalsObject.reset();
}

}  // namespace fr
