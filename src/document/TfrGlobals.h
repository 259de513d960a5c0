#pragma once
// The report library's start-up objects and localized tables, shared by all reports of the
// process. TfrGlobals makes them at start-up and frees them at tear-down: startUnit() after
// the application object and the printer exist, endUnit() before they go.

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/FunctionCatalogHandle.h"
#include "platform/StringList.h"
#include "platform/TfrVariables.h"
#include "platform/gdi/MemoryBitmap.h"

class QWidget;

namespace fr {

class ReportProgressWindow;
class TfrCompressor;
class TfrInstalledFunctions;
class TfrInterpretator;
class TfrParser;
class TfrView;

// Localized tables, loaded from the string table.
// Font charset of new text objects and of those read from streams before version 23.
inline std::uint8_t ReportCharset = 0;
inline std::array<std::string, 23> BandTypeNames;  // band types 0 to 22
inline std::array<std::string, 4> BooleanFormats;
inline std::array<std::string, 4> DateFormats;
inline std::array<std::string, 4> TimeFormats;

// Start-up objects (owned by GlobalsObject; none outside its lifetime).
// Lines of the last text layout, and a work list for whoever needs one briefly.
inline StringList* ScratchLines = nullptr;
// 8 x 8 white and silver checks, the fill pattern of band objects in a designer.
inline QImage* BandPatternBitmap = nullptr;
// 8 x 8 blank bitmap whose canvas serves text measuring and one-off drawing.
inline MemoryBitmap* MeasureBitmap = nullptr;
// The descriptions of the functions reports can call; the standard function library is
// installed with it.
inline TfrInstalledFunctions* FunctionCatalog = nullptr;
// The expression parser that evaluates the texts, conditions and scripts of reports; a build
// puts its report's callbacks into it.
inline TfrParser* ExpressionParser = nullptr;
// The script interpreter that prepares and runs the scripts of objects, bands and pages.
inline TfrInterpretator* ScriptInterpreter = nullptr;
// Name-to-value lists kept sorted by name: variables of scripts, and named constants.
inline TfrVariables* ReportVariables = nullptr;
inline TfrVariables* ScriptConstants = nullptr;
// The page compressor of the prepared report file; it never compresses here.
inline TfrCompressor* ReportCompressor = nullptr;
// Objects whose BeforePrintHook runs while a page is built (not owned).
inline std::vector<TfrView*>* PrintHookList = nullptr;
// The hidden 10 x 10 form named "DialogForm" at -100, -100 that window-control objects live
// on; generated names avoid its components. Made with the start-up objects when there is a
// widget application; never shown by the library.
inline QWidget* HiddenDialogForm = nullptr;

class TfrGlobals {
public:
    TfrGlobals();
    ~TfrGlobals();
    TfrGlobals(const TfrGlobals&) = delete;
    TfrGlobals& operator=(const TfrGlobals&) = delete;

    // Makes the one instance into GlobalsObject, unless it exists.
    static void startUnit();
    // Frees it; GlobalsObject is none afterwards.
    static void endUnit();

private:
    void loadLocalizedTables();
    void fillScriptConstants();

    std::unique_ptr<StringList> scratchLines_;
    std::unique_ptr<QImage> bandPatternBitmap_;
    std::unique_ptr<MemoryBitmap> measureBitmap_;
    std::unique_ptr<ReportProgressWindow> progressWindow_;
    FunctionCatalogHandle functionCatalog_;
    std::unique_ptr<TfrParser> expressionParser_;
    std::unique_ptr<TfrInterpretator> scriptInterpreter_;
    std::unique_ptr<TfrVariables> reportVariables_;
    std::unique_ptr<TfrVariables> scriptConstants_;
    std::unique_ptr<TfrCompressor> reportCompressor_;
    std::unique_ptr<std::vector<TfrView*>> printHookList_;
    std::unique_ptr<QWidget> hiddenDialogForm_;
};

inline std::unique_ptr<TfrGlobals> GlobalsObject;

}  // namespace fr
