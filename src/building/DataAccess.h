#pragma once
// How a report's texts reach its data while it is built: the value of a field, the field a
// reference names, a component named by a dotted path, and the data set behind a band's
// data source. A field reference is "Amount" (a field of the default data set), "Orders.Amount"
// (a data set of the report's owner), "Form1.Orders.Amount" or "Form1.Module.Orders.Amount"
// (through the application's forms and modules); the field part may stand in double quotes,
// and then holds dots and blanks. All names are code page bytes.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Variant.h"

namespace fr {

class Component;
class DataSet;
class Field;
class TfrDataset;

// The field's display text where it has an OnGetText handler or is a large integer, else its
// value; a Null value becomes the empty text for text fields (memos too), False for Boolean
// fields and the integer 0 for any other. (A field exists only while its data set is open.)
Variant FieldValue(const Field& field);

// name as given when the data set has a field of that name (letter case ignored), else
// empty: also for no data set, and when its fields cannot be listed (the error goes).
std::string FieldNameIfPresent(DataSet* dataSet, std::string_view name);

// The field text names, or empty when it names none. dataSet comes in as the default data
// set (may be none) and goes out as the data set the reference names: for one dot, the
// owner's component (none when it is no platform data set); for two and three dots the
// default stays when no form or module has the first name. Four dots or more name nothing.
// Raises ClassNotFoundError as FindComponentByPath does.
std::string ParseFieldReference(std::string_view text, DataSet*& dataSet);

// "Name": owner's component; "Form1.Name": the component of the form or module Form1;
// "Form1.Module.Name": the component of Form1's component Module. None when the last name
// names nothing (or Module does not exist) and for the empty name; an absent owner or form
// raises ClassNotFoundError "Missing " + name.
Component* FindComponentByPath(Component* owner, std::string_view name);

// The platform data set behind the data source of the band being built (CurrentBand), where
// a name without data-set part looks for its field; none when there is none.
DataSet* BandDataSet();

struct ResolvedDataSet {
    // Found or made; none when the text names nothing.
    TfrDataset* dataSet = nullptr;
    // Set when the data set was made for the caller (a count), who keeps it.
    std::unique_ptr<TfrDataset> owned;
};
// A text starting with a digit 1 to 9 is a count: a data set of that many records, made for
// the caller (ConvertError when it is no number, such as "12a"). Any other text names a
// report data set under the owner of CurrentReport ("05" is a name); a component that is no
// report data set raises InvalidCastError. The data set found or made is initialised.
ResolvedDataSet ResolveDataSet(std::string_view text);

}  // namespace fr
