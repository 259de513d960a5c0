#pragma once
// The picture object: one graphic (bitmap, metafile, icon or JPEG image) stretched, kept in
// proportion, centred or at its own size. Its record part after the base record is the
// graphic kind, BlobType, the absolute stream position where the graphic's bytes end, and
// those bytes in the graphic's own file format.

#include <cstdint>

#include "document/TfrView.h"
#include "platform/graphics/Picture.h"

namespace fr {

// Picture Flags bits (bit 0 is Stretched).
constexpr std::uint16_t kFlagCenter = 2;
constexpr std::uint16_t kFlagKeepAspect = 4;

class TfrPictureView : public TfrView {
public:
    // Also sets the blob type names btBMP .. btWMF in ScriptConstants, when it exists.
    TfrPictureView();

    const char* className() const override { return "TfrPictureView"; }

    // Adds the Stretched, Center and KeepAspect flags, DataField and BlobType to the view's
    // properties, and LOADFROMFILE: the picture of the file named by the value of the
    // expression p1, or none when the name is empty or no such file exists. A file that
    // cannot be read as a picture raises and leaves the picture as it was.
    void AssignProperty(const std::string& name, const Variant& value) override;
    Variant QueryProperty(const std::string& name) const override;
    Variant InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                         const Variant& p3) override;
    void RegisterProperties() override;

    // Reads the base record and the picture part. An end offset before the graphic's bytes
    // or past the stream's end raises FormatError; damaged graphic bytes raise the graphic's
    // InvalidGraphic (the picture then holds an empty graphic of that kind). A kind other
    // than 1 to 4 leaves the picture empty. The stream is left at the end offset.
    void ReadRecord(Stream& stream) override;
    void WriteRecord(Stream& stream) override;
    // A graphic of the kind BlobType names, read from the field; a null field or an unknown
    // kind leaves the picture empty. Damaged bytes raise the decoder's InvalidGraphic (with
    // the building engine).
    void LoadFromBlobField(const Field& field) override;
    void Paint(fr::Canvas& canvas) override;
    // Draws graphic into rect (device pixels): stretched on screen and in metafiles, as a
    // 24-bit image through StretchDIBits on the printer (metafiles as they are).
    void DrawGraphic(fr::Canvas& canvas, const fr::Rect& rect, const Graphic& graphic) const;
    // Where Paint draws the graphic, from FrameRect and Flags; only while scaled.
    fr::Rect GraphicRect(const Graphic& graphic) const;

    // Designer support: the picture editor hook (PictureEditorHook), and the Center and
    // KeepAspect toggles after the base items of the popup menu.
    void OpenEditor() override;
    void AddPopupItems(QMenu& menu) override;

    fr::Picture Picture;
    // Format of the picture in a database blob field: 0 BMP, 1 JPEG, 2 icon, 3 WMF.
    std::uint8_t BlobType = 0;
};

}  // namespace fr
