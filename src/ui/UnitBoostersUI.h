#pragma once
#include <vector>

#include "core/ScriptableEvent.h"
#include "match/PowerupsSettings.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class UnitBoosterTimer;

// The slots of the player's power-up timers. The widgets' places in the
// layout define the slots, in array order; a widget that starts takes the
// first free slot and keeps it until it has disappeared, so slots are never
// compacted. The game end stops every running widget.
class UnitBoostersUI : public Platform::Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(UnitBoostersUI, Platform::Behaviour)
public:
    using PowerupType = PowerupsSettings::PowerupType;

    // One slot: the widget that occupies it (or none) and its place, the
    // local position in the widgets' parent (the layout position for UI
    // widgets, so it holds at any screen size).
    struct TimerPosition {
        Platform::Ref<UnitBoosterTimer> owner;
        Platform::Vector3 position;
    };

    static void Reflect(Platform::TypeBuilder<UnitBoostersUI>& t);

    // At most one per power-up type.
    std::vector<Platform::Ref<UnitBoosterTimer>> unitBoosterTimers;
    Platform::Ref<ScriptableEvent> playerBoosterEvent;  // IntParameter: type, FloatParameter: duration
    Platform::Ref<ScriptableEvent> gameEndEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ScriptableEvent* e) override;

    void OnBoosterStart(PowerupType type, float duration);
    void OnTimerEnd(PowerupType type);
    void OnGameEnd();

    const std::vector<TimerPosition>& GetPositions() const { return _positions; }

private:
    std::vector<TimerPosition> _positions;
};

}  // namespace Pellmoor::Splashfin
