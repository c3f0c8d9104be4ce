#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Graphic;
}

namespace Pellmoor::Splashfin {

// A colour pulse: the sprite's colour swings between minColor and maxColor
// along a sine, `speed` cycles per second.
class SinColorAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(SinColorAnimation, Platform::Behaviour)
public:
    static constexpr float _2PI = 6.2831855f;

    static void Reflect(Platform::TypeBuilder<SinColorAnimation>& t);

    Platform::Color minColor = Platform::Color::white();
    Platform::Color maxColor = Platform::Color::white();
    float speed = 1.0f;
    bool randomizeStartTime = true;
    Platform::Ref<Platform::Graphic> sprite;  // the graphic on this object when empty

    float GetCurrentTime() const { return _currentTime; }

    void Start() override;
    void Update() override;

private:
    float _currentTime = 0.0f;  // cycle phase 0..1
};

}  // namespace Pellmoor::Splashfin
