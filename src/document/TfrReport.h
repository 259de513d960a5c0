#pragma once
// The report component: it owns the report's template pages, its prepared-page store and
// its data dictionary, carries the settings and events through which a host configures
// previewing, printing and building, reads and writes prepared report files and templates.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "document/DataDictionaryHandle.h"
#include "document/TfrEMFPages.h"
#include "document/TfrPages.h"
#include "platform/MemoryStream.h"
#include "platform/StringList.h"
#include "platform/Variant.h"
#include "platform/data/Component.h"

namespace fr {

class ReportProgressWindow;
class TfrBand;
class TfrDataset;
class TfrExportFilterBase;
class TfrMemoView;
class TfrObject;

enum TfrPreviewZoom : std::uint8_t { pzDefault, pzPageWidth, pzOnePage, pzTwoPages };
enum TfrReportType : std::uint8_t { rtSimple, rtMultiple };
enum TfrPreviewButton : std::uint8_t {
    pbZoom,
    pbLoad,
    pbSave,
    pbPrint,
    pbFind,
    pbHelp,
    pbExit,
    pbPageSetup,
};

// A set of preview buttons.
class TfrPreviewButtons {
public:
    constexpr TfrPreviewButtons() = default;
    constexpr TfrPreviewButtons(std::initializer_list<TfrPreviewButton> buttons) {
        for (TfrPreviewButton button : buttons)
            insert(button);
    }
    constexpr bool contains(TfrPreviewButton button) const { return bits_ & bit(button); }
    constexpr void insert(TfrPreviewButton button) { bits_ |= bit(button); }
    constexpr void remove(TfrPreviewButton button) {
        bits_ = static_cast<std::uint8_t>(bits_ & ~bit(button));
    }
    constexpr bool operator==(const TfrPreviewButtons&) const = default;

private:
    static constexpr std::uint8_t bit(TfrPreviewButton button) {
        return static_cast<std::uint8_t>(1u << button);
    }
    std::uint8_t bits_ = 0;
};

// What the component framework tells a component about another one.
enum TOperation : std::uint8_t { opInsert, opRemove };

// A component: its owner (a form or module) holds the data sets its texts name.
class TfrReport : public Component {
public:
    explicit TfrReport(Component* owner = nullptr);
    ~TfrReport() override;

    // Replaces the prepared pages by those of the file. A file that cannot be opened raises
    // FileOpenError and leaves the pages as they were; damage raises, and the pages read
    // before it stay.
    void ReadPreparedFile(const std::string& fileName);
    // Writes the prepared pages into the file, replacing it only once complete: when
    // writing fails, the error goes on and a file of that name stays as it was.
    void WritePreparedFile(const std::string& fileName);
    // Makes this report current for the drawing that follows and shows its prepared pages:
    // in Preview when set, else in a preview window of its own captioned "Preview" (and
    // " - " Title when there is one). A report without prepared pages shows nothing. Raises
    // Exception when pages are to be shown and Preview is no preview panel, or no preview
    // is registered (PreviewWindows).
    void ShowPreview();
    // Remembers the name; selects that printer unless PrintToDefault is set or no printer
    // has the name.
    void SelectPrinterByName(const std::string& name);
    // The first object of that name over the template pages in page order (without regard
    // to case); none when no page has one.
    TfrView* ObjectByName(std::string_view name) const;
    // Reports progress number n: to OnProgress when assigned, else to ProgressWindow when
    // ShowProgress is set (then pending events are processed).
    void NotifyProgress(std::int32_t n);
    // Empties the template before a template is read.
    void ClearTemplate();

    // Relays of the object output to ExportFilter, while an export runs (nothing without a
    // filter); with the building engine. The object at its Left and Top:
    void ExportObjectData(TfrView& view);
    // One laid-out line of a text object (its frame rectangle, the line's position, its
    // text and the frame sides it keeps); the filter gets a copy of the rectangle.
    void ExportTextLine(const TfrView::Rect& rect, std::int32_t x, std::int32_t y,
                        const std::string& text, std::uint16_t frameFlags, TfrMemoView& view);

    // The value callback of the expression parser while this report is built: what name
    // means, the first of: OnGetValue; the dictionary; "VALUE" and the special variables
    // (SpecialVariableNames, "CALCWIDTH"); ReportVariables; GetSystemVariable; else the name
    // evaluated as an expression. When that evaluation asks for the same name again, the
    // name means nothing: EParserError "Undefined symbol" (Unassigned during the aggregate
    // pre-pass).
    void GetVariableValue(const std::string& name, Variant& value);
    // The print positions of CurrentPage ("CURY", "FREESPACE", "PAGEHEIGHT", "PAGEWIDTH"),
    // "FINALPASS", a property of an object or page, or a named constant; value stays as
    // given for any other name (and for the positions while no page is current).
    void GetSystemVariable(const std::string& name, Variant& value);
    // The function callback: value starts as "0"; the installed function libraries in order
    // (the first that lists the name answers), else CallScriptProcedure and then
    // OnUserFunction. p1..p3 are the argument texts as written.
    void CallFunction(const std::string& name, const Variant& p1, const Variant& p2,
                      const Variant& p3, Variant& value);
    // The procedures of scripts (STOPREPORT, NEWPAGE, NEWCOLUMN, SHOWBAND, INC, DEC,
    // SETARRAY, GETARRAY) and methods of objects (Memo1.Hide, or a method of CurrentObject);
    // value changes only where a procedure gives one.
    void CallScriptProcedure(const std::string& name, const Variant& p1, const Variant& p2,
                             const Variant& p3, Variant& value);
    // The text that replaces one bracketed expression (its inside, with an optional " #"
    // format suffix) in the object being printed (CurrentObject).
    std::string FormatExpression(const std::string& expression);
    // Loads view's content from its blob field, when it has one, then OnBeforePrint with
    // the working lines of the object about to be printed.
    void NotifyBeforePrint(StringList& lines, TfrView& view);
    // OnBeginColumn before a band prints its cross columns; OnPrintColumn for each, which
    // may change width.
    void NotifyBeginColumn(TfrBand& band);
    void NotifyPrintColumn(std::int32_t columnNumber, std::int32_t& width);

    // The text of value under a display format code and string (building/DisplayFormat.h):
    // empty for Unassigned, Null and blank strings; a value the format cannot take is shown
    // as text, and one that has no text either (a date outside the calendar) raises
    // VariantConversionError. The decimal separator of the format settings is the same
    // afterwards.
    static std::string FormatValue(const Variant& value, std::int32_t code,
                                   const std::string& pattern);

    // Prints the prepared pages named by pageList (a page list text, empty for all pages;
    // see ParsePageList) that pass filter (0 all, 1 odd, 2 even page numbers), copies times
    // (below 1: once), collated or not, on the current printer. The work runs in
    // ProgressWindow unless OnProgress is assigned, ShowProgress is off or there is no
    // window. A Preview holding the pages gives them back for the print and takes them
    // again afterwards, also when the print fails. Errors go on to the caller.
    void PrintWithProgress(const std::string& pageList, std::int32_t copies, bool collate,
                           std::uint8_t filter);
    // The print itself, without a progress window. A job begins at the first page that
    // prints, with that page's paper; every change of paper ends it and begins the next, each
    // with the copy count. The terminate flag, seen after a page, drops the open job (nothing
    // of it is sent). The printers are read again first. Raises before any job when the
    // virtual printer is then current (no system printer can be reached: ResourceString
    // 55210), when pageList is malformed (ConvertError), when there are no prepared pages
    // (ListIndexError) and when no page passes pageList and filter. An error while printing
    // drops the open job and goes on.
    virtual void PrintJob(const std::string& pageList, std::int32_t copies, bool collate,
                          std::uint8_t filter);

    // Builds the prepared pages anew from the template and the data (with the building
    // engine), in ProgressWindow unless OnProgress is assigned, ShowProgress is off or there
    // is no window. True when the build ran to its end: false when the window closed with
    // Cancel or a dialog page was cancelled (the prepared pages are then empty), when the
    // report stopped itself with the window shown (its pages stay), or when DataManagerHook
    // refused the build (nothing is touched). A calculation error recorded on the way (a
    // data set that fails among them) is shown in a message box captioned "Error" and
    // empties the prepared pages. The template is as before afterwards, whatever the
    // report's scripts changed, also when the build raises; the pages are then empty.
    bool BuildReport();
    // One build (its first pass, when it has two) with or without the window; false when
    // the window closed with Cancel.
    bool BuildWithProgress();
    // The work of a pass: BuildPages, then the window (when there is one) closes.
    void RunBuildPass(ReportProgressWindow* sender);
    // The record loop over the template pages: dialog pages first, then every report page
    // prepared, built and finished.
    virtual void BuildPages();
    // BuildReport; true when it ran to its end.
    bool PrepareReport();
    // Builds and, when the build ran to its end, shows the pages (ShowPreview).
    void ShowReport();
    // Tells DataManagerHook (when set) the database data sets of the report and of every
    // band object of the template pages.
    void PrepareDataManager();
    // Hands the platform data set behind a database report data set to DataManagerHook;
    // nothing for other data sets or none.
    void RegisterHookDataSet(TfrDataset* dataSet);

    // Writes the prepared pages through filter into the file (UTF-8 path; the filter's
    // OnBeforeExport may name another), which replaces a file of that name only when the
    // export has ended well. A Preview holding the pages gives them back meanwhile and takes
    // them again afterwards, also when the export fails; its error goes on. In ProgressWindow
    // with ShowProgress; Cancel does not stop an export.
    void ExportToFile(TfrExportFilterBase& filter, const std::string& fileName);
    // The export's work: every prepared page through ExportFilter; then the window, when
    // there is one, closes with mrOk.
    void ExportAllPages(ReportProgressWindow* sender);
    // Lets the report designer (DesignerType) edit prepared page index, when there is one;
    // the page keeps the edits the user confirms, and the template is as before afterwards.
    // Nothing without a designer.
    void EditPageInDesigner(std::int32_t index);

    // Replaces the template (pages, dictionary, flags and printer) by the template stream
    // read from stream, as ReadTemplate does; a message it returns is shown in a message box
    // captioned "Error" and goes no further. The printer object must have started.
    void LoadTemplate(Stream& stream);
    // LoadTemplate without the message box: returns its message (UTF-8), empty when the
    // template was read or the stream was empty (then only the dictionary is emptied). A
    // version above 24 or a stream beyond 2 GB changes no page; an add-in class that is not
    // registered keeps the pages read; other damage leaves one empty page.
    std::string ReadTemplate(Stream& stream);
    // Writes the template stream: the version byte 24, then the body (TfrPages). Raises
    // Exception for more than 256 pages and StreamWriteError for a template beyond 2 GB.
    void SaveTemplate(MemoryStream& stream);

    // The form property "ReportForm": the version 24 and, with StoreInDFM, the template.
    void WriteReportForm(Stream& stream);
    // Keeps the template, with StoreInDFM, in FormTemplateStream. A template size that does
    // not fit in the stream raises FormatError.
    void ReadReportForm(Stream& stream);
    // The component framework has read the host form: a template kept from "ReportForm"
    // becomes the template (LoadTemplate) and is let go.
    void Loaded();
    // The component framework reports that component is inserted or removed: a removed
    // Dataset or Preview is forgotten.
    void Notification(const void* component, TOperation operation);

    // Published settings.
    TfrDataset* Dataset = nullptr;  // not owned
    std::int32_t DefaultCopies = 1;
    bool DefaultCollate = true;
    bool GrayedButtons = false;
    TfrPreviewZoom InitialZoom = pzDefault;
    bool MDIPreview = false;
    bool ModalPreview = true;
    bool ModifyPrepared = true;
    // The preview panel (a TfrPreview) that shows this report; cleared when it is freed.
    QPointer<QWidget> Preview;
    TfrPreviewButtons PreviewButtons{pbZoom, pbLoad, pbSave, pbPrint, pbFind, pbHelp, pbExit};
    bool PrintIfEmpty = true;
    TfrReportType ReportType = rtSimple;
    bool ShowPrintDialog = true;
    bool ShowProgress = true;
    bool StoreInDFM = false;
    std::string Title;

    // Published events.
    std::function<void()> OnBeginDoc;
    std::function<void()> OnEndDoc;
    std::function<void(std::int32_t pgNo)> OnBeginPage;
    std::function<void(std::int32_t pgNo)> OnEndPage;
    std::function<void(TfrBand* Band)> OnBeginBand;
    std::function<void(TfrBand* Band)> OnEndBand;
    std::function<void(const std::string& ParName, Variant& ParValue)> OnGetValue;
    std::function<void(StringList* Memo, TfrView* View)> OnBeforePrint;
    std::function<void(const std::string& Name, const Variant& p1, const Variant& p2,
                       const Variant& p3, Variant& Val)>
        OnUserFunction;
    std::function<void(std::int32_t n)> OnProgress;
    std::function<void(TfrBand* Band)> OnBeginColumn;
    std::function<void(std::int32_t ColNo, std::int32_t& Width)> OnPrintColumn;
    std::function<void(TfrPage* Page)> OnManualBuild;
    std::function<void(TfrView* View)> OnObjectClick;
    std::function<void(TfrView* View, Qt::CursorShape& Cursor)> OnMouseOverObject;
    std::function<void()> OnPrintReport;
    std::function<void(TfrObject* Sender)> OnCustomizeObject;

    // Owned state. The store may move to a preview, which gives the report a new empty
    // store meanwhile; the report frees whichever store it holds.
    std::unique_ptr<TfrPages> Pages;
    std::unique_ptr<TfrEMFPages> EMFPages;
    // Variables, aliases and data sources of the template.
    DataDictionaryHandle Dictionary;
    // The filter of a running export (not owned); none outside an export.
    TfrExportFilterBase* ExportFilter = nullptr;
    // The running print: page list (empty = all pages), copies, collation, and
    // PrintPageFilter 0 all, 1 odd, 2 even pages.
    std::string PrintPageList;
    std::int32_t PrintCopies = 0;
    std::uint8_t PrintCollate = 0;
    std::uint8_t PrintPageFilter = 0;
    // The template page a build is working on (not owned).
    TfrPage* BuildingPage = nullptr;
    std::uint8_t SavedDoublePass = 0;
    // The name last passed to SelectPrinterByName.
    std::string PrinterName;
    // The template read from "ReportForm", until it becomes template pages.
    std::unique_ptr<MemoryStream> FormTemplateStream;
    // Set by the progress window's Cancel and by the script procedure STOPREPORT; the print
    // and build loops stop when they see it.
    std::uint8_t Terminated = 0;
    // Set: SelectPrinterByName changes no printer.
    std::uint16_t PrintToDefault = 0;
    // The report is built twice so that the total page count is known.
    std::uint16_t DoublePass = 0;
    // Set while the final pass of a build runs.
    std::uint8_t FinalPass = 0;

private:
    // The progress window's work: PrintJob with the stored print arguments; then the
    // window, when there is one, closes with mrOk.
    void PrintWorkHandler(ReportProgressWindow* sender);
};

}  // namespace fr
