#pragma once
// Template members of GameObject and Component.
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace Detail {
// The component as T, or null. Engine object types are checked against their
// type info (a walk up a few base pointers); interfaces and classes without
// their own type declaration fall back to dynamic_cast.
template <class T>
constexpr bool TypeCheckedImpl() {
    if constexpr (std::is_base_of_v<Component, T> && requires { typename T::ThisObjectType; })
        return std::is_same_v<typename T::ThisObjectType, T>;
    else
        return false;
}
// Whether T is an engine object type with its own type info.
template <class T>
inline constexpr bool kTypeChecked = TypeCheckedImpl<T>();

template <class T>
T* ComponentAs(Component* c) {
    if constexpr (kTypeChecked<T>)
        return c->GetTypeInfo().IsA(TypeOf<T>()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace Detail

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (Detail::kTypeChecked<T>) {
        const TypeInfo& wanted = TypeOf<T>();
        for (size_t i = 0; i < _componentTypes.size(); ++i)
            if (_componentTypes[i]->IsA(wanted) && !_components[i]->IsDestroyRequested())
                return static_cast<T*>(_components[i].get());
    } else {
        for (const auto& c : _components)
            if (auto* t = Detail::ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (Detail::kTypeChecked<T>) {
        const TypeInfo& wanted = TypeOf<T>();
        for (size_t i = 0; i < _componentTypes.size(); ++i)
            if (_componentTypes[i]->IsA(wanted) && !_components[i]->IsDestroyRequested())
                out.push_back(static_cast<T*>(_components[i].get()));
    } else {
        for (const auto& c : _components)
            if (auto* t = Detail::ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && _scene) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->activeSelf()) continue;
        if (T* t = go->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Depth first, in sibling order.
    struct Walker {
        static void Walk(const GameObject* go, bool inactive, std::vector<T*>& out) {
            if (!inactive && !go->activeSelf()) return;
            for (const auto& c : go->components())
                if (auto* t = Detail::ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
            for (Transform* child : go->transform()->children()) Walk(child->gameObject(), inactive, out);
        }
    };
    if (!includeInactive && !_activeInHierarchy && _scene) return out;
    for (const auto& c : _components)
        if (auto* t = Detail::ComponentAs<T>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    for (Transform* child : _transform->children()) Walker::Walk(child->gameObject(), includeInactive, out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && go->_scene && !go->activeInHierarchy()) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Pellmoor::Platform
