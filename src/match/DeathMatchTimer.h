#pragma once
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

    void StartTimer() { _currentTime = matchTime; }
    void StopTimer() { _currentTime = 0.0f; }
    // Counts down by the frame time, never below 0.
    void OnUpdate();
    float GetCurrentTime() const { return _currentTime; }

private:
    float _currentTime = 0.0f;
};

}  // namespace Pellmoor::Splashfin
