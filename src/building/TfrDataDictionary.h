#pragma once
// A report's data dictionary: what its template declares about the data besides the pages
// (report variables under category headings, aliases of data sets and fields, and a third
// name/value list). The template stream stores it as one block. Until the building engine
// looks names up in it, the dictionary holds that block as it was read, so a template goes
// back into a stream with its dictionary unchanged.

#include <cstdint>
#include <vector>

#include "platform/Stream.h"

namespace fr {

class TfrDataDictionary {
public:
    // Empties the variables, the aliases and the third list.
    void ClearDictionary();
    // Reads the block at the stream's position (after its block byte): the current form
    // (marker FE FF or FF FF, then three counted name/value lists) or the older one, whose
    // name list has the form StreamVersion selects. First empties the dictionary; a block cut
    // short raises StreamReadError and leaves it empty.
    void ReadDictionary(Stream& stream);
    // Writes the block without its block byte; an empty dictionary is FE FF and three 32-bit
    // zero counts.
    void WriteDictionary(Stream& stream) const;

private:
    // The block as a version-24 template holds it; empty for an empty dictionary.
    std::vector<std::uint8_t> block_;
};

}  // namespace fr
