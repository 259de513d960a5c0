#pragma once
// The report object: a rectangle in report units with a frame, a fill, a name, a flags word,
// text lines and content of its own kind. Kinds derive from it (text, picture, line, band,
// sub-report, window-control and add-in objects). Its base record is the byte form that
// every kind's record starts with (compact in page streams, full in templates).

#include <cstdint>
#include <string>

#include "document/TfrObject.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/gdi/Color.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Region.h"

class QMenu;

namespace fr {

class Canvas;
class TfrBand;
class TfrBandView;
class DataSet;
class Field;
class TfrPage;
class TfrStretcheable;

// Object type codes of the kinds; 5 to 9 and above 10 name no kind.
enum ObjectTypeCode : std::uint8_t {
    kMemoObject = 0,
    kPictureObject = 1,
    kBandObject = 2,
    kSubReportObject = 3,
    kLineObject = 4,
    kAddInObject = 10,
};

// Flags bit 0, shared by all kinds: the height follows the content while building.
constexpr std::uint16_t kFlagStretched = 1;
// Flags bit 15: the object's BeforePrintHook runs after every text object printed.
constexpr std::uint16_t kFlagPrintHook = 0x8000;

// FrameTyp bits (band objects keep their band type there instead).
constexpr std::uint16_t kFrameRight = 1;
constexpr std::uint16_t kFrameBottom = 2;
constexpr std::uint16_t kFrameLeft = 4;
constexpr std::uint16_t kFrameTop = 8;
constexpr std::uint16_t kFrameAllSides = 15;

// FrameStyle values; 0 to 4 are the pen styles of the same number.
enum FrameStyleCode : std::uint16_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psDouble = 5,
};

// BandAlign values: automatic placement within the page's content area.
enum BandAlignCode : std::uint8_t {
    baNone = 0,
    baLeft = 1,
    baRight = 2,
    baCenter = 3,
    baWidth = 4,
    baBottom = 5,
    baTop = 6,
    baRest = 7,
};

class TfrView : public TfrObject {
public:
    TfrView();
    // No longer CurrentObject once gone.
    ~TfrView() override;

    const char* className() const override { return "TfrView"; }

    // Script properties and methods of every kind (with the building engine): the name,
    // geometry, flags, frame and fill, tag, alignment rule, visibility and Memo lines, the
    // list methods of "MEMO", HIDE and SHOW. Band and sub-report objects register no frame
    // properties.
    void AssignProperty(const std::string& name, const Variant& value) override;
    Variant QueryProperty(const std::string& name) const override;
    Variant InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                         const Variant& p3) override;
    void RegisterProperties() override;

    // Reads the base record at the stream's position, by StreamVersion and Compact. A record
    // cut short raises StreamReadError and leaves the object partly filled.
    virtual void ReadRecord(Stream& stream);
    // Writes the base record in the newest layout (RecordMajor 2), compact when Compact is set.
    virtual void WriteRecord(Stream& stream);
    // Called on print-hook objects (Flags bit 15) with the object about to be printed.
    virtual void BeforePrintHook(TfrView* printed) { (void)printed; }
    // Called on every object once the template pages are read.
    virtual void AfterTemplateLoad() {}
    // Opens the object's editor in a designer: the kind's editor hook, when one is set.
    virtual void OpenEditor() {}
    // Appends the object's items to a designer's popup menu, each owned by the menu: here a
    // separator and the Stretched toggle of the selected objects (DesignerMenuItems.h).
    virtual void AddPopupItems(QMenu& menu);
    // The band object of the designer's page under the object's top-left corner, edges
    // included; of overlapping bands the last in the page's list. None without a designer's
    // page or when there is none.
    TfrBandView* BandUnderObject() const;
    // Has no role; nothing calls it.
    virtual void ReservedHook() {}
    // Hands the object to the export filter of CurrentReport (a text object then its lines
    // too); nothing without a report or filter. With the building engine.
    virtual void ExportObject();
    // While a report is built (with the building engine): runs the object's script, works
    // out what it shows and, when it is visible, writes its object entry (type code and
    // compact record) at the end of stream, the page stream of the page being filled. The
    // object's geometry, Tag and look are as before afterwards, also when it raises.
    virtual void EmitRecord(Stream& stream);
    // Takes the content from a blob field at its data set's current record; the base kind
    // has none.
    virtual void LoadFromBlobField(const Field& field) { (void)field; }
    // The object as one whose height can follow its content, or none: asked of every
    // object of a band for every record, where a dynamic_cast would cost.
    virtual TfrStretcheable* AsStretcheable() { return nullptr; }

    // --- Drawing ----------------------------------------------------------------------
    // The caller sets DeviceScaleX/Y, DeviceOffsetX/Y, ToPrinter and the current-state
    // globals (CurrentPage, DocumentMode, DrawingSuppressed) first. A kind's Paint is
    // PrepareDraw, then its own order of the services below inside a DeviceGeometryGuard,
    // so the geometry is back in report units also when drawing raises. The base class
    // draws nothing (kinds without a drawing of their own).
    virtual void Paint(fr::Canvas& canvas);
    // Keeps the canvas for the services, makes the object CurrentObject and, while there is
    // a CurrentPage, places it by BandAlign within the content area of the reference page:
    // CurrentPage, or in design mode the designer's page, where baWidth, baBottom and baTop
    // follow BandUnderObject (nothing without a designer). The placement changes Left, Top
    // and Width for good (report units).
    void PrepareDraw(fr::Canvas& canvas);
    // Saves the geometry (Left, Top, Width, Height, FrameWidth, gaps) into SavedGeometry,
    // turns it into device pixels and sets FrameRect. In design mode (DocumentMode 0) the
    // device scales become 1 and the offsets 0 first.
    virtual void ScaleToDevice();
    // Puts the saved geometry back. Must not raise (it runs in guards).
    virtual void RestoreGeometry();
    // Fills the object with FillColor (white in design mode when there is no fill).
    virtual void PaintBackground();
    // Draws the framed sides in FrameColor, FrameWidth and FrameStyle; in design mode also
    // the corner marks.
    virtual void PaintFrame();
    // The area the object and its frame cover, with the current geometry; grown by 10 on
    // every side when grow is set.
    virtual Region FrameRegion(bool grow) const;
    // Neighbours on the object's row (the same Top) of the reference page: the nearest
    // left-aligned object to its left (largest Left below its Left; among equal Lefts the
    // earliest in the page's list) and the nearest right-aligned one to its right (smallest
    // Left above its Left; the latest among equals). Band objects never count; none without
    // a reference page or when there is none.
    TfrView* FindLeftNeighbour() const;
    TfrView* FindRightNeighbour() const;

    // Between ScaleToDevice (when made) and RestoreGeometry (when it goes).
    class DeviceGeometryGuard {
    public:
        explicit DeviceGeometryGuard(TfrView& view) : view_(view) { view_.ScaleToDevice(); }
        ~DeviceGeometryGuard() { view_.RestoreGeometry(); }
        DeviceGeometryGuard(const DeviceGeometryGuard&) = delete;
        DeviceGeometryGuard& operator=(const DeviceGeometryGuard&) = delete;

    private:
        TfrView& view_;
    };

    // Gives the object the first free name BaseName1 .. BaseName10000, through its "Name"
    // property (empty when none is free). A name is taken when an object of the current report's
    // template pages has it (without regard to case) and, for window-control objects, when
    // HiddenDialogForm has a component of that name. With no report current every name counts as
    // free.
    void MakeUniqueName();
    void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    struct Geometry {
        std::int32_t Left = 0, Top = 0, Width = 0, Height = 0, GapX = 0, GapY = 0;
        float FrameWidth = 0;
    };
    struct Bounds {
        std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    };
    // A device rectangle; right and bottom lie outside it.
    struct Rect {
        std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

        ::fr::Rect toCanvasRect() const { return {Left, Top, Right, Bottom}; }
        bool operator==(const Rect&) const = default;
    };

    // Printed once more with the band's final height when a split band ends.
    std::uint8_t PrintAtEnd = 0;
    // Height before a band measures and stretches its objects.
    std::int32_t SavedHeight = 0;
    // Geometry taken before drawing converts it to device pixels.
    Geometry SavedGeometry;
    std::string BaseName = "View";
    // Canvas of the drawing in progress (not owned).
    fr::Canvas* Canvas = nullptr;
    // Device rectangle inside the frame lines.
    Rect FrameRect;
    // Expanded text while building, wrapped lines while drawing; the text of compact records.
    StringList WorkingText;
    // Platform data set whose blob field loads the content while building (not owned).
    DataSet* BlobDataSet = nullptr;
    std::string BlobFieldName;
    // 1 while the object reads or writes the compact record form.
    std::uint8_t Compact = 0;
    std::string Name;
    std::uint8_t ObjectType = kAddInObject;
    std::uint8_t RecordMajor = 0;
    std::uint8_t RecordMinor = 0;
    // Running number given by CreateObjectByType.
    std::int32_t ObjectId = 0;
    std::uint8_t Selected = 0;
    // Geometry saved when a band split starts.
    Bounds SplitSaved;
    // Device pixels per report unit and device position of the page origin while drawing.
    double DeviceScaleX = 1.0;
    double DeviceScaleY = 1.0;
    std::int32_t DeviceOffsetX = 0;
    std::int32_t DeviceOffsetY = 0;
    std::uint8_t ToPrinter = 0;
    // Report units, device pixels while drawing.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t Flags = kFlagStretched;
    std::uint16_t FrameTyp = 0;
    float FrameWidth = 1.0f;  // report units
    Color FrameColor = kBlack;
    std::uint16_t FrameStyle = 0;  // psSolid .. psDouble
    Color FillColor = kNoColor;
    // 0x200 plus the character code of the locale's decimal separator.
    std::int32_t FormatCode;
    // Display format; band objects keep their data source or group condition here.
    std::string FormatText;
    std::uint16_t Visible = 0xFFFF;
    std::int32_t GapX = 2;
    std::int32_t GapY = 1;
    // Designer edit restrictions; every bit is kept and stored.
    std::uint16_t Restrictions = 0;
    std::string Tag;
    StringList Memo;
    StringList ScriptLines;
    std::uint8_t BandAlign = 0;  // baNone .. baRest
    // Band that prints the object while building (not owned).
    TfrBand* OwnerBand = nullptr;
    // Page that owns the object, set when a dialog page is prepared (not owned).
    TfrPage* OwnerPage = nullptr;

protected:
    // The far edges in device pixels while scaled: from the unscaled sums Left + Width and
    // Top + Height, so they do not depend on how Left and Width rounded on their own.
    std::int32_t DeviceRight() const;
    std::int32_t DeviceBottom() const;
};

}  // namespace fr
