#pragma once
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace Pellmoor::Platform {

class GameObject;
class Transform;

// Something attached to a scene object.
class Component : public Object {
    PELLMOOR_OBJECT(Component, Object)
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    const std::string& name() const;
    void SetName(std::string name) override;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Order of creation in the world; ties in execution order break by it.
    uint64_t CreationIndex() const { return _creationIndex; }
    // This component as a behaviour, or null (cheaper than a dynamic_cast on
    // the engine's hot paths).
    class Behaviour* AsBehaviour() const { return _asBehaviour; }

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    uint64_t _creationIndex = 0;

protected:
    class Behaviour* _asBehaviour = nullptr;
};

}  // namespace Pellmoor::Platform
