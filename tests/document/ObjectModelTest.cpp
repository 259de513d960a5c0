/*
 * Checks how report objects are made, named, stored and found again. CreateObjectByType turns a
 * type code into an object and takes the next id; code 10 goes through the table filled by
 * RegisterAddInClass, whose names are also what the page stream stores. MakeUniqueName looks for a
 * free name in CurrentReport, and for controls also in HiddenDialogForm. The id counter, the
 * add-in table and the error text are global, so tests compare ids with a value read beforehand,
 * and the table is emptied after each test.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "document/ObjectFactory.h"
#include "document/PageStreamEntry.h"
#include "document/ReportLibraryFixture.h"
#include "document/TfrBandView.h"
#include "document/TfrControl.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrReport.h"
#include "document/TfrSubReportView.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/MemoryStream.h"

namespace fr {
namespace {

// An add-in class as an embedding program would register it.
class TfrTestControl : public TfrControl {
public:
    const char* className() const override { return "TfrTestControl"; }
};

std::unique_ptr<TfrView> createTestControl() {
    return std::make_unique<TfrTestControl>();
}

class ObjectModelTest : public test::ReportLibraryTest {
protected:
    // The add-in table outlives a test, and setting its count to 0 empties it. Otherwise entries
    // would pile up, and the test that registers 32 classes would reach the limit too early.
    void TearDown() override {
        AddInClassCount = 0;
        test::ReportLibraryTest::TearDown();
    }

    // Appends a template page holding text objects of the given names.
    void addPage(const std::vector<std::string>& names) {
        auto page = std::make_unique<TfrPage>();
        for (const std::string& name : names) {
            auto object = std::make_unique<TfrMemoView>();
            object->Name = name;
            page->ObjectList.push_back(std::move(object));
        }
        report.Pages->PageList.push_back(std::move(page));
        // MakeUniqueName takes no report argument and searches the current one, so the names added
        // here count only once this is set.
        CurrentReport = &report;
    }

    TfrReport report;
};

TEST_F(ObjectModelTest, KindsAndTheirDefaults) {
    struct Case {
        std::uint8_t code;
        const char* className;
        const char* baseName;
        std::uint16_t flags;
        std::uint16_t frameTyp;
        Color fill;
    };
    for (const auto& c : {Case{0, "TfrMemoView", "Memo", 3, 0, kNoColor},
                          Case{1, "TfrPictureView", "Picture", 5, 0, kNoColor},
                          Case{2, "TfrBandView", "Band", 0x30, 0, kNoColor},
                          Case{3, "TfrSubReportView", "SubReport", 1, 0, kNoColor},
                          Case{4, "TfrLineView", "Line", 1, 4, 0xFFFFFF}}) {
        // The id is read before the call because every object that is made takes one. The calls
        // that fail, further down, must leave the counter alone.
        const std::int32_t id = NextObjectId;
        auto object = CreateObjectByType(c.code, "");
        ASSERT_NE(object, nullptr) << int(c.code);
        EXPECT_STREQ(object->className(), c.className);
        EXPECT_EQ(object->ObjectType, c.code);
        EXPECT_EQ(object->BaseName, c.baseName);
        EXPECT_EQ(object->Flags, c.flags) << c.className;
        EXPECT_EQ(object->FrameTyp, c.frameTyp) << c.className;
        EXPECT_EQ(object->FillColor, c.fill) << c.className;
        EXPECT_EQ(object->ObjectId, id);
        EXPECT_EQ(NextObjectId, id + 1);
        // The view defaults every kind starts from.
        EXPECT_EQ(object->FrameWidth, 1.0f);
        EXPECT_EQ(object->Visible, 0xFFFF);
        EXPECT_EQ(object->GapX, 2);
        EXPECT_EQ(object->GapY, 1);
        EXPECT_EQ(object->DeviceScaleX, 1.0);
        EXPECT_TRUE(object->PropertyList.empty());
    }
}

TEST_F(ObjectModelTest, KindFields) {
    TfrMemoView memo;
    EXPECT_EQ(memo.Font, (fr::Font{"Arial", 10, {}, kBlack, 1}));
    EXPECT_EQ(memo.HighlightStyle, 2);
    EXPECT_EQ(memo.HighlightFillColor, 0xFFFFFFu);
    EXPECT_EQ(memo.LineSpacing, 2);
    EXPECT_EQ(memo.CharSpacing, 0);
    EXPECT_EQ(memo.Alignment, 0u);

    TfrBandView band;
    EXPECT_EQ(band.FormatCode, 0);
    EXPECT_EQ(band.FrameTyp & 0xFF, 0);  // a Report title band
    EXPECT_EQ(band.Columns, 1);
    EXPECT_EQ(band.ColumnWidth, 200);
    EXPECT_EQ(band.ColumnGap, 20);
    EXPECT_EQ(band.NewColumnAfter, 1);

    TfrControl control;
    EXPECT_EQ(control.ObjectType, 10);
    EXPECT_EQ(control.FillColor, 0xFF00000Fu);
    EXPECT_EQ(control.FrameTyp, 0);

    // The script constants for picture types do not exist until the first picture object is
    // constructed, so this check has to come before the declaration below it.
    EXPECT_EQ(ScriptConstants->indexOf("btJPG"), -1);
    TfrPictureView picture;
    EXPECT_EQ(picture.BlobType, 0);
    EXPECT_EQ(ScriptConstants->value("btJPG"), Variant(1));
    EXPECT_EQ(ScriptConstants->value("btWMF"), Variant(3));
}

// The low byte of the code is the separator character: 0x2E is a full stop and 0x2C a comma. It is
// read when the object is constructed, so each expectation builds a new one. The setting is global
// and is put back at the end.
TEST_F(ObjectModelTest, FormatCodeFollowsTheDecimalSeparator) {
    const char saved = FormatSettings::decimalSeparator();
    FormatSettings::setDecimalSeparator('.');
    EXPECT_EQ(TfrView().FormatCode, 0x22E);
    FormatSettings::setDecimalSeparator(',');
    EXPECT_EQ(TfrMemoView().FormatCode, 0x22C);
    FormatSettings::setDecimalSeparator(saved);
}

TEST_F(ObjectModelTest, CodesThatNameNoKind) {
    const std::int32_t id = NextObjectId;
    // These codes return null without an error and without using an id, even with a valid class
    // name. Code 10 with an unregistered name behaves differently and throws.
    for (int code : {5, 7, 9, 11, 255}) {
        EXPECT_EQ(CreateObjectByType(static_cast<std::uint8_t>(code), "TfrMemoView"), nullptr);
    }
    EXPECT_EQ(NextObjectId, id);
    EXPECT_EQ(ErrorRecorded, 0);
}

TEST_F(ObjectModelTest, AddInClasses) {
    RegisterAddInClass("TfrTestControl", createTestControl);
    auto object = CreateObjectByType(10, "TfrTestControl");
    ASSERT_NE(dynamic_cast<TfrTestControl*>(object.get()), nullptr);
    EXPECT_EQ(object->ObjectType, 10);
    EXPECT_EQ(ErrorRecorded, 0);
    // The class name picks the class only for code 10.
    EXPECT_NE(dynamic_cast<TfrMemoView*>(CreateObjectByType(0, "TfrTestControl").get()), nullptr);

    const std::int32_t id = NextObjectId;
    // Registered names are matched with regard to case, so the upper-case spelling is not found.
    EXPECT_THROW(CreateObjectByType(10, "TFRTESTCONTROL"), ClassNotFoundError);
    EXPECT_EQ(ErrorRecorded, 1);
    EXPECT_EQ(ErrorText, "TFRTESTCONTROL\r");
    try {
        CreateObjectByType(10, "TfrChartView");
        FAIL() << "no error";
    } catch (const ClassNotFoundError& error) {
        // The error text collects names, each followed by a carriage return, and the exception
        // carries the whole collection. The second failure therefore reports the first name as
        // well.
        EXPECT_STREQ(error.what(), "TFRTESTCONTROL\rTfrChartView\r");
    }
    EXPECT_EQ(ErrorText, "TFRTESTCONTROL\rTfrChartView\r");
    EXPECT_EQ(NextObjectId, id);
}

// An add-in class that leaves className() to its base.
class TfrUnnamedControl : public TfrControl {};

TEST_F(ObjectModelTest, AddInsAreStoredUnderTheirRegisteredNames) {
    RegisterAddInClass("TfrGauge", []() -> std::unique_ptr<TfrView> {
        return std::make_unique<TfrUnnamedControl>();
    });
    RegisterAddInClass<TfrTestControl>("TfrTestControlV2");
    // The version has to be written before the entry and read back before it, from the start of
    // the stream.
    const auto roundTrip = [](TfrView& object) {
        MemoryStream stream;
        WritePageStreamVersion(stream);
        WriteObjectEntry(stream, object);
        stream.setPosition(0);
        ReadPageStreamVersion(stream);
        return ReadObjectEntry(stream);
    };
    // Made by the factory, or by the host (the class given at registration).
    auto gauge = CreateObjectByType(kAddInObject, "TfrGauge");
    EXPECT_NE(dynamic_cast<TfrUnnamedControl*>(roundTrip(*gauge).get()), nullptr);
    // The control is made directly, not by the factory, so its stored name is found through the
    // type given at registration. Its own className() is not registered in this test.
    TfrTestControl control;
    EXPECT_EQ(AddInClassName(control), "TfrTestControlV2");
    EXPECT_NE(dynamic_cast<TfrTestControl*>(roundTrip(control).get()), nullptr);
    // A class nobody registered keeps its own name.
    EXPECT_EQ(AddInClassName(TfrControl()), "TfrControl");
}

TEST_F(ObjectModelTest, AnAddInConstructorThatMakesNothingIsAnError) {
    RegisterAddInClass("TfrBroken", []() -> std::unique_ptr<TfrView> { return nullptr; });
    const std::int32_t id = NextObjectId;
    try {
        CreateObjectByType(kAddInObject, "TfrBroken");
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), "The add-in class TfrBroken made no object");
    }
    // The null result is caught before an id is handed out, so the counter has not moved.
    EXPECT_EQ(NextObjectId, id);
}

TEST_F(ObjectModelTest, AddInTableHoldsThirtyTwoClasses) {
    // Registering the same name again takes a new slot each time, so one class is enough to fill
    // the table.
    for (int i = 0; i < 32; ++i)
        RegisterAddInClass("TfrTestControl", createTestControl);
    EXPECT_THROW(RegisterAddInClass("TfrOther", createTestControl), Exception);
    EXPECT_EQ(AddInClassCount, 32);
    EXPECT_THROW(RegisterAddInClass("TfrOther", nullptr), Exception);
}

TEST_F(ObjectModelTest, GeneratedNamesSkipTakenOnesWithoutRegardToCase) {
    addPage({"memo1"});
    addPage({"Picture1", "MEMO2"});
    TfrMemoView memo;
    memo.Name = "stale";
    memo.MakeUniqueName();
    // All pages are searched and case is ignored, so memo1 and MEMO2 rule out the first two
    // numbers. The kind of the object holding a name does not matter: the Picture1 added above is
    // a text object.
    EXPECT_EQ(memo.Name, "Memo3");
    TfrPictureView picture;
    picture.MakeUniqueName();
    EXPECT_EQ(picture.Name, "Picture2");
    TfrLineView line;
    line.MakeUniqueName();
    EXPECT_EQ(line.Name, "Line1");
}

TEST_F(ObjectModelTest, GeneratedNamesWithNoReportCurrent) {
    TfrMemoView memo;
    memo.MakeUniqueName();
    EXPECT_EQ(memo.Name, "Memo1");
}

TEST_F(ObjectModelTest, NoFreeGeneratedNameLeavesTheNameEmpty) {
    std::vector<std::string> names;
    // With numbers 1 to 10000 all taken the search gives up. The old name is cleared as well, so
    // an empty name is the sign of failure.
    for (int n = 1; n <= 10000; ++n)
        names.push_back("Line" + std::to_string(n));
    addPage(names);
    TfrLineView line;
    line.Name = "stale";
    line.MakeUniqueName();
    EXPECT_EQ(line.Name, "");
}

TEST_F(ObjectModelTest, ControlNamesAvoidTheHiddenDialogForm) {
    // The page is empty, so only the button on the form can block a name. The button's view1
    // differs in case and still counts.
    addPage({});
    QWidget form;
    auto* button = new QPushButton(&form);
    button->setObjectName("view1");
    HiddenDialogForm = &form;
    TfrControl control;
    control.MakeUniqueName();
    EXPECT_EQ(control.Name, "View2");
    // Other objects do not look at the form.
    TfrView view;
    view.MakeUniqueName();
    EXPECT_EQ(view.Name, "View1");
}

TEST_F(ObjectModelTest, ReportFindsTheFirstObjectOfAName) {
    addPage({"Memo1"});
    addPage({"Memo2"});
    addPage({"Memo2"});
    // Two pages hold this name, and the one with the lower index wins. Pages are counted from 0,
    // so with three pages index 3 is already out of range and throws.
    EXPECT_EQ(report.ObjectByName("MEMO2"), report.Pages->PageAt(1).ObjectList[0].get());
    EXPECT_EQ(report.ObjectByName("Memo3"), nullptr);
    EXPECT_THROW(report.Pages->PageAt(3), ListIndexError);
}

}  // namespace
}  // namespace fr
