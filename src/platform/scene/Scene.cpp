/*
 * Looks objects up by path among a scene's roots and keeps the order of the root list that
 * Transform uses for sibling places.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

GameObject* Scene::Find(const std::string& path) const {
    std::string_view p(path);
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (GameObject* root : _roots) {
        if (root->IsDestroyRequested() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // A root without the rest of the path does not end the search; a later root of the same
        // name is tried next.
        if (Transform* t = root->transform()->Find(p.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void Scene::AddRoot(GameObject* go, int index) {
    // A negative index, the default, or one past the end appends.
    if (index < 0 || index >= static_cast<int>(_roots.size()))
        _roots.push_back(go);
    else
        _roots.insert(_roots.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    if (it != _roots.end()) _roots.erase(it);
}

int Scene::RootIndex(const GameObject* go) const {
    auto it = std::find(_roots.begin(), _roots.end(), go);
    return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

}  // namespace Pellmoor::Platform
