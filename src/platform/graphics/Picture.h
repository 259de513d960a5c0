#pragma once
// The picture holder: at most one graphic, owned. Copies are deep, so a picture handed
// elsewhere never shares its graphic.

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Graphic.h"

namespace fr {

class Picture {
public:
    Picture() = default;
    Picture(const Picture& other) { assign(other); }
    Picture& operator=(const Picture& other) {
        if (this != &other) assign(other);
        return *this;
    }
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;

    // A new empty graphic of kind; none for GraphicKind::None.
    static std::unique_ptr<Graphic> makeGraphic(GraphicKind kind);
    // The kind a file name's extension names: .bmp, .ico, .emf and .wmf, .jpg and .jpeg, in
    // any case; None for every other.
    static GraphicKind kindFromExtension(std::string_view path);

    // None when the picture holds no graphic.
    GraphicKind kind() const { return graphic_ ? graphic_->kind() : GraphicKind::None; }
    Graphic* graphic() { return graphic_.get(); }
    const Graphic* graphic() const { return graphic_.get(); }
    // True with no graphic or an empty one: nothing to draw.
    bool isEmpty() const { return !graphic_ || graphic_->isEmpty(); }
    int width() const { return graphic_ ? graphic_->width() : 0; }
    int height() const { return graphic_ ? graphic_->height() : 0; }

    // Takes the graphic (null empties the picture).
    void setGraphic(std::unique_ptr<Graphic> graphic) { graphic_ = std::move(graphic); }
    // Holds a copy of graphic.
    void assign(const Graphic& graphic) { graphic_ = graphic.clone(); }
    void assign(const Picture& other) {
        graphic_ = other.graphic_ ? other.graphic_->clone() : nullptr;
    }
    void clear() { graphic_.reset(); }
    // Holds the graphic of the file at path (UTF-8), of the kind its extension names. An
    // unknown extension or damaged bytes raise InvalidGraphic, a file that cannot be read
    // FileOpenError or StreamReadError; the picture is then as it was.
    void loadFromFile(const std::string& path);

private:
    std::unique_ptr<Graphic> graphic_;
};

}  // namespace fr
