#pragma once
// Damaged picture bytes. Each graphic kind raises it with the platform's message for its
// kind ("Bitmap image is not valid", "Icon image is not valid", "Metafile is not valid",
// "JPEG error #n").

#include "platform/Exception.h"

namespace fr {

class InvalidGraphic : public FormatError {
public:
    using FormatError::FormatError;
    static InvalidGraphic bitmap() { return InvalidGraphic("Bitmap image is not valid"); }
    static InvalidGraphic icon() { return InvalidGraphic("Icon image is not valid"); }
    static InvalidGraphic metafile() { return InvalidGraphic("Metafile is not valid"); }
};

}  // namespace fr
