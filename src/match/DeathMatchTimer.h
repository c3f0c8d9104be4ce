#pragma once
#include "platform/assets/EventList.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// The match countdown shown in the display. Scene wiring calls OnUpdate
// every frame; the match driver starts it and ends the match when it runs
// out.
class DeathMatchTimer : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DeathMatchTimer, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchTimer>& t);

    float matchTime = 120.0f;     // seconds
    float halfMatchTime = 60.0f;  // not read by the match

    // Raised once when a running countdown reaches 0 (never by StopTimer).
    Platform::EventList onTimerEnd;

    void StartTimer() { _currentTime = matchTime; }
    // Stops without raising onTimerEnd (level end, last kill).
    void StopTimer() { _currentTime = 0.0f; }
    // Scene wiring when the arena scene wakes: a countdown left over from the
    // previous match is stopped.
    void OnAwake() { StopTimer(); }
    // Counts down by the frame time, never below 0; onTimerEnd fires on the
    // step from above 0 to 0.
    void OnUpdate();
    bool IsRunning() const { return _currentTime > 0.0f; }
    float GetCurrentTime() const { return _currentTime; }

private:
    float _currentTime = 0.0f;
};

}  // namespace Pellmoor::Splashfin
