#include "building/TfrDataDictionary.h"

#include <algorithm>
#include <unordered_map>

#include "building/DataAccess.h"
#include "building/SpecialVariableNames.h"
#include "document/StreamStrings.h"
#include "document/TextItems.h"
#include "document/TfrGlobals.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/StringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

constexpr std::uint16_t kMarker = 0xFFFE;
// An earlier revision of the current form, whose aliases may name nothing.
constexpr std::uint16_t kEarlierMarker = 0xFFFF;
// Category headings begin with it.
constexpr char kHeadingMark = ' ';
// Kinds of an entry of the older form, and the index of its value written as text.
constexpr std::uint8_t kOldFieldEntry = 1;
constexpr std::uint8_t kOldSpecialEntry = 2;
constexpr std::int32_t kOldExpressionIndex = 1;

// Sets names into an empty list as the list's own set does (a name already there takes the
// new value), but finds them by their upper-case form in a hash, so that a block of many
// entries reads in linear time. A name is cut to what the block can store, so that what is
// held is what is written back.
class ListFiller {
public:
    explicit ListFiller(TfrVariables& list) : list_(list) {}

    void set(std::string name, Variant value) {
        name.resize(CodePage::ansi().boundaryAtOrBefore(name, kMaxStreamString));
        const auto [entry, added] =
            positions_.try_emplace(CodePage::ansi().upper(name), list_.count());
        if (added) {
            list_.append(std::move(name), std::move(value));
        } else {
            list_.setValueAt(entry->second, std::move(value));
        }
    }

private:
    TfrVariables& list_;
    std::unordered_map<std::string, int> positions_;
};

void readNameValueList(Stream& stream, TfrVariables& list) {
    ListFiller filler(list);
    const std::int32_t count = stream.readI32();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name = ReadLenString(stream);
        filler.set(std::move(name), Variant(ReadLenString(stream)));
    }
}

void writeNameValueList(Stream& stream, const TfrVariables& list) {
    stream.writeI32(list.count());
    for (int i = 0; i < list.count(); ++i) {
        WriteLenString(stream, list.nameAt(i));
        WriteLenString(stream, VarToStr(list.valueAt(i)));
    }
}

bool isEmptyText(const Variant& value) {
    return value.isString() && value.toString().empty();
}

// The field text names, for a text that may just as well be no reference at all: where its
// data-set part cannot even be looked up (a report without owner), it names none.
std::string probeFieldReference(std::string_view text, DataSet*& dataSet) {
    try {
        return ParseFieldReference(text, dataSet);
    } catch (const ClassNotFoundError&) {
        return {};
    }
}

// Drops, in one pass, the entries of list whose index pruned is true for.
template <class Pruned>
void removeEntries(TfrVariables& list, Pruned pruned) {
    TfrVariables kept;
    for (int i = 0; i < list.count(); ++i) {
        if (!pruned(i)) kept.append(list.nameAt(i), list.valueAt(i));
    }
    list = std::move(kept);
}

// Where name stands, or would stand, in the field cache, sorted by length and then without
// regard to case: names that match have the same length, and most names are told apart by
// it alone.
int compareCacheNames(std::string_view a, std::string_view b, const CodePage& codePage) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return codePage.compareText(a, b);
}

template <class Cache>
auto cachePosition(Cache& cache, std::string_view name) {
    const CodePage& codePage = CodePage::ansi();
    return std::lower_bound(cache.begin(), cache.end(), name,
                            [&](const auto& entry, std::string_view key) {
                                return compareCacheNames(entry.first, key, codePage) < 0;
                            });
}

}  // namespace

void TfrDataDictionary::ClearDictionary() {
    VariableList.clear();
    AliasList.clear();
    AuxiliaryList.clear();
}

void TfrDataDictionary::ClearFieldCache() {
    fieldCache_.clear();
}

void TfrDataDictionary::CacheField(std::string name, DataSet* dataSet, std::string fieldName) {
    const auto at = cachePosition(fieldCache_, name);
    fieldCache_.insert(at, {std::move(name), CachedField{dataSet, std::move(fieldName)}});
}

const TfrDataDictionary::CachedField* TfrDataDictionary::FindCachedField(
    std::string_view name) const {
    // A search that stops at the name: one comparison of the texts where the lengths alone
    // do not tell the names apart.
    const CodePage& codePage = CodePage::ansi();
    std::size_t low = 0;
    std::size_t high = fieldCache_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const auto& [entryName, field] = fieldCache_[middle];
        const int order = compareCacheNames(entryName, name, codePage);
        if (order == 0) return &field;
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return nullptr;
}

void TfrDataDictionary::ReadDictionary(Stream& stream) {
    ClearDictionary();
    const std::int64_t start = stream.position();
    const std::uint16_t marker = ReadWord(stream);
    // What a block cut short held is kept in the current conventions too, as the whole block
    // would have given it, so that it is written back as it reads again.
    try {
        if (marker == kMarker || marker == kEarlierMarker) {
            for (TfrVariables* list : {&VariableList, &AliasList, &AuxiliaryList})
                readNameValueList(stream, *list);
        } else {
            stream.setPosition(start);
            readOldDictionary(stream);
        }
    } catch (const std::exception&) {
        applyCurrentConventions(marker);
        throw;
    }
    applyCurrentConventions(marker);
}

void TfrDataDictionary::applyCurrentConventions(std::uint16_t marker) {
    // Headings of the older convention are the names without a blank.
    if (VariableList.count() > 0) {
        const std::string& first = VariableList.nameAt(0);
        if (!first.empty() && !first.starts_with(kHeadingMark)) swapCategoryMarks();
    }
    if (marker == kEarlierMarker) pruneOldAliases();
}

void TfrDataDictionary::readOldDictionary(Stream& stream) {
    // The value of each entry, under a blank and its third string (upper case).
    std::unordered_map<std::string, Variant> values;
    const CodePage& codePage = CodePage::ansi();
    const std::int32_t count = stream.readI32();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = stream.readU8();
        const std::int32_t index = stream.readI32();
        std::string texts[3];
        for (std::string& text : texts)
            text = stream.readBytes(stream.readU8());
        std::string value;
        if (kind == kOldFieldEntry) {
            value = texts[0] + ".\"" + texts[1] + '"';
        } else if (kind == kOldSpecialEntry) {
            if (index == kOldExpressionIndex) {
                value = texts[1];
            } else if (index >= 0 &&
                       index < static_cast<std::int32_t>(SpecialVariableNames.size())) {
                value = SpecialVariableNames[static_cast<std::size_t>(index)];
            }
        }
        values[codePage.upper(kHeadingMark + texts[2])] = Variant(std::move(value));
    }
    StringList names;
    ReadVersionedStringList(stream, names);
    ListFiller variables(VariableList);
    for (const std::string& name : names.lines()) {
        if (!name.empty() && !name.starts_with(kHeadingMark)) {
            variables.set(name, Variant(std::string()));
            continue;
        }
        const auto found = values.find(codePage.upper(name));
        variables.set(name, found == values.end() ? Variant::null() : found->second);
    }
}

void TfrDataDictionary::swapCategoryMarks() {
    // Built anew, so that two names that come out alike (after a cut) stay one entry.
    TfrVariables swapped;
    ListFiller filler(swapped);
    for (int i = 0; i < VariableList.count(); ++i) {
        std::string name = VariableList.nameAt(i);
        if (name.starts_with(kHeadingMark)) {
            name = ShortString(std::string_view(name).substr(1));
        } else if (!name.empty()) {
            name.insert(name.begin(), kHeadingMark);
        }
        filler.set(std::move(name), VariableList.valueAt(i));
    }
    VariableList = std::move(swapped);
}

void TfrDataDictionary::pruneOldAliases() {
    removeEntries(AliasList, [&](int i) {
        if (!isEmptyText(AliasList.valueAt(i))) return false;
        DataSet* dataSet = nullptr;
        return probeFieldReference(AliasList.nameAt(i), dataSet).empty();
    });
    removeEntries(AuxiliaryList, [&](int i) { return isEmptyText(AuxiliaryList.valueAt(i)); });
}

void TfrDataDictionary::WriteDictionary(Stream& stream) const {
    WriteWord(stream, kMarker);
    for (const TfrVariables* list : {&VariableList, &AliasList, &AuxiliaryList})
        writeNameValueList(stream, *list);
}

bool TfrDataDictionary::IsDictionaryName(std::string_view name, DataSet* defaultDataSet) {
    if (FindCachedField(name)) return true;
    const int variable = VariableList.indexOf(name);
    if (variable >= 0) {
        // A variable may stand for a field, as its value names it.
        const Variant& value = VariableList.valueAt(variable);
        const std::string text = value.isNull() ? std::string() : value.toString();
        if (text.find('.') != std::string::npos) {
            DataSet* dataSet = defaultDataSet;
            std::string field = probeFieldReference(text, dataSet);
            if (!field.empty()) CacheField(std::string(name), dataSet, std::move(field));
        }
        return true;
    }
    std::string reference(name);
    if (name.find('.') != std::string_view::npos) {
        std::string dataSetPart;
        std::string fieldPart;
        SplitFieldReference(name, dataSetPart, fieldPart);
        dataSetPart = NameOfAlias(dataSetPart);
        fieldPart = FieldNameOfAlias(dataSetPart, fieldPart);
        reference = dataSetPart + ".\"" + fieldPart + '"';
    }
    DataSet* dataSet = defaultDataSet;
    std::string field = ParseFieldReference(reference, dataSet);
    if (field.empty()) return false;
    CacheField(std::string(name), dataSet, std::move(field));
    return true;
}

Variant TfrDataDictionary::ValueOf(const CachedField& cached) {
    DataSet* dataSet = cached.dataSet.get();
    if (!dataSet) return Variant::null();
    if (!dataSet->isActive()) dataSet->open();
    const Field* field = dataSet->findField(cached.fieldName);
    return field ? FieldValue(*field) : Variant::null();
}

bool TfrDataDictionary::CachedFieldValue(std::string_view name, Variant& value) const {
    const CachedField* cached = FindCachedField(name);
    if (!cached) return false;
    value = ValueOf(*cached);
    return true;
}

Variant TfrDataDictionary::GetDictionaryValue(std::string_view name) const {
    if (const CachedField* cached = FindCachedField(name)) return ValueOf(*cached);
    const int variable = VariableList.indexOf(name);
    if (variable < 0) return Variant::null();
    if (ReportVariables) {
        const int reportVariable = ReportVariables->indexOf(name);
        if (reportVariable >= 0) return ReportVariables->valueAt(reportVariable);
    }
    // A copy: the evaluation may set variables of this very list.
    Variant value = VariableList.valueAt(variable);
    if (!value.isString() || !ExpressionParser) return value;
    const std::string expression = value.toString();
    return expression.empty() ? value : ExpressionParser->Evaluate(expression);
}

bool TfrDataDictionary::SplitFieldReference(std::string_view text, std::string& dataSetPart,
                                            std::string& fieldPart) {
    // Bytes from the end: no code page has a dot or a double quote as a trail byte.
    bool quoted = false;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == '.' && !quoted) {
            dataSetPart = text.substr(0, i);
            fieldPart = StripQuotes(ShortString(text.substr(i + 1)));
            return true;
        }
    }
    return false;
}

std::string TfrDataDictionary::NameOfAlias(std::string_view aliasText) const {
    const CodePage& codePage = CodePage::ansi();
    for (int i = 0; i < AliasList.count(); ++i) {
        if (codePage.sameText(VarToStr(AliasList.valueAt(i)), aliasText))
            return AliasList.nameAt(i);
    }
    return std::string(aliasText);
}

std::string TfrDataDictionary::FieldNameOfAlias(std::string_view dataSetName,
                                                std::string_view fieldAlias) const {
    const CodePage& codePage = CodePage::ansi();
    for (int i = 0; i < AliasList.count(); ++i) {
        const std::string& name = AliasList.nameAt(i);
        if (name.starts_with(dataSetName) &&
            codePage.sameText(VarToStr(AliasList.valueAt(i)), fieldAlias)) {
            std::string dataSetPart;
            std::string fieldPart;
            SplitFieldReference(name, dataSetPart, fieldPart);
            return fieldPart;
        }
    }
    return std::string(fieldAlias);
}

}  // namespace fr
