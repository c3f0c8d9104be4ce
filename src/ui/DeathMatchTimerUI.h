#pragma once
#include <climits>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

class DeathMatchTimer;

// The match countdown as "mm:ss" ("hh:mm:ss" from an hour on). The label is
// rewritten only when the whole second changes; the time left is rounded up,
// so the last second reads 00:01 until the end.
class DeathMatchTimerUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchTimerUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchTimerUI>& t);

    Platform::Ref<DeathMatchTimer> dmTimer;
    Platform::Ref<Platform::Text> timerLabel;

    void Update() override;
    // Whole seconds shown for a time left (rounded up, never below 0).
    static int ShownSeconds(float timeLeft);

private:
    int _lastTime = INT_MAX;
};

}  // namespace Pellmoor::Splashfin
