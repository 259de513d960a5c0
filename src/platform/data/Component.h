#pragma once
// Named components and the owners that list them, so that report texts can name a data set
// as "Orders", "Form1.Orders" or "Form1.Module.Orders". An owner lists its components; it
// does not free them (their holders do). Either side may go first: a component leaves its
// owner's list when it goes, and the components of an owner that goes lose their owner.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class Component {
public:
    explicit Component(Component* owner = nullptr);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Component* Owner() const { return owner_; }
    // The first listed component of that name, letter case ignored (code page rules); none
    // for the empty name.
    Component* FindComponent(std::string_view name) const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }

    // Code page bytes.
    std::string Name;

private:
    template <class T>
    friend class ComponentPtr;

    Component* owner_;
    std::vector<Component*> components_;
    // Cleared when the component goes; what ComponentPtr watches.
    std::shared_ptr<Component*> alive_;
};

// A reference to a component that may go first: it reads as none from then on.
template <class T>
class ComponentPtr {
public:
    ComponentPtr() = default;
    ComponentPtr(T* component) { *this = component; }
    ComponentPtr& operator=(T* component) {
        alive_ = component ? static_cast<Component*>(component)->alive_ : nullptr;
        return *this;
    }
    T* get() const { return alive_ && *alive_ ? static_cast<T*>(*alive_) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<Component*> alive_;
};

}  // namespace fr
