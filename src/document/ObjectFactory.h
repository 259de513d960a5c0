#pragma once
// Makes report objects from their object type code: the kinds 0 to 4 and, for code 10, the
// add-in classes an embedding program registers. Every object made gets the next running id.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "document/TfrView.h"

namespace fr {

struct TfrAddInObjectInfo {
    std::string ClassName;  // the name page streams and templates store
    std::unique_ptr<TfrView> (*Create)() = nullptr;
    // The C++ class Create makes: given at registration, or learnt from its first object.
    const std::type_info* Type = nullptr;
};

constexpr int kMaxAddInClasses = 32;
inline std::array<TfrAddInObjectInfo, kMaxAddInClasses> AddInClasses;
// Entries in use, from the first.
inline int AddInClassCount = 0;
inline std::int32_t NextObjectId = 0;

// Appends an add-in class; raises Exception when all 32 entries are in use or create is
// missing. type, when given, is the class create makes.
void RegisterAddInClass(std::string className, std::unique_ptr<TfrView> (*create)(),
                        const std::type_info* type = nullptr);
template <typename Kind>
void RegisterAddInClass(std::string className) {
    RegisterAddInClass(
        std::move(className), []() -> std::unique_ptr<TfrView> { return std::make_unique<Kind>(); },
        &typeid(Kind));
}
// The name an add-in object is stored under: that of its class's entry, so that it reads
// back as that class whatever its className() says; className() for a class not known.
std::string AddInClassName(const TfrView& object);

// A new object of the kind the code names, or none for codes 5 to 9 and above 10. For code
// 10 the class name picks the add-in class (case-sensitive); a name that is not registered
// sets ErrorRecorded, appends the name and CR to ErrorText and raises ClassNotFoundError
// with the whole of ErrorText. A class whose constructor makes nothing raises Exception.
std::unique_ptr<TfrView> CreateObjectByType(std::uint8_t typeCode, std::string_view className);

}  // namespace fr
