#pragma once
// The report's data dictionary as document code holds and reaches it. The dictionary belongs
// to the building engine; these few entries are defined beside it, so that document code
// never includes a header of the engine.

#include <memory>

namespace fr {

class Stream;
class TfrDataDictionary;

struct DataDictionaryDeleter {
    void operator()(TfrDataDictionary* dictionary) const noexcept;
};
using DataDictionaryHandle = std::unique_ptr<TfrDataDictionary, DataDictionaryDeleter>;

// A new, empty dictionary.
DataDictionaryHandle CreateDataDictionary();
// What the template stream and the template's clearing ask of it (TfrDataDictionary).
void ClearDictionary(TfrDataDictionary& dictionary);
void ReadDictionary(TfrDataDictionary& dictionary, Stream& stream);
void WriteDictionary(const TfrDataDictionary& dictionary, Stream& stream);

}  // namespace fr
