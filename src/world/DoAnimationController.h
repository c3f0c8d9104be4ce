#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class DoAnimation;

// Starts every DoAnimation on its object together: only the first start
// completes the transform's running tweens, so the later ones do not cut
// short what the earlier ones have just started.
class DoAnimationController : public Platform::Behaviour {
    PELLMOOR_OBJECT(DoAnimationController, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DoAnimationController>& t);

    bool animateOnEnable = false;
    bool animateOnStart = false;

    void Animate();

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Platform::Ref<DoAnimation>> _animations;  // found on first use
    bool _found = false;
};

}  // namespace Pellmoor::Splashfin
