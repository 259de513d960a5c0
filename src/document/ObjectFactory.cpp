/*
 * Turns a type code into a new report object and keeps the add-in classes that code 10 looks up by
 * name. Registration fills a shared fixed table from the front, and both lookups scan it in that
 * order, so the earliest matching entry wins. An add-in class must therefore be registered before
 * an object of it is created.
 */
#include "document/ObjectFactory.h"

#include "document/CurrentState.h"
#include "document/TfrBandView.h"
#include "document/TfrLineView.h"
#include "document/TfrMemoView.h"
#include "document/TfrPictureView.h"
#include "document/TfrSubReportView.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"

namespace fr {
namespace {

std::unique_ptr<TfrView> createAddIn(std::string_view className) {
    for (int i = 0; i < AddInClassCount; ++i) {
        TfrAddInObjectInfo& entry = AddInClasses[static_cast<std::size_t>(i)];
        if (entry.ClassName == className) {
            std::unique_ptr<TfrView> object = entry.Create();
            if (!object) {
                throw Exception("The add-in class " + CodePage::ansi().toUtf8(entry.ClassName) +
                                " made no object");
            }
            // Set here whatever the constructor chose, so that WriteObjectEntry stores the class
            // name with the object.
            object->ObjectType = kAddInObject;
            const TfrView& made = *object;
            // An entry registered without a type learns it from the dynamic class of its first
            // object; until then AddInClassName passes over it.
            if (!entry.Type) entry.Type = &typeid(made);
            return object;
        }
    }
    ErrorRecorded = 1;
    // Names pile up over failed lookups: after A and then B the message holds both, each ended by
    // CR.
    ErrorText += className;
    ErrorText += '\r';
    throw ClassNotFoundError(CodePage::ansi().toUtf8(ErrorText));
}

}  // namespace

void RegisterAddInClass(std::string className, std::unique_ptr<TfrView> (*create)(),
                        const std::type_info* type) {
    if (!create) throw Exception("Add-in class " + className + " has no constructor");
    if (AddInClassCount >= kMaxAddInClasses) {
        throw Exception("Too many add-in classes: at most " + std::to_string(kMaxAddInClasses));
    }
    AddInClasses[static_cast<std::size_t>(AddInClassCount++)] = {std::move(className), create,
                                                                 type};
}

std::string AddInClassName(const TfrView& object) {
    for (int i = 0; i < AddInClassCount; ++i) {
        const TfrAddInObjectInfo& entry = AddInClasses[static_cast<std::size_t>(i)];
        // The match is on the exact dynamic class, so an object of a class derived from a
        // registered one falls through to className().
        if (entry.Type && *entry.Type == typeid(object)) return entry.ClassName;
    }
    return object.className();
}

std::unique_ptr<TfrView> CreateObjectByType(std::uint8_t typeCode, std::string_view className) {
    std::unique_ptr<TfrView> object;
    switch (typeCode) {
        case kMemoObject:
            object = std::make_unique<TfrMemoView>();
            break;
        case kPictureObject:
            object = std::make_unique<TfrPictureView>();
            break;
        case kBandObject:
            object = std::make_unique<TfrBandView>();
            break;
        case kSubReportObject:
            object = std::make_unique<TfrSubReportView>();
            break;
        case kLineObject:
            object = std::make_unique<TfrLineView>();
            break;
        case kAddInObject:
            object = createAddIn(className);
            break;
        default:
            // Leaves before an id is taken; a failed add-in creation throws before that point too,
            // so neither uses up a number.
            return nullptr;
    }
    object->ObjectId = NextObjectId;
    // Wraps instead of overflowing, as the platform's integers did.
    NextObjectId = static_cast<std::int32_t>(static_cast<std::uint32_t>(NextObjectId) + 1u);
    return object;
}

}  // namespace fr
