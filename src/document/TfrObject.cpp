/*
 * Builds the records that tell scripts which properties an object has, and carries out the font
 * and line-list accesses that derived classes can share. Both registration methods append to
 * PropertyList, which LookupProperty searches from the front, so the earlier of two records with
 * one name wins. The font and list helpers keep no state: they work on the Font or StringList
 * passed in and compare names exactly.
 */
#include "document/TfrObject.h"

#include "document/StreamStrings.h"
#include "document/TextItems.h"
#include "document/TfrGlobals.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/gdi/Font.h"
#include "platform/script/TfrParser.h"

namespace fr {
namespace {

std::unique_ptr<TfrPropRec> newRecord(std::string_view name, std::uint16_t typeWord) {
    auto record = std::make_unique<TfrPropRec>();
    const CodePage& codePage = CodePage::ansi();
    // The cut backs up to a character boundary, so a long name may keep fewer bytes than the limit
    // rather than end in half a double-byte character.
    record->Name =
        std::string(name.substr(0, codePage.boundaryAtOrBefore(name, kPropertyNameLimit)));
    record->TypeWord = typeWord;
    return record;
}

// The index methods name their list in p1; anything but that text names another list.
bool namesList(const Variant& p1, const std::string& listName) {
    return p1.isString() && p1.toString() == listName;
}

}  // namespace

void TfrObject::RegisterProperty(std::string_view name, std::uint16_t typeWord,
                                 PropertyEditor editor) {
    auto record = newRecord(name, typeWord);
    record->Editor = std::move(editor);
    PropertyList.push_back(std::move(record));
}

void TfrObject::RegisterEnumProperty(std::string_view name, std::string_view names,
                                     std::vector<Variant> values) {
    auto record = newRecord(name, kPropertyEnumeration);
    record->EnumNames = std::make_unique<StringList>();
    SplitItems(names, *record->EnumNames);
    std::vector<Variant> items;
    // An array in first place replaces the whole list and anything after it is dropped, so {0, 1,
    // 2} and {[0, 1, 2]} register the same values.
    if (!values.empty() && values.front().isArray()) {
        items = values.front().items();
    } else {
        items = std::move(values);
    }
    // An empty list has no first value to test: it is an empty enumeration.
    if (!items.empty() && items.front().isNull()) {
        // One Null in front decides for the whole list: later values are not kept.
        record->EnumValues = Variant::null();
    } else {
        record->EnumValues = Variant(std::move(items));
    }
    PropertyList.push_back(std::move(record));
}

TfrPropRec* TfrObject::LookupProperty(std::string_view name) const {
    const CodePage& codePage = CodePage::ansi();
    for (const auto& record : PropertyList) {
        // The record stays owned by PropertyList; the pointer survives later registrations but not
        // ClearPropertyList.
        if (codePage.sameText(record->Name, name)) return record.get();
    }
    return nullptr;
}

void TfrObject::SetFontProperty(Font& font, const std::string& name, const Variant& value) {
    if (name == "FONT.NAME") {
        font.name = value.toString();
    } else if (name == "FONT.SIZE") {
        font.size = value.toInt();
    } else if (name == "FONT.STYLE") {
        // Only the low 16 bits count: 65537 (0x10001) sets the same style as 1.
        font.style = FontStyleFromWord(static_cast<std::uint16_t>(value.toInt()));
    } else if (name == "FONT.COLOR") {
        font.color = static_cast<Color>(value.toInt());
    }
}

Variant TfrObject::GetFontProperty(const Font& font, const std::string& name) {
    if (name == "FONT.NAME") return font.name;
    if (name == "FONT.SIZE") return font.size;
    if (name == "FONT.STYLE") return std::int32_t{FontStyleToWord(font.style)};
    if (name == "FONT.COLOR") return static_cast<std::int32_t>(font.color);
    return Variant::null();
}

// The index methods take p2 and p3 as plain values, while ADD, DELETE and INDEXOF evaluate p1 as
// an expression first. A call meant for another list falls through every branch and hands back
// result untouched.
Variant TfrObject::InvokeListMethod(StringList& list, const std::string& methodName,
                                    const std::string& listName, const Variant& p1,
                                    const Variant& p2, const Variant& p3, Variant result) {
    if (methodName == "SETINDEXPROPERTY" && namesList(p1, listName)) {
        list[p2.toInt()] = p3.toString();
    } else if (methodName == "GETINDEXPROPERTY" && namesList(p1, listName)) {
        result = list[p2.toInt()];
    } else if (methodName == listName + ".ADD") {
        list.add(EvaluateText(p1).toString());
    } else if (methodName == listName + ".CLEAR") {
        list.clear();
    } else if (methodName == listName + ".DELETE") {
        list.remove(EvaluateText(p1).toInt());
    } else if (methodName == listName + ".INDEXOF") {
        result = list.indexOf(EvaluateText(p1).toString());
    }
    return result;
}

Variant TfrObject::EvaluateText(const Variant& expression) {
    if (!ExpressionParser) throw Exception("The expression parser has not been started");
    return ExpressionParser->Evaluate(expression.toString());
}

}  // namespace fr
