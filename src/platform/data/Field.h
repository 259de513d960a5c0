#pragma once
// One column of a data set, read at the data set's current record. Text arrives in the code
// page's bytes (a character the code page cannot hold becomes "?"); dates and times are
// date values (days since 1899-12-30). A field lives while its data set is open.

#include <QVariant>
#include <functional>
#include <string>

#include "platform/Variant.h"
#include "platform/data/FieldType.h"
#include "platform/graphics/GraphicKind.h"

namespace fr {

class DataSet;
class Picture;
class Stream;
class StringList;

class Field {
public:
    Field(DataSet& dataSet, int index, std::string name, TFieldType type);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet& dataSet() const { return dataSet_; }
    // Code page bytes.
    const std::string& fieldName() const { return name_; }
    TFieldType dataType() const { return type_; }

    // True also where the data set has no current record.
    bool isNull() const;
    // Null when null; otherwise by kind: text, integer (64 bits where 32 do not hold it),
    // double (currency too), Boolean, date, or the bytes of a blob as text.
    Variant value() const;
    // onGetText's text when it is set, else the value's text (empty for Null).
    std::string displayText() const;
    // Gives the field's text in place of its value's; displayText is true when asked for
    // display.
    std::function<void(const Field& sender, std::string& text, bool displayText)> onGetText;

    // Blob copies, of text and blob kinds (a text as its code page bytes); any other kind
    // raises DataSetError. A null field gives no bytes, no lines, no picture.
    void saveToStream(Stream& stream) const;
    // Replaces the lines by those of the text (split at CR LF, CR or LF).
    void assignToStrings(StringList& lines) const;
    // The picture holds a graphic of kind read from the bytes; damaged bytes raise
    // InvalidGraphic and leave the picture as it was. GraphicKind::None raises DataSetError:
    // a picture is a bitmap, a JPEG image, an icon or a metafile.
    void assignToPicture(Picture& picture, GraphicKind kind) const;

private:
    QVariant raw() const;
    std::string blobBytes() const;

    DataSet& dataSet_;
    int index_;
    std::string name_;
    TFieldType type_;
};

}  // namespace fr
