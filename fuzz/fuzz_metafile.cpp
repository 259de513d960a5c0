// Metafiles (EMF and placeable WMF): the parse and libuemf's validation, then the player,
// which loading runs once onto nothing; a loaded metafile then plays again at another size.
#include <cstddef>
#include <cstdint>

#include "platform/Exception.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafilePlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fr;
    Metafile metafile;
    try {
        metafile.loadFromBytes({data, data + size});
    } catch (const Exception&) {
        return 0;
    }
    NullMetafileDevice device;
    // A metafile that loaded plays without raising.
    playMetafile(metafile.format(), metafile.bytes(), device, QRect(-5, 7, 3, 1200));
    return 0;
}
