// The data dictionary's block over arbitrary bytes: the first byte picks the template version
// whose names list an older-form block has (21 to 24), the rest is the block. Whatever was
// read, also of a block that fails, must write, read back and write again as the same bytes.
// Then every name read is looked up and its value asked for, with a value callback that
// resolves dictionary names as a report's does, so variables that refer to one another are
// evaluated: that must end with a value or an error, within the one nesting limit. The report
// sits on a form with a component that is no data set, so the aliases' references are
// resolved as far as they go.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzReportLibrary.h"
#include "building/TfrDataDictionary.h"
#include "document/CurrentState.h"
#include "document/TfrGlobals.h"
#include "document/TfrReport.h"
#include "platform/Exception.h"
#include "platform/MemoryStream.h"
#include "platform/data/ApplicationModule.h"
#include "platform/script/NestingGuard.h"
#include "platform/script/TfrParser.h"

namespace {

using namespace fr;

// Lookups one input may make: variables that each refer to several others would otherwise
// multiply the work with every level.
constexpr int kLookupBudget = 20000;

struct Host {
    Host() { customers.Name = "Customers"; }

    ApplicationModule form{"Form1"};
    TfrReport report{&form};
    Component customers{&form};
};

std::vector<std::uint8_t> written(const TfrDataDictionary& dictionary) {
    MemoryStream out;
    dictionary.WriteDictionary(out);
    return out.takeBytes();
}

// The names of all three lists, a few hundred at most.
std::vector<std::string> namesOf(const TfrDataDictionary& dictionary) {
    std::vector<std::string> names;
    for (const TfrVariables* list :
         {&dictionary.VariableList, &dictionary.AliasList, &dictionary.AuxiliaryList}) {
        for (int i = 0; i < list->count() && names.size() < 300; ++i)
            names.push_back(list->nameAt(i));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fr::fuzz::StartReportLibrary(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static Host host;
    CurrentReport = &host.report;
    StreamVersion = static_cast<std::uint8_t>(21 + data[0] % 4);

    TfrDataDictionary dictionary;
    MemoryViewStream stream({data + 1, size - 1});
    try {
        dictionary.ReadDictionary(stream);
    } catch (const Exception&) {
    }
    const std::vector<std::uint8_t> first = written(dictionary);
    TfrDataDictionary back;
    MemoryStream again(first);
    back.ReadDictionary(again);
    if (again.position() != again.size()) std::abort();
    if (written(back) != first) std::abort();

    int lookups = 0;
    ExpressionParser->OnGetValue = [&](const std::string& name, Variant& value) {
        if (++lookups > kLookupBudget) throw Exception("lookup budget spent");
        if (dictionary.IsDictionaryName(name, nullptr)) value = dictionary.GetDictionaryValue(name);
    };
    for (const std::string& name : namesOf(dictionary)) {
        try {
            if (dictionary.IsDictionaryName(name, nullptr)) dictionary.GetDictionaryValue(name);
        } catch (const Exception&) {
        }
    }
    ExpressionParser->OnGetValue = nullptr;
    if (NestingGuard::depth() != 0) std::abort();
    return 0;
}
