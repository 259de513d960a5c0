// The script property model: registering and finding properties, enumerations, the font
// sub-properties, the list methods, and what dotted names denote on a template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/ScriptFixture.h"
#include "building/ScriptProperties.h"
#include "document/ObjectFactory.h"
#include "document/TfrBandView.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "platform/Exception.h"

namespace fr {
namespace {

using test::add;
using test::addPage;
using test::ScriptTest;

// Sees every name set through its property.
class NamedView : public TfrView {
public:
    // The same name is given to RegisterAddInClass below. An object is written under it and made
    // again from it when a template is read.
    const char* className() const override { return "TfrNamedView"; }
    // Notes the name before passing it on, so a direct write to the Name field would leave no
    // trace here. That is how the test tells the two ways apart.
    void AssignProperty(const std::string& name, const Variant& value) override {
        if (name == "Name") namesSet.push_back(value.toString());
        TfrView::AssignProperty(name, value);
    }
    std::vector<std::string> namesSet;
};

// Fails once its base record is read.
class FailingView : public NamedView {
public:
    const char* className() const override { return "TfrFailingView"; }
    // The base part, which holds the name, is read completely before the failure, so the object is
    // already identified when the exception leaves.
    void ReadRecord(Stream& stream) override {
        TfrView::ReadRecord(stream);
        throw Exception("the kind's own part is damaged");
    }
};

class PropertyModelTest : public ScriptTest {
protected:
    // Setting the count back to 0 forgets the classes a test has registered, so they can't turn up
    // in the next one.
    void TearDown() override {
        AddInClassCount = 0;
        ScriptTest::TearDown();
    }
};

// The name is cut when it is registered but not when it is looked up. The 40 characters used to
// register are therefore not found again, while the first 32 of them are.
TEST_F(PropertyModelTest, NamesAreCutTo32CharactersAndFoundWithoutCaseFirstMatchFirst) {
    TfrView view;
    view.RegisterProperty("Memo.Count", 0);
    const std::string longName(40, 'x');
    view.RegisterProperty(longName, kPropertyText);
    // A second registration under the same name is added to the list, but the first entry hides
    // it: the lookup still returns type 0.
    view.RegisterProperty("MEMO.COUNT", kPropertyBoolean);

    ASSERT_NE(view.LookupProperty("memo.count"), nullptr);
    EXPECT_EQ(view.LookupProperty("memo.count")->TypeWord, 0);
    EXPECT_EQ(view.PropertyList[1]->Name, std::string(32, 'x'));
    EXPECT_EQ(view.LookupProperty(longName), nullptr);
    EXPECT_EQ(view.LookupProperty(std::string(33, 'x')), nullptr);
    EXPECT_NE(view.LookupProperty(std::string(32, 'X')), nullptr);
    // The whole name has to match. The part before the dot finds nothing.
    EXPECT_EQ(view.LookupProperty("Memo"), nullptr);
}

// An empty item in the middle is kept and one after the last ";" is dropped, so "a;;b;" gives
// three names. A single null means names without values, and a single array is taken as the whole
// list of values, not as one value.
TEST_F(PropertyModelTest, EnumerationsHoldTheirNamesAndValuesOrNamesOnly) {
    const Variant null = Variant::null();
    const std::vector<Variant> codes{9, 8, 256};
    struct Case {
        const char* names;
        std::vector<Variant> values;
        StringList expectedNames;
        Variant expectedValues;
    } cases[] = {
        {"psSolid;psDash", {0, 1}, {"psSolid", "psDash"}, std::vector<Variant>{0, 1}},
        {"a;;b;", {1, 2, 3}, {"a", "", "b"}, std::vector<Variant>{1, 2, 3}},
        {"Child1;Child2;", {null}, {"Child1", "Child2"}, null},
        {"A4;A3;Custom", {Variant(codes)}, {"A4", "A3", "Custom"}, Variant(codes)},
        // Nothing to offer: no names and no values, and no first value is ever read.
        {"", {Variant(std::vector<Variant>{})}, {}, std::vector<Variant>{}},
        {"", {}, {}, std::vector<Variant>{}},
    };
    for (const Case& c : cases) {
        TfrView view;
        view.RegisterEnumProperty("Kind", c.names, c.values);
        const TfrPropRec& record = *view.PropertyList.at(0);
        EXPECT_EQ(record.TypeWord, kPropertyEnumeration) << c.names;
        ASSERT_TRUE(record.EnumNames) << c.names;
        EXPECT_EQ(*record.EnumNames, c.expectedNames) << c.names;
        EXPECT_EQ(record.EnumValues, c.expectedValues) << c.names;
        // An enumeration is chosen from its list, so its record carries no editor.
        EXPECT_FALSE(record.Editor);
    }
    TfrView view;
    view.RegisterProperty("Plain", kPropertyWhole);
    EXPECT_FALSE(view.PropertyList[0]->EnumNames);
    // A plain property has no name list at all and unassigned values, which differs from an
    // enumeration that happens to be empty.
    EXPECT_TRUE(view.PropertyList[0]->EnumValues.isUnassigned());
}

// The hook is copied into the record at registration. Setting it later doesn't reach a record made
// earlier, and clearing it doesn't take it away from one made with it.
TEST_F(PropertyModelTest, ARecordKeepsTheEditorHookItWasRegisteredWith) {
    int calls = 0;
    TfrView early;
    early.RegisterProperties();
    TagEditorHook = [&](TfrObject&) { ++calls; };
    TfrView view;
    view.RegisterProperties();
    // The hook refers to a local counter of this test, so the global is cleared again as soon as
    // the record has its copy.
    TagEditorHook = {};

    EXPECT_FALSE(early.LookupProperty("Tag")->Editor);
    ASSERT_TRUE(view.LookupProperty("Tag")->Editor);
    view.LookupProperty("Tag")->Editor(view);
    EXPECT_EQ(calls, 1);
}

TEST_F(PropertyModelTest, TheFontSubPropertiesReadAndWriteTheTextObjectsFont) {
    TfrMemoView memo;
    memo.AssignProperty("Font.Name", "Times New Roman");
    memo.AssignProperty("font.size", 14);
    memo.AssignProperty("FONT.STYLE", 3);  // italic and bold
    // The colour doesn't fit a positive 32-bit number, so it travels through the variant as a
    // negative one. The font still ends up with the same bits.
    memo.AssignProperty("Font.Color", static_cast<std::int32_t>(0xFF000008));

    EXPECT_EQ(memo.Font.name, "Times New Roman");
    EXPECT_EQ(memo.Font.size, 14);
    EXPECT_TRUE(memo.Font.style.has(FontStyle::Italic));
    EXPECT_TRUE(memo.Font.style.has(FontStyle::Bold));
    EXPECT_FALSE(memo.Font.style.has(FontStyle::Underline));
    EXPECT_EQ(memo.Font.color, 0xFF000008u);
    EXPECT_EQ(memo.QueryProperty("Font.Name"), Variant("Times New Roman"));
    EXPECT_EQ(memo.QueryProperty("Font.Size"), Variant(14));
    EXPECT_EQ(memo.QueryProperty("Font.Style"), Variant(3));
    EXPECT_EQ(memo.QueryProperty("Font.Color"), Variant(static_cast<std::int32_t>(0xFF000008)));
    // A font part that isn't known reads as null and doesn't raise.
    EXPECT_TRUE(memo.QueryProperty("Font.Width").isNull());
    EXPECT_THROW(memo.AssignProperty("Font.Size", "large"), VariantConversionError);
    // The conversion fails before the font is changed, so the size set earlier is still there.
    EXPECT_EQ(memo.Font.size, 14);
}

TEST_F(PropertyModelTest, ListMethodsWorkOnTheLinesUnderTheirListName) {
    const Variant null = Variant::null();
    struct Case {
        const char* method;
        Variant p1, p2, p3;
        StringList lines;
        Variant result;
    } cases[] = {
        {"SETINDEXPROPERTY", "MEMO", 1, "x", {"a", "x", "c"}, null},
        {"GETINDEXPROPERTY", "MEMO", 2, null, {"a", "b", "c"}, "c"},
        {"GETINDEXPROPERTY", "LINES", 0, null, {"a", "b", "c"}, "a"},
        {"SETINDEXPROPERTY", "LINES", 0, "y", {"y", "b", "c"}, null},
        // Once, though both list names go over the same lines.
        {"MEMO.ADD", "'d' + 'e'", "", "", {"a", "b", "c", "de"}, null},
        {"LINES.ADD", "1 + 2", "", "", {"a", "b", "c", "3"}, null},
        {"MEMO.DELETE", "2 - 2", "", "", {"b", "c"}, null},
        {"LINES.CLEAR", "", "", "", {}, null},
        {"MEMO.INDEXOF", "'B'", "", "", {"a", "b", "c"}, 1},
        {"LINES.INDEXOF", "'z'", "", "", {"a", "b", "c"}, -1},
        {"MEMO.SORT", "", "", "", {"a", "b", "c"}, null},
        // The index methods name their list exactly.
        {"SETINDEXPROPERTY", "Memo", 0, "z", {"a", "b", "c"}, null},
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh object, so a line changed by one method can't affect the
        // next.
        TfrMemoView memo;
        memo.Memo = {"a", "b", "c"};
        EXPECT_EQ(memo.InvokeMethod(c.method, c.p1, c.p2, c.p3), c.result) << c.method;
        EXPECT_EQ(memo.Memo, c.lines) << c.method;
    }
    // Other kinds know the lines under "MEMO" only.
    TfrLineView line;
    line.Memo = {"a"};
    // A list name the object doesn't know gives null and changes nothing, without an error.
    EXPECT_TRUE(line.InvokeMethod("SETINDEXPROPERTY", "LINES", 0, "x").isNull());
    EXPECT_TRUE(line.InvokeMethod("LINES.ADD", "'x'", "", "").isNull());
    EXPECT_EQ(line.Memo, StringList{"a"});
}

TEST_F(PropertyModelTest, LineNumbersOutsideTheListRaiseTheListIndexError) {
    TfrMemoView memo;
    memo.Memo = {"a", "b"};
    // Two lines have the numbers 0 and 1, so 2 is the first one past the end.
    EXPECT_THROW(memo.InvokeMethod("SETINDEXPROPERTY", "MEMO", 2, "x"), ListIndexError);
    EXPECT_THROW(memo.InvokeMethod("GETINDEXPROPERTY", "LINES", -1, Variant::null()),
                 ListIndexError);
    EXPECT_THROW(memo.InvokeMethod("MEMO.DELETE", "5", "", ""), ListIndexError);
    // Text that is no number fails in the conversion, before any line number is checked, and so
    // raises a different error.
    EXPECT_THROW(memo.InvokeMethod("GETINDEXPROPERTY", "MEMO", "first", Variant::null()),
                 VariantConversionError);
    // None of the failed calls has changed the lines.
    EXPECT_EQ(memo.Memo, (StringList{"a", "b"}));
}

// Holds the report together with plain pointers into it, which stay valid for as long as the
// report does.
class DottedNameTest : public PropertyModelTest {
protected:
    // Two pages: Memo1 and the band PageHeader1 on the first, another memo1 on the second.
    void SetUp() override {
        PropertyModelTest::SetUp();
        TfrReport built;
        TfrPage& first = addPage(built);
        add<TfrMemoView>(first, "Memo1");
        // A band view keeps its band type in FrameTyp.
        add<TfrBandView>(first, "PageHeader1").FrameTyp = kBandPageHeader;
        // The same name in another case, on a later page. It makes sure that a search without
        // regard to case stops at the first page's object.
        add<TfrLineView>(addPage(built), "memo1");
        // The report built here ends with this function, so the pointers are taken from the one
        // read back, which the fixture keeps.
        report = reloaded(built);
        memo = report->Pages->PageAt(0).ObjectList[0].get();
        band = report->Pages->PageAt(0).ObjectList[1].get();
        second = &report->Pages->PageAt(1);
    }

    std::unique_ptr<TfrReport> report;
    TfrObject* memo = nullptr;
    TfrObject* band = nullptr;
    TfrObject* second = nullptr;
};

// A dotted name is first tried as a property of the current object, then its first part as an
// object or page. "Memo1.Lines.Count" splits at the first dot only, leaving "Lines.Count" as the
// property.
TEST_F(DottedNameTest, ANameDenotesAnObjectOrPageOfTheReportOrTheCurrentObject) {
    struct Case {
        const char* name;
        TfrView* current;
        TfrObject* object;
        const char* property;
    } cases[] = {
        {"Memo1.Left", nullptr, memo, "Left"},
        {"memo1.left", nullptr, memo, "left"},
        {"PAGE2.Visible", nullptr, second, "Visible"},
        {"page2.Visible", nullptr, second, "Visible"},
        {"PageHeader1.Top", nullptr, band, "Top"},
        {"Memo1.Lines.Count", nullptr, memo, "Lines.Count"},
        {"Visible", static_cast<TfrView*>(memo), memo, "Visible"},
        {"Font.Name", static_cast<TfrView*>(memo), memo, "Font.Name"},
        {"Visible", nullptr, nullptr, "Visible"},
        // No property named Lines, and no object named Nothing.
        {"Lines.Count", static_cast<TfrView*>(memo), nullptr, "Count"},
        {"Nothing.Left", static_cast<TfrView*>(memo), nullptr, "Left"},
    };
    for (const Case& c : cases) {
        // Each case sets its own current object, including none, so nothing carries over from the
        // case before.
        CurrentObject = c.current;
        const ResolvedProperty resolved = ResolveObjectProperty(c.name);
        EXPECT_EQ(resolved.Object, c.object) << c.name;
        EXPECT_EQ(resolved.PropertyName, c.property) << c.name;
        if (resolved.Object) {
            // Resolving a name also fills the object's property list, so the caller can look the
            // property up at once.
            EXPECT_FALSE(resolved.Object->PropertyList.empty()) << c.name;
        }
    }
}

TEST_F(DottedNameTest, APagePartThatIsNoPageRaises) {
    // What follows "Page" must be a number as a whole: "2Title" is not one, so the conversion
    // raises.
    EXPECT_THROW(ResolveObjectProperty("Page2Title.Top"), ConvertError);
    EXPECT_THROW(ResolveObjectProperty("PAGE3.Visible"), ListIndexError);
    // Page numbers in names start at 1, so Page0 falls before the first page just as PAGE3 falls
    // after the last of two.
    EXPECT_THROW(ResolveObjectProperty("Page0.Visible"), ListIndexError);
}

// Without a report every dotted name fails, even "Font.Name", which the current object would
// otherwise answer. A name without a dot still goes to the current object.
TEST_F(DottedNameTest, WithNoReportCurrentADottedNameDenotesNoObject) {
    CurrentReport = nullptr;
    CurrentObject = static_cast<TfrView*>(memo);
    EXPECT_EQ(ResolveObjectProperty("Memo1.Left").Object, nullptr);
    EXPECT_EQ(ResolveObjectProperty("PAGE1.Visible").Object, nullptr);
    EXPECT_EQ(ResolveObjectProperty("Font.Name").Object, nullptr);
    EXPECT_EQ(ResolveObjectProperty("Visible").Object, memo);
}

TEST_F(DottedNameTest, NamedPropertiesReadAndWriteOnlyWhatTheObjectLists) {
    EXPECT_TRUE(AssignNamedProperty("Memo1.Left", 40));
    EXPECT_EQ(read("MEMO1.LEFT"), Variant(40));
    // The text is split at its line break, so the object then holds two lines.
    EXPECT_TRUE(AssignNamedProperty("memo1.Memo", "one\r\ntwo"));
    EXPECT_EQ(read("Memo1.Lines.Count"), Variant(2));
    EXPECT_TRUE(AssignNamedProperty("PAGE2.Columns", 3));
    EXPECT_EQ(report->Pages->PageAt(1).Columns, 3);
    EXPECT_EQ(read("PageHeader1.OnFirstPage"), Variant(true));

    // Handled by the kind, but not in its list: no access by name.
    Variant value = "kept";
    EXPECT_FALSE(QueryNamedProperty("Memo1.DataField", value));
    EXPECT_FALSE(AssignNamedProperty("PageHeader1.FrameTyp", 5));
    EXPECT_FALSE(AssignNamedProperty("Memo1.Nonsense", 1));
    EXPECT_FALSE(QueryNamedProperty("Nobody.Left", value));
    EXPECT_EQ(value, Variant("kept"));
    // Had the write to FrameTyp been let through, the header would now be a band of another type.
    EXPECT_EQ(static_cast<TfrBandView*>(band)->BandType(), kBandPageHeader);
}

// Reading a template and generating a name both have to go through AssignProperty, so that a class
// overriding it learns its object's name.
TEST_F(PropertyModelTest, ObjectsReadFromATemplateAndGeneratedNamesAreNamedThroughTheirProperty) {
    RegisterAddInClass("TfrNamedView", [] { return std::unique_ptr<TfrView>(new NamedView); });
    RegisterAddInClass("TfrFailingView", [] { return std::unique_ptr<TfrView>(new FailingView); });
    TfrReport built;
    TfrPage& page = addPage(built);
    add<NamedView>(page, "Named1");
    add<FailingView>(page, "Failing1");
    const std::unique_ptr<TfrReport> back = reloaded(built);

    // The object whose own part failed to read is kept on the page and not dropped.
    ASSERT_EQ(back->Pages->PageAt(0).ObjectList.size(), 2u);
    auto& named = static_cast<NamedView&>(*back->Pages->PageAt(0).ObjectList[0]);
    auto& failing = static_cast<FailingView&>(*back->Pages->PageAt(0).ObjectList[1]);
    EXPECT_EQ(named.namesSet, std::vector<std::string>{"Named1"});
    // The name is set exactly once even though ReadRecord ended with an exception.
    EXPECT_EQ(failing.namesSet, std::vector<std::string>{"Failing1"});

    NamedView fresh;
    fresh.BaseName = "Named";
    // Named1 is taken by the object in the report read back, so the next free number is 2.
    fresh.MakeUniqueName();
    EXPECT_EQ(fresh.namesSet, std::vector<std::string>{"Named2"});
    EXPECT_EQ(fresh.Name, "Named2");
}

}  // namespace
}  // namespace fr
