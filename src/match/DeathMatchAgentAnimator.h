/*
 * Offers one call per animation state of an agent, each applied to a whole list of animators.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Animator;
}

namespace Pellmoor::Splashfin {

// Sets an agent's animator triggers and flags by name.
class DeathMatchAgentAnimator : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchAgentAnimator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchAgentAnimator>& t);

    std::vector<Platform::Ref<Platform::Animator>> animators;
    // These three names must match parameters of the animators' own setup; renaming one here needs
    // the same change there.
    std::string triggerWin = "win";
    std::string booleanUpClose = "up_close";
    std::string triggerStomp = "stomp";

    void OnWin();
    void Stomp();
    void OnUpclose(bool value);
    void SetBody() {}
    void OnLose() {}
};

}  // namespace Pellmoor::Splashfin
