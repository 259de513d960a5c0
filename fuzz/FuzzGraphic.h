#pragma once
// One fuzz run of a graphic: load the bytes; when they load, make every form it draws in.

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "platform/Exception.h"
#include "platform/MemoryStream.h"

namespace fr::fuzz {

template <typename G>
int loadGraphic(const std::uint8_t* data, std::size_t size) {
    MemoryViewStream stream({data, size});
    G graphic;
    try {
        graphic.loadFromStream(stream, static_cast<std::int64_t>(size));
    } catch (const Exception&) {
        return 0;
    }
    QImage printed = graphic.toImage24();
    if (!graphic.isEmpty() && printed.size() != QSize(graphic.width(), graphic.height()))
        __builtin_trap();
    MemoryStream out;
    graphic.saveToStream(out);
    if (out.bytes().size() != size) __builtin_trap();
    return 0;
}

}  // namespace fr::fuzz
