#pragma once
// A report's data dictionary: what its template declares about the data besides the pages.
// VariableList holds the report variables (name -> the text of an expression) grouped under
// category headings, whose names begin with one blank and whose values are empty. AliasList
// gives data sets and fields the names reports use: its names are the actual references
// ("Form1.Customers", "Form1.Customers.CustName"), its values the aliases ("Clients",
// "ClientName"), so that "[Clients.ClientName]" means CustName of Form1.Customers.
// AuxiliaryList is a third name/value list the template carries along; nothing reads it.
//
// While a report is built, the dictionary tells whether a name is known to it and gives its
// value now. Names that turn out to be data-set fields are kept in a field cache for the
// rest of the build; the build empties it when it starts. All names are code page bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Stream.h"
#include "platform/TfrVariables.h"
#include "platform/Variant.h"
#include "platform/data/Component.h"

namespace fr {

class DataSet;

class TfrDataDictionary {
public:
    // A name resolved to a field of a data set. The data set reads as none once it is gone.
    struct CachedField {
        ComponentPtr<DataSet> dataSet;
        std::string fieldName;
    };

    TfrVariables VariableList;
    TfrVariables AliasList;
    TfrVariables AuxiliaryList;

    // Empties the three lists, not the field cache.
    void ClearDictionary();
    // Forgets every name resolved so far.
    void ClearFieldCache();
    // Keeps name (as it was asked for) resolved to dataSet's field; the name must not be in
    // the cache yet.
    void CacheField(std::string name, DataSet* dataSet, std::string fieldName);
    // The cache entry of name (letter case ignored), or none; valid until the cache changes.
    const CachedField* FindCachedField(std::string_view name) const;

    // Reads the block at the stream's position (after its block byte 254): the current form
    // (marker FE FF, or FF FF of an earlier revision, then the three lists, each a 32-bit
    // count of name/value pairs) or the older one (entries of a kind, an index and three short
    // strings, then the names in the form StreamVersion selects). Empties the lists first;
    // headings marked the older way (no blank) are turned into the current marks, and the
    // earlier revision's aliases that name nothing are dropped. A block cut short raises
    // StreamReadError; what was read before stays, in those conventions.
    void ReadDictionary(Stream& stream);
    // Writes the current form without the block byte; an empty dictionary is FE FF and three
    // 32-bit zero counts. Values are written as their text (Null as the empty text); one that
    // has none raises VariantConversionError.
    void WriteDictionary(Stream& stream) const;

    // True for a variable and for a name that is, or through the aliases stands for, a field
    // of a data set; defaultDataSet is the data set of the band being built (may be none),
    // where a name without data-set part looks. A name found to be a field, and a variable
    // whose value names one, goes into the field cache. Passes on "Missing ..." of a
    // data-set part that names no component and the data set's errors.
    bool IsDictionaryName(std::string_view name, DataSet* defaultDataSet);
    // The value of a cached field (Null when its data set or field has gone since); else of a
    // variable: the report variable of that name where there is one, otherwise the
    // variable's expression evaluated by ExpressionParser (a value that is no text, or the
    // empty text, as it is; the text itself before the library has started); Null for any
    // other name. Passes on the evaluation's errors; a
    // variable that refers to itself ends at the parser's nesting limit.
    Variant GetDictionaryValue(std::string_view name) const;
    // IsDictionaryName and GetDictionaryValue in one look-up for a name in the field cache:
    // true, with the field's value, when it is there; false, with value untouched, else.
    bool CachedFieldValue(std::string_view name, Variant& value) const;

    // Splits text at its last dot outside double quotes into the data-set part before it and
    // the field part after it (at most 255 characters, without surrounding double quotes).
    // False, with both parts untouched, when there is no such dot.
    static bool SplitFieldReference(std::string_view text, std::string& dataSetPart,
                                    std::string& fieldPart);
    // The actual name of a data-set alias (the first alias entry whose alias is aliasText,
    // letter case ignored); aliasText itself when none is.
    std::string NameOfAlias(std::string_view aliasText) const;
    // The actual field name of fieldAlias in the data set named dataSetName: the field part of
    // the first alias entry whose alias is fieldAlias (letter case ignored) and whose name
    // begins with dataSetName (exact bytes); fieldAlias itself when none is.
    std::string FieldNameOfAlias(std::string_view dataSetName, std::string_view fieldAlias) const;

private:
    void readOldDictionary(Stream& stream);
    // Turns older heading marks into the current ones and, after the earlier revision's
    // marker, drops its aliases that name nothing.
    void applyCurrentConventions(std::uint16_t marker);
    void swapCategoryMarks();
    void pruneOldAliases();
    static Variant ValueOf(const CachedField& cached);

    // Sorted by the names' lengths, then by name, letter case ignored.
    std::vector<std::pair<std::string, CachedField>> fieldCache_;
};

}  // namespace fr
