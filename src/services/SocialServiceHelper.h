#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Sits in the launch scene: starts the social platform and reports the app's
// activation; reports the end of the first level as the tutorial's completion.
class SocialServiceHelper : public Platform::Behaviour {
    PELLMOOR_OBJECT(SocialServiceHelper, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SocialServiceHelper>& t);

    void Start() override;

    // Level 1 ended (won or lost): the tutorial-completion event.
    static void OnLevelComplete(int level);
};

}  // namespace Pellmoor::Splashfin
