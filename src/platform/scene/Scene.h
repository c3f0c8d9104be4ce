#pragma once
#include <string>
#include <vector>

namespace Pellmoor::Platform {

class GameObject;

// A loaded scene: its name and its root objects in order.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    const std::vector<GameObject*>& roots() const { return _roots; }
    // Finds a root object by name, or an object by a path "Root/Child/...".
    GameObject* Find(const std::string& path) const;
    bool isLoaded() const { return _loaded; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    void AddRoot(GameObject* go, int index = -1);
    void RemoveRoot(GameObject* go);
    int RootIndex(const GameObject* go) const;

    std::string _name;
    std::vector<GameObject*> _roots;
    bool _loaded = true;
};

}  // namespace Pellmoor::Platform
