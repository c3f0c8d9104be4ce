#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// The scene's light: gives the engine's one sun and its sky and ground
// ambient the scene's values when the scene wakes.
class SceneLight : public Platform::Behaviour {
    PELLMOOR_OBJECT(SceneLight, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SceneLight>& t);

    Platform::Vector3 sunDirection{-0.35f, -1.0f, 0.45f};
    Platform::Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    Platform::Color ambientSkyColor{0.62f, 0.72f, 0.86f, 1.0f};
    Platform::Color ambientGroundColor{0.32f, 0.36f, 0.42f, 1.0f};

    void Awake() override { Apply(); }
    void Apply() const;
};

}  // namespace Pellmoor::Splashfin
