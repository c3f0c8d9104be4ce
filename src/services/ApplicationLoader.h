#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "services/SceneChanger.h"

namespace Pellmoor::Splashfin {

// Sits in the launch scene: starts the services and, on its first frame,
// moves on to the main scene.
class ApplicationLoader : public Platform::Behaviour {
    PELLMOOR_OBJECT(ApplicationLoader, Platform::Behaviour)
public:
    Platform::Ref<SceneChanger> sceneChanger;

    static void Reflect(Platform::TypeBuilder<ApplicationLoader>& t);

    void Start() override;
    void Update() override;

private:
    bool _busy = false;
};

}  // namespace Pellmoor::Splashfin
