/*
 * Keeps owner and component lists in step from both ends, and clears the shared alive_ cell on
 * destruction so that each ComponentPtr still holding it reads none.
 */
#include "platform/data/Component.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace fr {

Component::Component(Component* owner) : owner_(owner), alive_(std::make_shared<Component*>(this)) {
    if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
    *alive_ = nullptr;
    // Without this, a component outliving its owner would later erase itself from a list already
    // freed.
    for (Component* component : components_)
        component->owner_ = nullptr;
    if (owner_) std::erase(owner_->components_, this);
}

Component* Component::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    const CodePage& codePage = CodePage::ansi();
    auto found = std::find_if(components_.begin(), components_.end(),
                              [&](const Component* c) { return codePage.sameText(c->Name, name); });
    return found == components_.end() ? nullptr : *found;
}

}  // namespace fr
