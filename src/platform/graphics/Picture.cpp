/*
 * Chooses the graphic class for a picture file by its extension and loads the file into it.
 * loadFromFile asks kindFromExtension for the kind, has makeGraphic build an empty graphic of it,
 * and lets that graphic read the stream. The content of the file plays no part in the choice.
 */
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cctype>

#include "platform/FileStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Metafile.h"

namespace fr {
namespace {

// The text after the file name's last dot; empty when the name has none.
std::string_view extensionOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory, so "art.v2/logo" has no extension, while
    // "art.v2/logo.BMP" gives "BMP".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot + 1);
}

}  // namespace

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

GraphicKind Picture::kindFromExtension(std::string_view path) {
    std::string extension(extensionOf(path));
    // The characters pass through unsigned char because std::tolower is undefined for negative
    // values, which the bytes of a UTF-8 name can have.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "bmp") return GraphicKind::Bitmap;
    if (extension == "ico") return GraphicKind::Icon;
    if (extension == "emf" || extension == "wmf") return GraphicKind::Metafile;
    if (extension == "jpg" || extension == "jpeg") return GraphicKind::Jpeg;
    return GraphicKind::None;
}

void Picture::loadFromFile(const std::string& path) {
    std::unique_ptr<Graphic> graphic = makeGraphic(kindFromExtension(path));
    if (!graphic) {
        throw InvalidGraphic("Unknown picture file extension (." + std::string(extensionOf(path)) +
                             ")");
    }
    FileStream file(path, FileStream::Mode::Read);
    // The new graphic loads while still apart from the picture; an exception here leaves graphic_
    // untouched, and the old graphic is released when the next line replaces it.
    graphic->loadFromStream(file, file.size());
    graphic_ = std::move(graphic);
}

}  // namespace fr
