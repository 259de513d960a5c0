/*
 * Builds the seed inputs for the template target. The newest form comes from SaveTemplate on a
 * report filled in memory; the older forms come from a test writer that can leave out the version
 * byte or the page marker. Hostile values and cuts are then applied to the newest form alone.
 * Their offsets come from three places: fixed positions in the header, a search by object name for
 * the entries, and a count back from the end for the trailing blocks, so the object names and the
 * order of those blocks matter.
 */
#include <algorithm>
#include <stdexcept>

#include "../FuzzControl.h"
#include "FuzzSeeds.h"
#include "HostileVariants.h"
#include "document/DataDictionaryHandle.h"
#include "document/ReportDataManager.h"
#include "document/StreamStrings.h"
#include "document/TfrBandView.h"
#include "document/TfrGlobals.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrReport.h"
#include "document/TfrSubReportView.h"
#include "platform/MemoryStream.h"
#include "support/DictionaryBlocks.h"
#include "support/OldTemplateWriter.h"
#include "support/PictureWriters.h"
#include "support/TemplateEntries.h"
#include "support/VirtualReportPrinter.h"

namespace {

using fr::fuzz::Bytes;
using enum fr::fuzz::FieldRole;

// The data manager's block as the fuzz target reads it: one string.
class SeedDataManager : public fr::ReportDataManager {
public:
    void Reset() override {}
    void ReadBlock(fr::Stream&) override {}
    // The string takes 7 bytes: two of length, four characters and one closing byte. The
    // dictionary offset in the seed function subtracts this 7, so another text here needs another
    // number there.
    void WriteBlock(fr::Stream& stream) override { fr::WriteLenString(stream, "hook"); }
};

template <typename Kind>
Kind& add(fr::TfrPage& page, const char* name) {
    auto object = std::make_unique<Kind>();
    object->Name = name;
    // The reference is taken before the pointer is moved into the page. It stays valid while the
    // page owns the object, even when ObjectList grows, because the object itself does not move.
    Kind& kept = *object;
    page.ObjectList.push_back(std::move(object));
    return kept;
}

Bytes dictionaryBlock() {
    // Called once to fill the report's dictionary and again for its size when the block is located
    // from the end, so it must give the same bytes each time.
    return fr::test::DictionaryBlock({{" Totals", ""}, {"Total", "[Amount]"}}, {{"Form1.T", "T"}});
}

// A report page of every kind and a dialog page with a control, a dictionary and the data
// manager's block, as this system writes them.
Bytes newestTemplate() {
    fr::TfrReport report;
    report.Pages->AddPage();
    fr::TfrPage& page = *report.Pages->PageList.back();
    page.ScriptLines = {"begin", "end"};
    auto& band = add<fr::TfrBandView>(page, "Band1");
    band.FrameTyp = fr::kBandMasterData;
    band.FormatText = "Customers";
    band.Master = "m";
    add<fr::TfrMemoView>(page, "Memo1").Memo = {"[Customers.Name]", "line"};
    auto& picture = add<fr::TfrPictureView>(page, "Picture1");
    picture.Picture.setGraphic(fr::Picture::makeGraphic(fr::GraphicKind::Bitmap));
    picture.Picture.graphic()->loadFromBytes(fr::test::writeBmp(fr::test::quadrants(4, 2)));
    add<fr::TfrLineView>(page, "Line1");
    add<fr::TfrSubReportView>(page, "SubReport1").PageIndex = 1;
    report.Pages->AddPage();
    fr::TfrPage& dialog = *report.Pages->PageList.back();
    dialog.Type = 1;
    add<fr::fuzz::FuzzControl>(dialog, "Edit1");
    fr::MemoryStream dictionary(dictionaryBlock());
    // The dictionary is filled by reading a ready block, which must happen before SaveTemplate
    // writes it out again.
    fr::ReadDictionary(*report.Dictionary, dictionary);
    SeedDataManager manager;
    // The hook is a plain pointer to a local object. It is set before SaveTemplate so that the
    // manager's block is written, and cleared before the function returns, since it would dangle
    // afterwards.
    fr::DataManagerHook = &manager;
    fr::MemoryStream out;
    report.SaveTemplate(out);
    fr::DataManagerHook = nullptr;
    return out.takeBytes();
}

// The same kinds in an older form, with the renamed classes and an old dictionary.
Bytes olderTemplate(int version, bool versionByte, bool marker) {
    fr::test::OldTemplateWriter writer(version, versionByte, "\x01");
    fr::TfrPage page;
    page.Size = 9;
    page.PaperWidth = 2100;
    page.PaperHeight = 2970;
    // The two page records always differ in the marker, so each older template holds one record of
    // both forms; marker decides which comes first.
    writer.page(page, marker);
    writer.page(page, !marker);
    fr::TfrLineView line;
    fr::TfrBandView band;
    fr::TfrSubReportView subReport;
    fr::TfrMemoView memo;
    memo.Memo = {"Hello"};
    fr::fuzz::FuzzControl control;
    writer.object(0, line);
    writer.object(1, band);
    writer.object(0, subReport);
    writer.object(0, memo);
    // The same memo is written a second time under another class name, so the reader has to map
    // the old name to a current class. The control below is treated the same way.
    writer.object(0, memo, "TFRFRAMEDMEMOVIEW");
    writer.raw(Bytes(8, 0));
    writer.object(0, control, "TfrFuzzControl");
    writer.object(0, control, "TFRBDELOOKUPCONTROL");
    writer.raw({254});
    // The dictionary block gets the same version as the template around it, because its old form
    // is built for a given version.
    writer.raw(fr::test::OldDictionaryBlock({{1, 0, "Customers", "Name", "Name"}},
                                            {"Data", " Name"}, version));
    return writer.bytes();
}

}  // namespace

FRPRINT_FUZZ_SEEDS(template) {
    fr::test::VirtualReportPrinter printer;
    fr::TfrGlobals::startUnit();
    // Registered first, since both template builders write a FuzzControl.
    fr::fuzz::RegisterFuzzControl();
    const Bytes newest = newestTemplate();
    fr::fuzz::Seeds seeds{{"v24", newest}};
    // Version 21 has no version byte, 22 and 23 have one. The page record with the marker comes
    // first in 22 and second in 21 and 23.
    seeds.push_back({"v21-no-version", olderTemplate(21, false, false)});
    seeds.push_back({"v22", olderTemplate(22, true, true)});
    seeds.push_back({"v23-old-page-record", olderTemplate(23, true, false)});

    // The header, the first page record, the entries and the blocks after them.
    const std::size_t page1 = 10;
    // Entries are found by object name because their positions move with the page contents. An
    // entry starts with its type (1 byte), page index (1), end offset (4) and name length (2),
    // hence the steps of 1, 2 and 6 below.
    const std::size_t band = fr::test::TemplateEntryOf(newest, "Band1");
    const std::size_t picture = fr::test::TemplateEntryOf(newest, "Picture1");
    // The dictionary's block byte, before its block, the data manager's block byte and string.
    const std::size_t dictionary = newest.size() - 7 - 1 - dictionaryBlock().size() - 1;
    fr::fuzz::addHostileVariants(seeds, "v24", newest,
                                 {{"version", 0, 1, Code},
                                  {"printer-name-length", 5, 2, Size},
                                  {"page1.marker", page1, 4, Code},
                                  {"page1.width", page1 + 8, 4, Size},
                                  {"page1.height", page1 + 12, 4, Size},
                                  {"band.type", band, 1, Code},
                                  {"band.page-index", band + 1, 1, Size},
                                  {"band.end", band + 2, 4, Offset},
                                  {"band.name-length", band + 6, 2, Size},
                                  {"picture.end", picture + 2, 4, Offset},
                                  {"dictionary.block", dictionary, 1, Code},
                                  {"dictionary.marker", dictionary + 1, 2, Code},
                                  {"dictionary.variables", dictionary + 3, 4, Size}});
    // The cuts fall in the header, in the first page record, in the middle of the band's end
    // offset (band + 2 to band + 5), further into the band, and in the middle of the dictionary's
    // variable count.
    fr::fuzz::addCuts(seeds, "v24", newest, {3, page1 + 20, band + 4, band + 40, dictionary + 5});
    return seeds;
}
