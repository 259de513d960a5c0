// Metafiles (EMF and placeable WMF): the parse and libuemf's validation, then the player,
// which loading runs once onto nothing; a loaded metafile then paints onto a small image.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/Exception.h"
#include "platform/graphics/Metafile.h"

// Text needs the font database, which needs an application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    Metafile metafile;
    try {
        metafile.loadFromBytes({data, data + size});
    } catch (const Exception&) {
        return 0;
    }
    // A metafile that loaded plays without raising.
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    metafile.paint(painter, QRect(-5, 7, 40, 20));
    return 0;
}
