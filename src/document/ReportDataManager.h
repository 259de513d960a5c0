#pragma once
// The data manager an embedding program may hook into the report library: it keeps a block
// of its own in every template and is reset with the template. Nothing in this program sets
// it; the template reader and writer and the template's clearing call it when it is set.

namespace fr {

class Stream;

class ReportDataManager {
public:
    virtual ~ReportDataManager() = default;

    // The template is being cleared.
    virtual void Reset() = 0;
    // Reads its block, at the stream's position; nothing in the template follows it.
    virtual void ReadBlock(Stream& stream) = 0;
    // Writes its block, after the template's dictionary.
    virtual void WriteBlock(Stream& stream) = 0;
};

// Not owned here; none unless an embedding program sets it.
inline ReportDataManager* DataManagerHook = nullptr;

}  // namespace fr
