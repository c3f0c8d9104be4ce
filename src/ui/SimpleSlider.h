#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Image;
}

namespace Pellmoor::Splashfin {

// A bar whose fill width follows a value from 0 to 1: the fill is maxWidth
// wide at 1 (its height is left alone).
class SimpleSlider : public Platform::Behaviour {
    PELLMOOR_OBJECT(SimpleSlider, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SimpleSlider>& t);

    Platform::Ref<Platform::Image> fill;
    float value = 0.0f;
    float maxWidth = 100.0f;  // UI units

    // Values outside 0..1 are held at the ends; a value that is not a number
    // counts as 0.
    void SetValue(float v);
    void UpdateGraphics();

    void OnEnable() override { UpdateGraphics(); }
};

}  // namespace Pellmoor::Splashfin
