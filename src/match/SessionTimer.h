#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Measures the real duration of a match: unaffected by the game's time
// scale, so the finisher's slow motion does not shorten it, and without the
// time the match stood paused (time scale 0), so a player who left the game
// paused over lunch does not report an hour-long match.
class SessionTimer : public Platform::Behaviour {
    PELLMOOR_OBJECT(SessionTimer, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SessionTimer>& t);

    void LevelStart();
    void LevelEnd();
    // Counts the frame's real time as paused while the time scale is 0
    // between LevelStart and LevelEnd.
    void Update() override;
    // Real seconds between the last LevelStart and LevelEnd, paused time left out.
    float GetLevelTime() const { return _levelTime; }

private:
    double _startTime = 0.0;
    double _pausedTime = 0.0;
    bool _running = false;
    float _levelTime = 0.0f;
};

}  // namespace Pellmoor::Splashfin
