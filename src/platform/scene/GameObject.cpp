/*
 * Builds scene objects, searches their components and drives lifecycle calls as objects are
 * switched on and off. Each object owns its components in one array and keeps their types in a
 * second array at matching indexes, so both must change together. Activity flows down the
 * transform tree: an object is active in the hierarchy only if it is in a scene, not dying,
 * switched on itself and below an active parent. Lifecycle callbacks can change this state, so it
 * is read again after them.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    if (_transform) _transform->NoteChange();
}

// The transform is placed first in the component array and gets its creation index before anything
// added later. A scene object is marked active directly, without UpdateActiveInHierarchy, because
// it has no behaviour to wake yet. With a null scene it stays inactive in the hierarchy, so
// components added to it are not awoken.
GameObject* GameObject::Make(const std::string& name, Scene* scene) {
    auto* go = new GameObject();
    go->Object::SetName(name);
    World& world = World::Get();
    world.Adopt(go);
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = go;
    transform->_creationIndex = world.NextCreationIndex();
    go->_transform = transform.get();
    go->_componentTypes.push_back(&transform->GetTypeInfo());
    go->_components.push_back(std::move(transform));
    if (scene) {
        go->_scene = scene;
        scene->AddRoot(go);
        go->_activeInHierarchy = true;
    }
    return go;
}

GameObject* GameObject::Create(const std::string& name) { return Make(name, World::Get().activeScene()); }

GameObject* GameObject::CreateDetached(const std::string& name) { return Make(name, nullptr); }

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.isComponent || !type.create) {
        Log::Error("AddComponent: '" + type.name + "' is not a component type that can be created");
        return nullptr;
    }
    // The type info says what the made object is: no run-time cast needed.
    Object* made = type.create();
    if (!made) return nullptr;
    auto* component = static_cast<Component*>(made);
    _transform->NoteSubtreeChange();
    World& world = World::Get();
    component->_gameObject = this;
    component->_creationIndex = world.NextCreationIndex();
    static const TypeInfo& transformType = TypeOf<Transform>();
    if (type.IsA(transformType)) {
        auto* newTransform = static_cast<Transform*>(component);
        // A specialised transform replaces the plain one in place.
        Transform* old = _transform;
        // The new transform must take over the old one's state while the old one still exists; the
        // reset below deletes it. The slot is reused, so the other components keep their indexes.
        newTransform->TakeOver(*old);
        _transform = newTransform;
        for (size_t i = 0; i < _components.size(); ++i) {
            if (_components[i].get() == old) {
                old->ClearControl();
                _components[i].reset(newTransform);
                _componentTypes[i] = &newTransform->GetTypeInfo();
                break;
            }
        }
        return newTransform;
    }
    _components.emplace_back(component);
    _componentTypes.push_back(&component->GetTypeInfo());
    if (auto* b = (component)->AsBehaviour(); b && _activeInHierarchy) {
        world.AwakeBehaviour(b);
        // Awake can switch the object off, clear the flag or already have enabled the behaviour,
        // so all conditions are tested after it. This way OnEnable is not run twice or on an
        // inactive object.
        if (b->_enabledFlag && !b->_destroyed && _activeInHierarchy && !b->_enabledNow) world.EnableBehaviour(b);
    }
    return component;
}

// Returns the first match in array order, passing over components whose destruction has been
// requested even though they are still stored.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (size_t i = 0; i < _componentTypes.size(); ++i)
        if (_componentTypes[i]->IsA(type) && !_components[i]->IsDestroyRequested()) return _components[i].get();
    return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // A detached object is never active in the hierarchy, so this test applies only to objects in
    // a scene; otherwise templates could not be searched.
    if (!includeInactive && _scene && !_activeInHierarchy) return nullptr;
    if (Component* c = GetComponent(type)) return c;
    // Depth first: a child's whole subtree is searched before its next sibling.
    for (Transform* child : _transform->children()) {
        GameObject* go = child->gameObject();
        if (!includeInactive && !go->activeSelf()) continue;
        if (Component* c = go->GetComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

Component* GameObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // An inactive object is skipped but the climb goes on to its parent.
        if (!includeInactive && go->_scene && !go->_activeInHierarchy) continue;
        if (Component* c = go->GetComponent(type)) return c;
    }
    return nullptr;
}

void GameObject::GetComponentsInChildren(const TypeInfo& type, bool includeInactive,
                                         std::vector<Component*>& out) const {
    if (!includeInactive && !_activeSelf) return;
    for (const auto& c : _components)
        if (!c->IsDestroyRequested() && c->GetTypeInfo().IsA(type)) out.push_back(c.get());
    for (Transform* child : _transform->children())
        child->gameObject()->GetComponentsInChildren(type, includeInactive, out);
}

// Without a scene only the flag is stored. In a scene, switching on a child whose parent is
// inactive gives false && true = false, which equals the current state, so no callback runs; the
// child wakes later, when the parent's own change reaches it.
void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    if (!_scene) return;
    Transform* parent = _transform->parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject()->_activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf && _scene != nullptr && !_dying;
    // An unchanged result ends the walk here: the children depend on this value alone from above,
    // so theirs cannot change either.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    World& world = World::Get();
    // Components may be added while their siblings wake: walk by index.
    for (size_t i = 0; i < _components.size(); ++i) {
        auto* b = (_components[i].get())->AsBehaviour();
        if (!b || b->_destroyed) continue;
        if (now) {
            if (!_activeInHierarchy) break;  // switched off again by a callback
            world.AwakeBehaviour(b);
            // Awake may have switched the object off or enabled the behaviour, hence the second
            // look at both flags.
            if (b->_enabledFlag && !b->_enabledNow && _activeInHierarchy) world.EnableBehaviour(b);
        } else if (b->_enabledNow) {
            world.DisableBehaviour(b);
        }
    }
    // A copy, since callbacks in a child may reparent or add children and would upset a walk over
    // the live list.
    std::vector<Transform*> children = _transform->children();
    for (Transform* child : children) {
        // A callback reversed this object's state; the nested call has already brought the
        // children in line, so going on would apply the outdated value.
        if (_activeInHierarchy != now) break;
        child->gameObject()->UpdateActiveInHierarchy(now);
    }
}

// OnDisable comes before OnDestroy, and OnDestroy runs only for a behaviour that was awoken. The
// destroyed mark is set between them, so SetEnabled calls made from OnDestroy cannot enable it
// again.
void GameObject::RemoveComponent(Component* component) {
    if (component == _transform) {
        Log::Error("Destroy: a transform cannot be removed from its object '" + name() + "'");
        return;
    }
    if (auto* b = (component)->AsBehaviour()) {
        World& world = World::Get();
        if (b->_enabledNow) world.DisableBehaviour(b);
        b->_destroyed = true;
        if (b->_awoken) b->OnDestroy();
    }
    // Looked up only after the callbacks, which may have added or removed components and shifted
    // the indexes.
    auto it = std::find_if(_components.begin(), _components.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it != _components.end()) {
        // The type goes first because its index is computed from the iterator, which the next
        // erase invalidates.
        _componentTypes.erase(_componentTypes.begin() + (it - _components.begin()));
        _components.erase(it);
    }
}

void GameObject::DestroyNow() { World::Get().DestroyGameObjectNow(this); }

}  // namespace Pellmoor::Platform
