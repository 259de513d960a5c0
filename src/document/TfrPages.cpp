/*
 * Loads and saves a report template as two flags and a printer name followed by blocks, each
 * opened by one byte that tells pages, objects, dictionary and data manager apart. Pages come
 * before the objects, because an object entry refers to its page by index. Each object entry of
 * the current form also carries the stream position where it ends, which lets the reader step over
 * an entry it cannot read and go on with the next. Loading works on the owning report and moves
 * CurrentPage along as objects are created.
 */
#include "document/TfrPages.h"

#include <exception>
#include <limits>
#include <optional>
#include <utility>

#include "document/CurrentState.h"
#include "document/DataDictionaryHandle.h"
#include "document/ObjectFactory.h"
#include "document/ReportDataManager.h"
#include "document/StreamStrings.h"
#include "document/TfrGlobals.h"
#include "document/TfrLocale.h"
#include "document/TfrPrinter.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/StreamWindow.h"

namespace fr {
namespace {

// Block bytes of the template body; 0 to 10 open an object entry.
constexpr std::uint8_t kPageBlock = 255;
constexpr std::uint8_t kDictionaryBlock = 254;
constexpr std::uint8_t kDataManagerBlock = 253;
constexpr std::uint8_t kLastObjectCode = 10;

// The one-character printer name that stands for the virtual printer.
constexpr char kVirtualPrinterMark[] = "\x01";
// Reading and writing both translate between the mark and this resource text, so a template does
// not depend on the wording of the virtual printer's name.
constexpr std::int32_t kVirtualPrinterNameId = 55007;

// An add-in class of old templates that is a text object followed by 8 bytes of its own.
constexpr char kFramedMemoClass[] = "TFRFRAMEDMEMOVIEW";
constexpr std::int64_t kFramedMemoExtra = 8;

// Lookup controls of older database layers are read as the current one.
std::string renamedClass(std::string className) {
    const CodePage& codePage = CodePage::ansi();
    if (codePage.sameText(className, "TFRBDELOOKUPCONTROL") ||
        codePage.sameText(className, "TFRIBXLOOKUPCONTROL")) {
        return "TfrDBLookupControl";
    }
    return className;
}

std::int32_t checkedPosition(std::int64_t position) {
    // Positions are stored in 32 bits; a template beyond that could not be read back.
    if (position > std::numeric_limits<std::int32_t>::max()) throw StreamWriteError();
    return static_cast<std::int32_t>(position);
}

}  // namespace

TfrPage& TfrPages::PageAt(int index) const {
    if (index < 0 || index >= PageCount()) throw ListIndexError(index);
    return *PageList[static_cast<std::size_t>(index)];
}

void TfrPages::AddPage() {
    PageList.push_back(std::make_unique<TfrPage>(DefaultPaperSize, 0, 0, -1, 0));
}

void TfrPages::ReadTemplateBody(Stream& stream) {
    TfrReport& report = *OwnerReport;
    // The list must be empty before the first page block: AddPage appends, and the page indexes in
    // the object entries count from this template's first page.
    report.ClearTemplate();
    report.PrintToDefault = stream.readU16();
    report.DoublePass = stream.readU16();
    std::string printer = ReadVersionedString(stream);
    if (printer == kVirtualPrinterMark) printer = ResourceString(kVirtualPrinterNameId);
    report.SelectPrinterByName(printer);
    bool reading = true;
    // No block marks the end of the body. Reading stops at the end of the stream, after the data
    // manager's block, or at an entry whose end position is unusable.
    while (reading && stream.position() < stream.size()) {
        const std::uint8_t block = stream.readU8();
        if (block == kPageBlock) {
            AddPage();
            PageList.back()->ReadPageRecord(stream);
        } else if (block == kDictionaryBlock) {
            ReadDictionary(*report.Dictionary, stream);
        } else if (block == kDataManagerBlock) {
            // This block is the last one. Without a hook its bytes stay unread, which does no harm
            // because nothing is read after it.
            if (DataManagerHook) DataManagerHook->ReadBlock(stream);
            reading = false;
        } else if (block > kLastObjectCode) {
            // Codes 11 to 252 land here. A block has no general length field, so an unknown one
            // cannot be stepped over.
            throw FormatError("The template holds an unknown block " + std::to_string(block));
        } else {
            reading = readObjectEntry(stream, block);
        }
    }
    // Checked only after the loop, so that one missing class does not keep the remaining entries
    // from being read. When it raises, AfterTemplateLoad is not called on the objects.
    if (ErrorRecorded) throw ClassNotFoundError(CodePage::ansi().toUtf8(ErrorText));
    for (const auto& page : PageList) {
        for (const auto& object : page->ObjectList) {
            object->AfterTemplateLoad();
        }
    }
}

bool TfrPages::readObjectEntry(Stream& stream, std::uint8_t typeCode) {
    const bool withEnd = StreamVersion >= 24;
    // Tells the handler below whether the end field has already been consumed; reading it a second
    // time would take four bytes of the record for a position.
    bool endTried = false;
    std::optional<std::int64_t> end;
    // The entry's end must lie after its own field and within the stream; otherwise the
    // stream cannot be followed past this entry.
    auto readEnd = [&] {
        endTried = true;
        const std::int64_t stored = stream.readI32();
        // With the field at 100 to 103 the position is now 104: a stored 104 is an empty record
        // and passes, 103 would lead backwards and is refused.
        if (stored >= stream.position() && stored <= stream.size()) end = stored;
        return end.has_value();
    };
    try {
        std::uint8_t code = typeCode;
        std::string className;
        bool framedMemo = false;
        if (typeCode == kAddInObject) {
            className = renamedClass(ReadVersionedString(stream));
            framedMemo = CodePage::ansi().sameText(className, kFramedMemoClass);
            // Only the type code changes: the entry is read as a plain text object, and the
            // class's own 8 bytes are skipped after its record.
            if (framedMemo) code = kMemoObject;
        }
        // A page index outside the list raises here and is handled below. With three pages, index
        // 7 makes the handler read the end field and skip the entry.
        TfrPage& page = PageAt(stream.readU8());
        CurrentPage = &page;
        std::unique_ptr<TfrView> made = CreateObjectByType(code, className);
        if (withEnd && !readEnd()) return false;
        TfrView* object = made.get();
        // The page takes ownership before the record is read, so an object whose record fails
        // stays on the page with what it has read so far.
        if (made) page.ObjectList.push_back(std::move(made));
        // The record reads only the entry's own bytes.
        StreamWindow record(stream, end.value_or(stream.size()));
        if (object) {
            // Kinds that mirror the name elsewhere see it also when the record fails.
            try {
                object->ReadRecord(record);
            } catch (const std::exception&) {
                object->AssignProperty("Name", object->Name);
                throw;
            }
            object->AssignProperty("Name", object->Name);
        }
        if (framedMemo) record.readBytes(kFramedMemoExtra);
        // Jumps to the stored end even if the record reader stopped early, so that the next block
        // byte is read from the right place.
        if (end) stream.setPosition(*end);
    } catch (const std::exception&) {
        if (!withEnd) return true;
        // A failure before the end position leaves the stream just before it.
        if (!endTried) {
            try {
                readEnd();
            } catch (const Exception&) {
                // The stream ends inside the entry.
            }
        }
        if (!end) return false;
        stream.setPosition(*end);
    }
    return true;
}

void TfrPages::WriteTemplateBody(Stream& stream) {
    // The page index is written as one byte, so 256 pages use the indexes 0 to 255 and one more
    // would wrap to 0.
    if (PageCount() > kMaxTemplatePages) {
        throw Exception("A template holds at most " + std::to_string(kMaxTemplatePages) +
                        " pages; this one has " + std::to_string(PageCount()));
    }
    if (!ReportPrinter) throw Exception("The printer object has not been started");
    TfrReport& report = *OwnerReport;
    stream.writeU16(report.PrintToDefault);
    stream.writeU16(report.DoublePass);
    const StringList& printers = ReportPrinter->Printers();
    const int index = ReportPrinter->PrinterIndex();
    // A printer index outside the list, such as -1, is stored as an empty name.
    std::string printer = index >= 0 && index < printers.count() ? printers[index] : "";
    if (printer == ResourceString(kVirtualPrinterNameId)) printer = kVirtualPrinterMark;
    WriteLenString(stream, printer);
    // All page records go out before the first object entry, because readObjectEntry looks up the
    // page by index and needs it in the list.
    for (const auto& page : PageList) {
        stream.writeU8(kPageBlock);
        page->WritePageRecord(stream);
    }
    for (int i = 0; i < PageCount(); ++i) {
        for (const auto& object : PageList[static_cast<std::size_t>(i)]->ObjectList) {
            stream.writeU8(object->ObjectType);
            if (object->ObjectType == kAddInObject) WriteLenString(stream, AddInClassName(*object));
            stream.writeU8(static_cast<std::uint8_t>(i));
            const std::int64_t endAt = stream.position();
            // Reserves the end field, which is filled in once the record's length is known. With
            // the field at 500 and a 40-byte record from 504, the end stored is 544. The later
            // seek to the stream's end continues correctly only because the record is the last
            // thing written.
            stream.writeI32(0);
            // Templates hold full records.
            const std::uint8_t compact = std::exchange(object->Compact, 0);
            object->WriteRecord(stream);
            object->Compact = compact;
            const std::int32_t end = checkedPosition(stream.position());
            stream.setPosition(endAt);
            stream.writeI32(end);
            stream.seek(0, SeekOrigin::End);
        }
    }
    stream.writeU8(kDictionaryBlock);
    WriteDictionary(*report.Dictionary, stream);
    // Must stay the last block, since ReadTemplateBody stops after it; without a hook the body
    // ends with the dictionary.
    if (DataManagerHook) {
        stream.writeU8(kDataManagerBlock);
        DataManagerHook->WriteBlock(stream);
    }
}

void TfrPages::ApplyBandAlign() {
    if (!MeasureBitmap) return;
    for (const auto& page : PageList) {
        for (const auto& object : page->ObjectList) {
            // Set for each object before Paint, because the band rule is worked out against the
            // current page. The drawing itself is not used; only the placement it causes matters.
            CurrentPage = page.get();
            if (object->BandAlign != baNone) object->Paint(MeasureBitmap->canvas());
        }
    }
}

}  // namespace fr
