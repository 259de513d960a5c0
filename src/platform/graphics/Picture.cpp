#include "platform/graphics/Picture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Metafile.h"

namespace fr {

std::unique_ptr<Graphic> Picture::makeGraphic(GraphicKind kind) {
    switch (kind) {
        case GraphicKind::Bitmap:
            return std::make_unique<Bitmap>();
        case GraphicKind::Icon:
            return std::make_unique<Icon>();
        case GraphicKind::Jpeg:
            return std::make_unique<JpegImage>();
        case GraphicKind::Metafile:
            return std::make_unique<Metafile>();
        case GraphicKind::None:
            break;
    }
    return nullptr;
}

}  // namespace fr
