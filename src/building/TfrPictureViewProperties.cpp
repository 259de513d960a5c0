// The script vocabulary of picture objects, and loading their picture from a file.
#include <QFileInfo>
#include <QString>
#include <array>

#include "building/PropertyValues.h"
#include "document/DesignerHooks.h"
#include "document/TfrPictureView.h"

namespace fr {
namespace {

// Assigning and querying share this table, so a flag added here works both ways. Stretched has no
// entry and is left to TfrView.
constexpr std::array<FlagProperty, 2> kPictureFlags{{
    {"CENTER", 1},
    {"KEEPASPECT", 2},
}};

}  // namespace

void TfrPictureView::RegisterProperties() {
    TfrView::RegisterProperties();
    RegisterProperty("Picture", kPropertyHasEditor, PictureEditorHook);
    for (const char* name : {"Stretched", "Center", "KeepAspect"})
        RegisterProperty(name, kPropertyBoolean);
    RegisterProperty("DataField", kPropertyText | kPropertyHasEditor | kPropertyMarked,
                     DataFieldEditorHook);
    // The position of a name gives its number, so btJPG is stored as 1.
    RegisterEnumProperty("BlobType", "btBMP;btJPG;btICO;btWMF", {0, 1, 2, 3});
}

void TfrPictureView::AssignProperty(const std::string& name, const Variant& value) {
    // The base class sees every assignment first and does not report whether it took the name, so
    // the checks below run in any case.
    TfrView::AssignProperty(name, value);
    const std::string property = UpperName(name);
    if (property == "BLOBTYPE") {
        BlobType = ToByte(value);
    } else if (const FlagProperty* flag = FindFlag(kPictureFlags, property)) {
        SetFlagBit(Flags, flag->bit, value);
    }
}

Variant TfrPictureView::QueryProperty(const std::string& name) const {
    const std::string property = UpperName(name);
    Variant result = TfrView::QueryProperty(property);
    // An answer from the base class wins; only a null lets the picture's own names be tried.
    if (!result.isNull()) return result;
    if (property == "BLOBTYPE") return FromByte(BlobType);
    if (const FlagProperty* flag = FindFlag(kPictureFlags, property)) {
        return FlagBit(Flags, flag->bit);
    }
    return Variant::null();
}

Variant TfrPictureView::InvokeMethod(const std::string& name, const Variant& p1, const Variant& p2,
                                     const Variant& p3) {
    Variant result = TfrView::InvokeMethod(name, p1, p2, p3);
    // The name is compared as it comes, without UpperName, so callers must pass it in upper case.
    if (name == "LOADFROMFILE") {
        // The argument is an expression, and its value is the file name.
        const std::string fileName = EvaluateText(p1).toString();
        // The name is taken as ANSI text, while QString::fromStdString expects UTF-8.
        const std::string path = CodePage::ansi().toUtf8(fileName);
        // An empty name, a missing file or a directory empties the picture.
        if (fileName.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) {
            Picture.clear();
        } else {
            // Read aside first: a file that is no picture leaves the one shown before.
            fr::Picture loaded;
            loaded.loadFromFile(path);
            Picture = std::move(loaded);
        }
    }
    return result;
}

}  // namespace fr
