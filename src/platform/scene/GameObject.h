#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Object.h"

namespace Pellmoor::Platform {

class Component;
class Transform;
class Scene;

// A scene object: a name, an active flag, a tag, a layer, a transform and the
// components attached to it. Created with GameObject::Create (in the active
// scene) and destroyed with Object::Destroy.
class GameObject : public Object {
    PELLMOOR_OBJECT(GameObject, Object)
public:
    ~GameObject() override;

    // A new, active, empty object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // A new object that belongs to no scene and gets no lifecycle calls
    // (templates, and objects being built before they enter a scene).
    static GameObject* CreateDetached(const std::string& name = "GameObject");

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }
    bool IsTemplate() const { return _scene == nullptr; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    // Adds a component of type T (a Transform subtype replaces the transform).
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(TypeOf<T>())); }
    Component* AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetOrAddComponent();
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    Component* GetComponentInParent(const TypeInfo& type, bool includeInactive) const;
    void GetComponentsInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // The type of each component, in the same order: kind checks read this
    // short array instead of every component.
    const std::vector<const TypeInfo*>& componentTypes() const { return _componentTypes; }

protected:
    void DestroyNow() override;

private:
    GameObject() = default;
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;
    static GameObject* Make(const std::string& name, Scene* scene);
    void RemoveComponent(Component* component);
    // Recomputes active-in-hierarchy below this object and runs the
    // lifecycle for what changed.
    void UpdateActiveInHierarchy(bool parentActive);

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    std::string _tag = "Untagged";
    int _layer = 0;
    size_t _worldSlot = 0;
    bool _dying = false;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<const TypeInfo*> _componentTypes;  // kept beside _components
};

}  // namespace Pellmoor::Platform

#include "platform/scene/GameObject.inl"
