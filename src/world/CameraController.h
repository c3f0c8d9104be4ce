#pragma once
#include <vector>

#include "core/ScriptableEvent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

// Shakes the camera once (through the scene's CameraShaker) whenever one of
// its events is raised, while it is enabled.
class CameraController : public Platform::Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(CameraController, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<CameraController>& t);

    std::vector<Platform::Ref<ScriptableEvent>> shakeEvents;
    float magnitude = 0.6f;
    float roughness = 3.0f;
    float fadeIn = 0.1f;
    float fadeOut = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(ScriptableEvent* e) override;

private:
    bool _reportedMissingShaker = false;
};

}  // namespace Pellmoor::Splashfin
