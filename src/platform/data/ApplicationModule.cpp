/*
 * Keeps a list of living modules that the constructor extends, the destructor shortens and the
 * search by name walks from the oldest on.
 */
#include "platform/data/ApplicationModule.h"

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"

namespace fr {
namespace {

// The application's modules in the order they were made.
std::vector<ApplicationModule*>& modules() {
    // Made on first use, so a module constructed during static initialisation already finds the
    // list.
    static std::vector<ApplicationModule*> list;
    return list;
}

}  // namespace

ApplicationModule::ApplicationModule(std::string name) {
    Name = std::move(name);
    modules().push_back(this);
}

ApplicationModule::~ApplicationModule() {
    std::erase(modules(), this);
}

ApplicationModule* FindGlobalComponent(std::string_view name) {
    if (name.empty()) return nullptr;
    const CodePage& codePage = CodePage::ansi();
    for (ApplicationModule* module : modules()) {
        if (codePage.sameText(module->Name, name)) return module;
    }
    return nullptr;
}

}  // namespace fr
