#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

class RandomObjectsAnimator;
class TimerBehaviour;

// A short pop-up with the name of a knocked-out agent: it appears through
// its animator, stays hideDelay seconds, disappears, and after another
// hideDelay switches itself off.
class KillPopupUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(KillPopupUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<KillPopupUI>& t);

    Platform::Ref<Platform::Text> nameLabel;  // may be empty
    Platform::Ref<RandomObjectsAnimator> animator;
    Platform::Ref<TimerBehaviour> timer;
    float hideDelay = 1.0f;  // seconds

    // The name is shown as typed (escaped), in nickColor.
    void Show(const std::string& unitName, const Platform::Color& nickColor);
    void StartHide();
};

}  // namespace Pellmoor::Splashfin
