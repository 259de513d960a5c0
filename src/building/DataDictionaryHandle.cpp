/*
 * Makes, deletes, clears, reads and writes a TfrDataDictionary by handing each call straight to
 * the class, whose full definition is needed here for new and delete to run its constructor and
 * destructor.
 */
#include "document/DataDictionaryHandle.h"

#include "building/TfrDataDictionary.h"

namespace fr {

void DataDictionaryDeleter::operator()(TfrDataDictionary* dictionary) const noexcept {
    delete dictionary;
}

DataDictionaryHandle CreateDataDictionary() {
    return DataDictionaryHandle(new TfrDataDictionary);
}

void ClearDictionary(TfrDataDictionary& dictionary) {
    dictionary.ClearDictionary();
}

void ReadDictionary(TfrDataDictionary& dictionary, Stream& stream) {
    dictionary.ReadDictionary(stream);
}

void WriteDictionary(const TfrDataDictionary& dictionary, Stream& stream) {
    dictionary.WriteDictionary(stream);
}

}  // namespace fr
