#pragma once
#include "platform/assets/EventList.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Scene wiring: fires editor-wired callback lists at the moments of the
// component's life. It runs before every other behaviour of a scene (very
// early execution order), so what it wires on wake is in place before
// anything else of the scene wakes or starts.
class MonoEventsCaller : public Platform::Behaviour {
    PELLMOOR_OBJECT(MonoEventsCaller, Platform::Behaviour)
public:
    static constexpr int kExecutionOrder = -1000;

    Platform::EventList onAwake;
    Platform::EventList onStart;
    Platform::EventList onEnable;
    Platform::EventList onDestroy;
    Platform::EventList onApplicationQuit;
    Platform::EventList onApplicationUnfocus;
    Platform::EventList onUpdate;

    static void Reflect(Platform::TypeBuilder<MonoEventsCaller>& t);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    // Only losing focus invokes anything; gaining it does not.
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace Pellmoor::Splashfin
