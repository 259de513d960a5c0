// The build driver on whole builds: reports built once per record of their data set, pages
// made visible by their scripts, the template put back after every build (also one that
// raised), report variables that outlive builds, the data manager's say, exports through a
// filter of the test's own, and page editing in a designer.
#include <stdexcept>

#include "building/ReportBuildFixture.h"
#include "building/TfrExportFilterBase.h"
#include "document/ReportDataManager.h"
#include "document/TfrGlobals.h"
#include "document/TfrReportDesigner.h"
#include "platform/TfrVariables.h"
#include "support/TempFolder.h"
#include "support/TemporaryXdgHome.h"

namespace fr {
namespace {

using test::add;
using test::PrintedObject;

class BuildDriverTest : public test::ReportBuildTest {
protected:
    void SetUp() override {
        test::ReportBuildTest::SetUp();
        limitPages(50);
    }
    void TearDown() override {
        DataManagerHook = nullptr;
        DesignerType = nullptr;
        test::ReportBuildTest::TearDown();
    }
    // A page whose title prints the text.
    TfrPage& titledPage(const char* name, const std::string& text) {
        TfrPage& page = newPage();
        band(page, kBandReportTitle, 36, 30, (std::string(name) + "Title").c_str());
        memo(page, name, 36, 36, {text});
        return page;
    }
    // The first line of every object over all prepared pages, each with its page.
    std::vector<std::string> everyLine() const {
        std::vector<std::string> seen;
        for (int p = 0; p < pageCount(); ++p) {
            for (const PrintedObject& o : printed(p))
                seen.push_back(std::to_string(p) + ":" + (o.lines.empty() ? "" : o.lines[0]));
        }
        return seen;
    }
};

TEST_F(BuildDriverTest, AMultipleReportBuildsEveryPageOncePerRecordOfItsDataSet) {
    FR_NEED_DATABASE();
    numberedTable("Customers", 3, "Customer ");
    report.Dataset = dynamic_cast<TfrDataset*>(form.FindComponent("frCustomers"));
    ASSERT_NE(report.Dataset, nullptr);
    report.ReportType = rtMultiple;
    titledPage("Letter", "Dear [Customers.name]");
    titledPage("Order", "Orders of [Customers.name]");
    ASSERT_TRUE(build());
    EXPECT_EQ(ErrorText, "");
    EXPECT_EQ(everyLine(),
              (std::vector<std::string>{"0:Dear Customer 1", "1:Orders of Customer 1",
                                        "2:Dear Customer 2", "3:Orders of Customer 2",
                                        "4:Dear Customer 3", "5:Orders of Customer 3"}));
}

// The first page's script hides the second, whose own script may show it again.
TEST_F(BuildDriverTest, AnInvisiblePageIsBuiltOnlyWhenItsScriptMakesItVisible) {
    for (const bool shows : {true, false}) {
        SCOPED_TRACE(shows);
        report.Pages->ClearPages();
        titledPage("First", "First").ScriptLines = {"Page2.Visible := False"};
        TfrPage& hidden = titledPage("Hidden", "Hidden");
        if (shows) hidden.ScriptLines = {"Page2.Visible := True"};
        titledPage("Last", "Last");
        ASSERT_TRUE(build());
        EXPECT_EQ(ErrorText, "");
        if (shows) {
            EXPECT_EQ(everyLine(), (std::vector<std::string>{"0:First", "1:Hidden", "2:Last"}));
        } else {
            EXPECT_EQ(everyLine(), (std::vector<std::string>{"0:First", "1:Last"}));
        }
    }
}

// Scripts change the template while it is built, and the build moves its objects into
// their bands; afterwards it is as it was, also when the build ended by an error a host's
// handler raised. Report variables live on from build to build; the bands are gone by the
// time the build ends, and no band is current any more.
TEST_F(BuildDriverTest, TheTemplateComesBackAfterEveryBuildAndReportVariablesLiveOn) {
    ReportVariables->set("Runs", Variant(0));
    TfrPage& page = newPage();
    TfrBandView& title = band(page, kBandReportTitle, 100, 30, "Title1");
    title.ScriptLines = {"Runs := Runs + 1; Memo1.Memo := 'changed'"};
    memo(page, "Memo1", 50, 110, {"Run [Runs]"});
    band(page, kBandMasterData, 200, 30, "MasterData1", "2");
    memo(page, "Row", 50, 205, {"Row [LINE#]"});
    auto templateState = [this] {
        std::vector<std::string> state;
        for (const auto& object : report.Pages->PageAt(0).ObjectList)
            state.push_back(object->Name + " " + std::to_string(object->Left) + "," +
                            std::to_string(object->Top) + " " +
                            (object->Memo.empty() ? "" : object->Memo[0]));
        return state;
    };
    MemoryStream stream;
    report.SaveTemplate(stream);
    stream.setPosition(0);
    ASSERT_EQ(report.ReadTemplate(stream), "");
    const std::vector<std::string> before = templateState();

    TfrBand* bandAtEnd = reinterpret_cast<TfrBand*>(1);
    report.OnEndDoc = [&] { bandAtEnd = CurrentBand; };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(report.BuildReport());
        EXPECT_EQ(ErrorText, "");
        EXPECT_EQ(textsOf("Memo1"), std::vector<std::string>{"changed"});
        EXPECT_EQ(ReportVariables->value("Runs").toInt(), run);
        EXPECT_EQ(templateState(), before);
        EXPECT_EQ(bandAtEnd, nullptr);
    }

    // A host's handler that fails on the second band, in the counting pass of a two-pass
    // build: the error goes on, the template and the engine's state come back.
    report.DoublePass = 1;
    int bands = 0;
    report.OnBeginBand = [&](TfrBand*) {
        if (++bands == 2) throw std::runtime_error("the host failed");
    };
    EXPECT_THROW(report.BuildReport(), std::runtime_error);
    EXPECT_EQ(templateState(), before);
    EXPECT_EQ(pageCount(), 0);
    EXPECT_EQ(CurrentBand, nullptr);
    EXPECT_EQ(DrawingSuppressed, 0);
    EXPECT_EQ(report.FinalPass, 0);
    EXPECT_NE(report.DoublePass, 0);
    // The next build is whole.
    report.OnBeginBand = nullptr;
    ASSERT_TRUE(report.BuildReport());
    EXPECT_EQ(textsOf("Row"), (std::vector<std::string>{"Row 1", "Row 2"}));
    EXPECT_EQ(templateState(), before);
}

// A data manager a host hooks in: told the database data sets of the report and its bands
// before the build, asked whether to build, and told when the final pass has ended.
class RecordingDataManager : public ReportDataManager {
public:
    void Reset() override {}
    void ReadBlock(Stream&) override {}
    void WriteBlock(Stream&) override {}
    void BeginPrepare() override { calls.push_back("begin"); }
    void Finish() override { calls.push_back("finish"); }
    void AddDataSet(DataSet& dataSet) override { calls.push_back("add " + dataSet.Name); }
    bool CanBuild() override {
        calls.push_back("can build");
        return canBuild;
    }

    std::vector<std::string> calls;
    bool canBuild = true;
};

TEST_F(BuildDriverTest, ADataManagerHearsOfTheDataSetsAndMayRefuseTheBuild) {
    FR_NEED_DATABASE();
    numberedTable("Items", 2, "Item ");
    numberedTable("Owners", 1, "Owner ");
    report.Dataset = dynamic_cast<TfrDataset*>(form.FindComponent("frOwners"));
    TfrPage& page = newPage();
    band(page, kBandMasterData, 100, 30, "MasterData1", "frItems");
    memo(page, "Row", 50, 100, {"[Items.name]"});
    band(page, kBandDetailData, 200, 30, "DetailData1", "3");  // a count: no database
    RecordingDataManager manager;
    DataManagerHook = &manager;
    for (const bool twoPass : {false, true}) {
        SCOPED_TRACE(twoPass);
        manager.calls.clear();
        report.DoublePass = twoPass ? 1 : 0;
        ASSERT_TRUE(build());
        EXPECT_EQ(manager.calls, (std::vector<std::string>{"begin", "add Owners", "add Items",
                                                           "finish", "can build", "finish"}));
        EXPECT_EQ(textsOf("Row"), (std::vector<std::string>{"Item 1", "Item 2"}));
    }

    // Refused: nothing is built and the pages stay.
    manager.canBuild = false;
    int begun = 0;
    report.OnBeginPage = [&](std::int32_t) { ++begun; };
    EXPECT_FALSE(build());
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(textsOf("Row"), (std::vector<std::string>{"Item 1", "Item 2"}));
}

// An export filter of the test's own: it writes one line per call into its stream.
class LineFilter : public TfrExportFilterBase {
public:
    int ShowSetupDialog() override { return setupResult; }
    void BeginExport() override { put("begin " + std::to_string(TotalPageCount)); }
    void EndExport() override { put("end"); }
    void BeginPage() override { put("page"); }
    void EndPage() override {
        if (failOnPage && ++pages == failOnPage) throw Exception("The disk is full");
        put("end page");
    }
    void AddObject(std::int32_t x, std::int32_t y, TfrView& view) override {
        put(view.Name + " at " + std::to_string(x) + "," + std::to_string(y));
    }
    void put(const std::string& line) {
        ASSERT_NE(Stream, nullptr);
        Stream->write(line.data(), line.size());
        Stream->write("\n", 1);
    }

    int setupResult = 1;
    int failOnPage = 0;
    int pages = 0;
};

TEST_F(BuildDriverTest, AnExportWritesThePagesThroughTheFilterAndReplacesTheFileOnlyWhenDone) {
    TfrPage& page = newPage();
    TfrBandView& master = band(page, kBandMasterData, 100, 30, "MasterData1", "2");
    master.Flags |= kBandFormNewPage;
    memo(page, "Row", 50, 100, {"Row [LINE#]"});
    ASSERT_TRUE(build());
    ASSERT_EQ(pageCount(), 2);
    test::TempFolder folder;
    const std::string path = folder.path("out.txt");
    test::putFile(path, "old");

    LineFilter filter;
    std::vector<std::string> after;
    filter.OnAfterExport = [&](const std::string& name) {
        after.push_back(name);
        EXPECT_EQ(report.ExportFilter, &filter);
    };
    report.ExportToFile(filter, path);
    const std::string row0 = "Row at 50," + std::to_string(kMargin);
    EXPECT_EQ(test::fileText(path),
              "begin 2\npage\n" + row0 + "\nend page\npage\n" + row0 + "\nend page\nend\n");
    EXPECT_EQ(after, std::vector<std::string>{path});
    EXPECT_EQ(report.ExportFilter, nullptr);
    EXPECT_EQ(filter.Stream, nullptr);
    EXPECT_EQ(pageCount(), 2);

    struct Case {
        const char* name;
        int setupResult;
        bool proceed;
        int failOnPage;
    };
    const Case cases[] = {
        {"setup cancelled", 2, true, 0},
        {"handler stops it", 1, false, 0},
        {"second page fails", 1, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::putFile(path, "old");
        filter.setupResult = c.setupResult;
        filter.failOnPage = c.failOnPage;
        filter.pages = 0;
        filter.OnBeforeExport = [&](std::string&, bool& proceed) { proceed = c.proceed; };
        after.clear();
        if (c.failOnPage) {
            EXPECT_THROW(report.ExportToFile(filter, path), Exception);
        } else {
            report.ExportToFile(filter, path);
        }
        EXPECT_EQ(test::fileText(path), "old");
        EXPECT_TRUE(after.empty());
        EXPECT_EQ(report.ExportFilter, nullptr);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"out.txt"});
    }

    // The name the handler gives is the file written.
    filter.setupResult = 1;
    filter.failOnPage = 0;
    filter.OnBeforeExport = [&](std::string& name, bool&) { name = folder.path("renamed.txt"); };
    report.ExportToFile(filter, path);
    EXPECT_EQ(test::fileText(path), "old");
    EXPECT_EQ(test::fileText(folder.path("renamed.txt")).substr(0, 8), "begin 2\n");
    EXPECT_EQ(after, std::vector<std::string>{folder.path("renamed.txt")});
}

TEST_F(BuildDriverTest, RegisteredFiltersKeepTheirOrderAndLeaveTheTableWhenTheyGo) {
    auto descriptions = [] {
        std::vector<std::string> seen;
        for (std::int32_t i = 0; i < ExportFilterCount; ++i)
            seen.push_back(ExportFilters[static_cast<std::size_t>(i)].Description);
        return seen;
    };
    LineFilter text;
    {
        LineFilter csv;
        EXPECT_TRUE(RegisterExportFilter(text, "Text", "*.txt"));
        EXPECT_TRUE(RegisterExportFilter(csv, "CSV", "*.csv"));
        EXPECT_FALSE(RegisterExportFilter(text, "Text again", "*.txt"));
        EXPECT_EQ(descriptions(), (std::vector<std::string>{"Text", "CSV"}));
        UnregisterExportFilter(text);
        EXPECT_EQ(descriptions(), std::vector<std::string>{"CSV"});
        EXPECT_TRUE(RegisterExportFilter(text, "Text", "*.txt"));
    }
    EXPECT_EQ(descriptions(), std::vector<std::string>{"Text"});
    std::vector<std::unique_ptr<LineFilter>> many;
    while (ExportFilterCount < kMaxExportFilters) {
        many.push_back(std::make_unique<LineFilter>());
        EXPECT_TRUE(RegisterExportFilter(*many.back(), "More", "*.more"));
    }
    LineFilter oneTooMany;
    EXPECT_FALSE(RegisterExportFilter(oneTooMany, "Too many", "*.x"));
    many.clear();
    UnregisterExportFilter(text);
    EXPECT_EQ(ExportFilterCount, 0);
}

// A designer of the test's own: it adds a text to the page it is given and says so.
class AddingDesigner : public TfrReportDesigner {
public:
    void BeforeChange() override {}
    void AfterChange() override {}
    void ShowModal() override {
        shownPages = CurrentReport ? CurrentReport->Pages->PageCount() : -1;
        active = ActiveDesigner == this;
        if (!Page) return;
        auto added = std::make_unique<TfrMemoView>();
        added->Name = "Added";
        added->SetBounds(10, 10, 100, 20);
        added->Memo.add("added");
        Page->ObjectList.push_back(std::move(added));
    }
    bool Modified() const override { return true; }

    inline static int shownPages = 0;
    inline static bool active = false;
};

TEST_F(BuildDriverTest, APreparedPageEditedInTheDesignerKeepsTheEditAndTheTemplateComesBack) {
    titledPage("First", "First");
    ASSERT_TRUE(build());
    ASSERT_EQ(pageCount(), 1);
    const std::size_t templateObjects = report.Pages->PageAt(0).ObjectList.size();

    // No designer: nothing.
    report.EditPageInDesigner(0);
    EXPECT_EQ(textsOf("Added").size(), 0u);

    DesignerType = [] { return std::make_unique<AddingDesigner>(); };
    report.EditPageInDesigner(0);
    EXPECT_EQ(AddingDesigner::shownPages, 1);
    EXPECT_TRUE(AddingDesigner::active);
    EXPECT_EQ(ActiveDesigner, nullptr);
    // Without a display the question takes its default: Yes.
    EXPECT_EQ(textsOf("Added"), std::vector<std::string>{"added"});
    EXPECT_EQ(textsOf("First"), std::vector<std::string>{"First"});
    ASSERT_EQ(report.Pages->PageCount(), 1);
    EXPECT_EQ(report.Pages->PageAt(0).ObjectList.size(), templateObjects);
    EXPECT_EQ(report.Pages->PageAt(0).ObjectByName("Added"), nullptr);
}

}  // namespace
}  // namespace fr
