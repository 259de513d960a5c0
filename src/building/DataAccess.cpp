/*
 * Turns the names in a report's texts into data sets, fields and values. ParseFieldReference cuts
 * a reference into parts, finds the data set through FindComponentByPath or the global forms, and
 * has FieldNameIfPresent confirm the field; FieldValue then reads a field with Null replaced.
 * ResolveDataSet uses the same path lookup for a band's source. A single component name is looked
 * up under the owner of CurrentReport and raises ClassNotFoundError while no report is current.
 */
#include "building/DataAccess.h"

#include <vector>

#include "document/CurrentState.h"
#include "document/TextItems.h"
#include "document/TfrReport.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/data/ApplicationModule.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/data/TfrUserDataset.h"

namespace fr {
namespace {

DataSet* componentNamed(Component* owner, std::string_view name) {
    return owner ? dynamic_cast<DataSet*>(owner->FindComponent(name)) : nullptr;
}

Component* reportOwner() {
    return CurrentReport ? CurrentReport->Owner() : nullptr;
}

}  // namespace

Variant FieldValue(const Field& field) {
    Variant value = field.onGetText || field.dataType() == ftLargeint ? Variant(field.displayText())
                                                                      : field.value();
    if (!value.isNull()) return value;
    if (IsTextType(field.dataType())) return Variant(std::string());
    if (field.dataType() == ftBoolean) return Variant(false);
    return Variant(0);
}

std::string FieldNameIfPresent(DataSet* dataSet, std::string_view name) {
    if (!dataSet) return {};
    try {
        // The caller's spelling is returned, not the field's own, so letter case can differ from
        // the data set's.
        if (dataSet->findField(name)) return std::string(name);
    } catch (const std::exception&) {
        // A data set that cannot list its fields has none to offer.
    }
    return {};
}

// For Form1.Orders."Net.Amount" the parts are Form1, Orders and "Net.Amount" with its quotes, and
// dots is 2: the quote ends the scan, so the dot inside it is not counted. The field part is
// therefore the one at index dots.
std::string ParseFieldReference(std::string_view text, DataSet*& dataSet) {
    // The parts up to the first double quote, split at dots; a quote starts the last part.
    const CodePage& codePage = CodePage::ansi();
    std::vector<std::string> parts;
    std::size_t dots = 0;
    std::size_t start = 0;
    bool quoted = false;
    // Steps by whole characters, so the second byte of a double-byte character is not compared
    // with a quote or a dot.
    for (std::size_t i = 0; i < text.size(); i += codePage.charLength(text, i)) {
        if (text[i] == '"') {
            parts.push_back(ShortString(text.substr(i)));
            quoted = true;
            break;
        }
        if (text[i] == '.') {
            parts.emplace_back(text.substr(start, i - start));
            ++dots;
            start = i + 1;
        }
    }
    if (!quoted && start < text.size()) parts.push_back(ShortString(text.substr(start)));
    // A reference that ends with a dot names no field.
    auto fieldPart = [&](std::size_t index) {
        return index < parts.size() ? StripQuotes(parts[index]) : std::string();
    };
    auto present = [&](DataSet* found, const std::string& name) {
        return name.empty() ? std::string() : FieldNameIfPresent(found, name);
    };

    switch (dots) {
        case 0:
            // The whole text is the field name here, which also covers a quoted name that holds
            // dots. The default data set stays as it came in.
            return dataSet ? FieldNameIfPresent(dataSet, StripQuotes(text)) : std::string();
        case 1:
            // dataSet is replaced before the field is looked up, so the caller's default is gone
            // even when the result is empty.
            dataSet = dynamic_cast<DataSet*>(FindComponentByPath(reportOwner(), parts[0]));
            return present(dataSet, fieldPart(1));
        case 2:
        case 3: {
            ApplicationModule* form = FindGlobalComponent(parts[0]);
            if (!form) return {};
            if (dots == 2) {
                dataSet = componentNamed(form, parts[1]);
            } else {
                // The module may not exist; componentNamed takes the null owner and gives no data
                // set.
                dataSet = componentNamed(form->FindComponent(parts[1]), parts[2]);
            }
            return present(dataSet, fieldPart(dots));
        }
        default:
            return {};
    }
}

Component* FindComponentByPath(Component* owner, std::string_view name) {
    if (name.empty()) return nullptr;
    auto missing = [&] { return ClassNotFoundError("Missing " + CodePage::ansi().toUtf8(name)); };
    try {
        const std::size_t dot = name.find('.');
        if (dot == std::string_view::npos) {
            if (!owner) throw missing();
            return owner->FindComponent(name);
        }
        Component* form = FindGlobalComponent(name.substr(0, dot));
        if (!form) throw missing();
        // For "Form1.Module.Orders" rest is "Module.Orders" and second is 6. Dots after that one
        // stay in the last name.
        const std::string rest = ShortString(name.substr(dot + 1));
        const std::size_t second = rest.find('.');
        if (second == std::string::npos) return form->FindComponent(rest);
        Component* module = form->FindComponent(std::string_view(rest).substr(0, second));
        return module
                   ? module->FindComponent(ShortString(std::string_view(rest).substr(second + 1)))
                   : nullptr;
    } catch (const std::exception&) {
        // Failures inside the lookup also end here, so the caller sees one error type with the
        // full path, whichever step failed.
        throw missing();
    }
}

ResolvedDataSet ResolveDataSet(std::string_view text) {
    ResolvedDataSet result;
    if (!text.empty() && text[0] >= '1' && text[0] <= '9') {
        auto counted = std::make_unique<TfrUserDataset>();
        counted->RangeEnd = reCount;
        counted->RangeEndCount = StrToInt(text);
        // The plain pointer is taken before ownership moves; the object itself stays where it is,
        // so dataSet remains valid as long as owned lives.
        result.dataSet = counted.get();
        result.owned = std::move(counted);
    } else if (Component* found = FindComponentByPath(reportOwner(), text)) {
        result.dataSet = dynamic_cast<TfrDataset*>(found);
        if (!result.dataSet) throw InvalidCastError();
    }
    if (result.dataSet) result.dataSet->Initialize();
    return result;
}

}  // namespace fr
