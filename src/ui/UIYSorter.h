#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Keeps the children of a UI object drawn in order of their height on
// screen: after every frame's updates the children are ordered by world
// height, higher first (equal heights keep their order), so lower ones draw
// later, on top. Works in place on a reused list.
class UIYSorter : public Platform::Behaviour {
    PELLMOOR_OBJECT(UIYSorter, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UIYSorter>& t);

    void Awake() override;
    void LateUpdate() override;
    void Sort();

private:
    Platform::Transform* _transform = nullptr;
    std::vector<Platform::Transform*> _children;
};

}  // namespace Pellmoor::Splashfin
