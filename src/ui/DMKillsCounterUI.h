#pragma once
#include "core/ScriptableEvent.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace Pellmoor::Platform {
class Text;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchGameStatistics;

// The player's kill counter. A kill the player won bounces it, and the
// number changes at the turning point of the bounce.
class DMKillsCounterUI : public Platform::Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(DMKillsCounterUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<DMKillsCounterUI>& t);

    Platform::Ref<DeathMatchGameStatistics> stats;
    Platform::Ref<Platform::Text> skullsCounter;
    Platform::Ref<Platform::Transform> root;  // what bounces
    Platform::Ref<ScriptableEvent> playerKill;  // Parameter: the player won
    Platform::Vector3 targetScale{1, 1, 1};
    float duration = 0.25f;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ScriptableEvent* e) override;
    // The bounce, without looking at the event.
    void OnPlayerKill();
    // The player's kills in the statistics (0 without a row).
    int PlayerKills() const;

private:
    void KillTween();
    Platform::Sequence _tween;
};

}  // namespace Pellmoor::Splashfin
