/*
 * Carries out the report's everyday tasks by passing them on: prepared files go to EMFPages, name
 * lookups to Pages, and showing to a preview panel or PreviewWindows. Showing also sets the global
 * current report, which the destructor withdraws. A template embedded in a host form arrives in
 * two steps: ReadReportForm keeps its bytes in FormTemplateStream, and Loaded later turns them
 * into pages.
 */
#include "document/TfrReport.h"

#include <QCoreApplication>

#include "document/CurrentState.h"
#include "document/ReportDataManager.h"
#include "document/ReportPreviewPanel.h"
#include "document/ReportPreviewWindows.h"
#include "document/ReportProgressWindow.h"
#include "document/TfrLocale.h"
#include "document/TfrPrinter.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"

namespace fr {
namespace {

constexpr std::int32_t kReportFormVersion = 24;

}  // namespace

TfrReport::TfrReport(Component* owner)
    : Component(owner),
      Pages(std::make_unique<TfrPages>(this)),
      EMFPages(std::make_unique<TfrEMFPages>(this)),
      Dictionary(CreateDataDictionary()) {}

// Members go in reverse order: the dictionary, the store, then the template pages.
TfrReport::~TfrReport() {
    // The members are destroyed only after this body, so the preview windows are told while pages
    // and store still exist.
    if (PreviewWindows) PreviewWindows->ReportDestroyed(*this);
    // Showing leaves the report current; nothing may reach it through those afterwards.
    if (CurrentReport == this) CurrentReport = nullptr;
    if (OuterReport == this) OuterReport = nullptr;
}

void TfrReport::ReadPreparedFile(const std::string& fileName) {
    FileStream file(fileName, FileStream::Mode::Read);
    EMFPages->ReadPreparedStream(file);
}

void TfrReport::WritePreparedFile(const std::string& fileName) {
    SaveFileStream file(fileName);
    EMFPages->WritePreparedStream(file);
    // Reached only when the whole store was written; an error above skips it.
    file.commit();
}

void TfrReport::ShowPreview() {
    // This state is set before the page count is looked at, so an empty report becomes current
    // too.
    CurrentReport = this;
    OuterReport = this;
    DocumentMode = 1;
    CurrentBand = nullptr;
    if (EMFPages->PageCount() == 0) return;
    if (Preview) {
        auto* panel = dynamic_cast<ReportPreviewPanel*>(Preview.data());
        if (!panel) throw Exception("The report's preview is no preview panel");
        panel->AttachReport(*this);
        return;
    }
    if (!PreviewWindows) throw Exception("The report cannot be shown: there is no preview");
    std::string caption = ResourceString(55207);
    if (!Title.empty()) caption.append(" - ").append(Title);
    PreviewWindows->ShowInWindow(*this, caption);
    QCoreApplication::processEvents();
}

void TfrReport::SelectPrinterByName(const std::string& name) {
    if (PrintToDefault == 0) {
        const int index = ReportPrinter->Printers().indexOf(name);
        if (index >= 0) ReportPrinter->SelectPrinterByIndex(index);
    }
    PrinterName = name;
}

TfrView* TfrReport::ObjectByName(std::string_view name) const {
    for (const auto& page : Pages->PageList) {
        if (TfrView* found = page->ObjectByName(name)) return found;
    }
    return nullptr;
}

void TfrReport::NotifyProgress(std::int32_t n) {
    if (OnProgress) {
        OnProgress(n);
        return;
    }
    if (!ShowProgress) return;
    if (ProgressWindow) {
        std::string text = ProgressWindow->BaseCaption();
        text.append("  ").append(std::to_string(n));
        // The total is shown only in the final pass of two or during an export. Page 3 of 12 then
        // reads as the base caption, two spaces, "3", the resource text and "12".
        const bool finalPassOfTwo =
            OuterReport && OuterReport->DoublePass && OuterReport->FinalPass;
        if (finalPassOfTwo || ExportFilter) {
            text.append(" ").append(ResourceString(55199)).append(" ");
            text.append(std::to_string(TotalPageCount));
        }
        ProgressWindow->SetLabel1(text);
    }
    // So the window repaints and its Cancel can be pressed.
    QCoreApplication::processEvents();
}

void TfrReport::ClearTemplate() {
    Pages->ClearPages();
    ClearDictionary(*Dictionary);
    if (DataManagerHook) DataManagerHook->Reset();
    DoublePass = 0;
}

void TfrReport::WriteReportForm(Stream& stream) {
    stream.writeI32(kReportFormVersion);
    if (!StoreInDFM) return;
    // The template is built in memory first because its size has to stand before its bytes.
    MemoryStream stored;
    SaveTemplate(stored);
    stream.writeI32(static_cast<std::int32_t>(stored.size()));
    stored.setPosition(0);
    stream.copyFrom(stored, stored.size());
}

void TfrReport::ReadReportForm(Stream& stream) {
    // Read only to move past it; the version decides nothing here.
    stream.readI32();
    // This setting tells whether a template follows, so it must already have the value it had when
    // the form was written.
    if (!StoreInDFM) return;
    const std::int32_t size = stream.readI32();
    // Checked before the kept stream is cleared, so a damaged size leaves an earlier template in
    // place.
    if (size < 0 || size > stream.remaining()) {
        throw FormatError("The report's form data holds a damaged template");
    }
    if (FormTemplateStream) {
        FormTemplateStream->clear();
    } else {
        FormTemplateStream = std::make_unique<MemoryStream>();
    }
    FormTemplateStream->copyFrom(stream, size);
    // LoadTemplate reads from the current position, so the copy is rewound for it.
    FormTemplateStream->setPosition(0);
}

void TfrReport::Loaded() {
    if (!StoreInDFM || !FormTemplateStream) return;
    LoadTemplate(*FormTemplateStream);
    // Letting the stream go makes a second call do nothing.
    FormTemplateStream.reset();
}

void TfrReport::Notification(const void* component, TOperation operation) {
    if (operation != opRemove) return;
    // Bare addresses are compared, so the caller must pass the address that the field itself
    // holds.
    if (component == Dataset) Dataset = nullptr;
    if (component == Preview.data()) Preview = nullptr;
}

}  // namespace fr
