// The CUPS printers as the test scheduler serves them: Windows codes for its papers and
// bins, metrics of the sheet and its printable area at the printer's resolution, and each
// printer loaded once.
#include <QPrinter>
#include <algorithm>
#include <set>

#include "platform/printing/CupsPrintSystem.h"
#include "support/TestPrinters.h"

namespace fr {
namespace {

using namespace test;

const PrinterPaper* paperNamed(const std::vector<PrinterPaper>& papers, const std::string& name) {
    auto found = std::find_if(papers.begin(), papers.end(),
                              [&](const PrinterPaper& paper) { return paper.name == name; });
    return found == papers.end() ? nullptr : &*found;
}

TEST(CupsPrintSystemTest, PapersCarryTheirWindowsCodesOnceEach) {
    FR_REQUIRE_TEST_QUEUES(queues);
    CupsPrintSystem system;
    const std::vector<PrinterPaper> papers = system.papers(queues.queue);
    ASSERT_FALSE(papers.empty());
    struct Case {
        const char* name;
        int code;
    };
    for (auto [name, code] : {Case{"A4", 9}, Case{"A3", 8}, Case{"A5", 11}, Case{"US Legal", 5},
                              Case{"Executive", 7}}) {
        const PrinterPaper* paper = paperNamed(papers, name);
        ASSERT_NE(paper, nullptr) << name;
        EXPECT_EQ(paper->code, code) << name;
    }
    // ANSI A comes first in the driver's list and holds code 1; US Letter is the same sheet.
    EXPECT_EQ(paperNamed(papers, "ANSI A")->code, 1);
    EXPECT_EQ(paperNamed(papers, "US Letter"), nullptr);
    // A paper without a Windows code is a custom size: no code of a Windows driver's range
    // (from 257) can pick it.
    EXPECT_EQ(paperNamed(papers, "A0")->code, kCustomPaperCode);
    std::set<int> codes;
    for (const PrinterPaper& paper : papers) {
        EXPECT_LE(paper.code, kCustomPaperCode) << paper.name;
        if (paper.code != kCustomPaperCode) {
            EXPECT_TRUE(codes.insert(paper.code).second) << paper.name;
        }
    }

    const std::optional<DeviceSettings> defaults = system.defaultSettings(queues.queue);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->paperCode, 9);
    EXPECT_EQ(defaults->orientation, PaperOrientation::portrait);
}

TEST(CupsPrintSystemTest, MediaSourcesAreTheBins) {
    FR_REQUIRE_TEST_QUEUES(queues);
    CupsPrintSystem system;
    std::vector<std::pair<int, std::string>> bins;
    for (const PrinterBin& bin : system.bins(queues.trayQueue))
        bins.emplace_back(bin.code, bin.mediaSource);
    EXPECT_EQ(bins, (std::vector<std::pair<int, std::string>>{
                        {7, "auto"}, {1, "top"}, {2, "bottom"}, {4, "manual"}}));
    // A PPD queue tells no default source: the device's own default applies.
    EXPECT_EQ(system.defaultSettings(queues.trayQueue)->defaultSource, -1);

    EXPECT_TRUE(system.bins(queues.queue).empty());
    EXPECT_EQ(system.defaultSettings(queues.queue)->defaultSource, -1);
}

TEST(CupsPrintSystemTest, MetricsAreThoseOfTheSheetAsOriented) {
    FR_REQUIRE_TEST_QUEUES(queues);
    CupsPrintSystem system;
    struct Case {
        const std::string* queue;
        PaperOrientation orientation;
        DeviceMetrics metrics;
    };
    // 210 x 297 mm at 1200 dpi. The tray queue's border is 18 points (300 pixels) on every
    // side. The margin queue's is 18, 72, 54 and 36 points (300, 1200, 900 and 600 pixels)
    // left, top, right and bottom of the sheet; landscape lays the page's left edge on the
    // sheet's bottom and its top on the sheet's left, so the page has 600 on the left, 300
    // on top, 1200 on the right and 900 at the bottom.
    using enum PaperOrientation;
    for (const Case& c : {
             Case{&queues.trayQueue, portrait, {1200, 1200, 9921, 14031, 300, 300, 9321, 13431}},
             Case{&queues.trayQueue, landscape, {1200, 1200, 14031, 9921, 300, 300, 13431, 9321}},
             Case{&queues.marginQueue, portrait, {1200, 1200, 9921, 14031, 300, 1200, 8721, 12231}},
             Case{&queues.marginQueue, landscape, {1200, 1200, 14031, 9921, 600, 300, 12231, 8721}},
             Case{&queues.queue, portrait, {1200, 1200, 9921, 14031, 0, 0, 9921, 14031}},
         }) {
        DeviceSettings a4;
        a4.orientation = c.orientation;
        std::optional<DeviceState> state = system.apply(*c.queue, a4);
        ASSERT_TRUE(state) << *c.queue;
        EXPECT_EQ(state->metrics, c.metrics) << *c.queue << " " << static_cast<int>(c.orientation);
    }
}

struct OfferedOption {
    std::string name;
    std::vector<std::string> values;
    std::string defaultValue;
    bool operator==(const OfferedOption&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OfferedOption& option) {
    out << option.name << " {";
    for (const std::string& value : option.values)
        out << " " << value;
    return out << " } default " << option.defaultValue;
}

std::optional<OfferedOption> offered(const std::vector<PrinterOption>& options,
                                     const std::string& name) {
    for (const PrinterOption& option : options) {
        if (option.name != name) continue;
        OfferedOption result{name, {}, option.defaultValue};
        for (const PrinterOption::Choice& choice : option.choices)
            result.values.push_back(choice.value);
        return result;
    }
    return std::nullopt;
}

TEST(CupsPrintSystemTest, OptionsAreThoseThePrinterListsWithItsDefaults) {
    FR_REQUIRE_TEST_QUEUES(queues);
    CupsPrintSystem system;
    const std::vector<PrinterOption> trays = system.options(queues.trayQueue);
    // The tray queue's PPD: Duplex, ColorModel, cupsPrintQuality and Resolution are offered
    // as the IPP attributes the scheduler makes of them; PDFVer has no such attribute.
    for (const OfferedOption& expected : {
             OfferedOption{"sides",
                           {"one-sided", "two-sided-long-edge", "two-sided-short-edge"},
                           "one-sided"},
             OfferedOption{"print-color-mode", {"monochrome", "color"}, "color"},
             OfferedOption{"print-quality", {"3", "4", "5"}, "4"},
             OfferedOption{"printer-resolution",
                           {"150dpi", "300dpi", "600dpi", "1200dpi", "2400dpi"},
                           "300dpi"},
             OfferedOption{"PDFVer", {"1.1", "1.2", "1.3", "1.4", "1.5"}, "1.2"},
         }) {
        EXPECT_EQ(offered(trays, expected.name), expected);
    }
    // The print's own settings, the bins, settings with one value and the PPD's options that
    // an IPP attribute stands for are not offered.
    for (const char* name :
         {"copies", "media", "media-col", "media-source", "orientation-requested", "page-ranges",
          "multiple-document-handling", "job-hold-until", "output-bin", "PageSize", "PageRegion",
          "InputSlot", "Duplex", "ColorModel", "cupsPrintQuality", "Resolution"}) {
        EXPECT_EQ(offered(trays, name), std::nullopt) << name;
    }
    const auto pdfVersion = std::find_if(trays.begin(), trays.end(),
                                         [](const PrinterOption& o) { return o.name == "PDFVer"; });
    ASSERT_NE(pdfVersion, trays.end());
    EXPECT_EQ(pdfVersion->label, "PDF version");

    // The plain queue prints one-sided only: nothing to choose there.
    const std::vector<PrinterOption> plain = system.options(queues.queue);
    EXPECT_EQ(offered(plain, "sides"), std::nullopt);
    EXPECT_TRUE(offered(plain, "PDFVer"));
    EXPECT_TRUE(system.options("no-such-printer").empty());

    // Asked for once per printer.
    const int queries = system.queryCount();
    system.options(queues.trayQueue);
    EXPECT_EQ(system.queryCount(), queries);
}

TEST(CupsPrintSystemTest, TheDeviceDecidesWhatItTakes) {
    FR_REQUIRE_TEST_QUEUES(queues);
    CupsPrintSystem system;
    struct Case {
        const char* what;
        int code;
        int width, length;  // custom size, tenths of a millimetre
        int acceptedCode;
        int acceptedWidth, acceptedLength;
        int sheetWidthPixels;
    };
    for (const Case& c : {
             Case{"a paper of the list", 8, 0, 0, 8, 0, 0, 14031},
             Case{"a custom size", kCustomPaperCode, 1000, 1500, kCustomPaperCode, 1000, 1500,
                  4724},
             Case{"a custom size equal to A4 stays custom", kCustomPaperCode, 2100, 2970,
                  kCustomPaperCode, 2100, 2970, 9921},
             Case{"a code no one has gives the default paper", 9999, 0, 0, 9, 0, 0, 9921},
             Case{"a custom size of nothing gives the default paper", kCustomPaperCode, 0, 0, 9, 0,
                  0, 9921},
         }) {
        DeviceSettings requested;
        requested.paperCode = c.code;
        requested.setCustomSize(c.width, c.length);
        requested.defaultSource = 2;
        std::optional<DeviceState> state = system.apply(queues.trayQueue, requested);
        ASSERT_TRUE(state) << c.what;
        EXPECT_EQ(state->settings.paperCode, c.acceptedCode) << c.what;
        if (c.acceptedCode == kCustomPaperCode) {
            EXPECT_EQ(state->settings.customWidthTenthsMm(), c.acceptedWidth) << c.what;
            EXPECT_EQ(state->settings.customLengthTenthsMm(), c.acceptedLength) << c.what;
        }
        EXPECT_EQ(state->metrics.physicalWidthPixels, c.sheetWidthPixels) << c.what;
        // The bin is the job's: kept as asked.
        EXPECT_EQ(state->settings.defaultSource, 2) << c.what;
    }
}

TEST(CupsPrintSystemTest, EachPrinterIsLoadedOnceAndEachPaperWorkedOutOnce) {
    FR_REQUIRE_TEST_QUEUES(queues);
    CupsPrintSystem system;
    system.papers(queues.trayQueue);
    EXPECT_EQ(system.queryCount(), 1);
    DeviceSettings a4;
    DeviceSettings a3;
    a3.paperCode = 8;
    system.apply(queues.trayQueue, a4);
    system.apply(queues.trayQueue, a3);
    const int requests = cupsRequestCount(queues);
    for (int page = 0; page < 50; ++page) {
        system.apply(queues.trayQueue, page % 2 ? a3 : a4);
        system.papers(queues.trayQueue);
        system.bins(queues.trayQueue);
    }
    EXPECT_EQ(system.queryCount(), 1);
    EXPECT_EQ(cupsRequestCount(queues), requests);

    // A printer the scheduler does not know is asked for once, then known to be missing.
    EXPECT_FALSE(system.apply("no-such-printer", a4));
    EXPECT_FALSE(system.defaultSettings("no-such-printer"));
    EXPECT_EQ(system.queryCount(), 2);
}

}  // namespace
}  // namespace fr
