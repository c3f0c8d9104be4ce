#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Measures the real duration of a match: unaffected by the game's time
// scale, so the finisher's slow motion does not shorten it.
class SessionTimer : public Platform::Behaviour {
    PELLMOOR_OBJECT(SessionTimer, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SessionTimer>& t);

    void LevelStart();
    void LevelEnd();
    // Seconds between the last LevelStart and LevelEnd.
    float GetLevelTime() const { return _levelTime; }

private:
    float _timeInSeconds = 0.0f;
    float _levelTime = 0.0f;
};

}  // namespace Pellmoor::Splashfin
