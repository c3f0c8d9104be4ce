#pragma once
#include "platform/assets/EventList.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Turns the object by a random angle in ±randomAngles per axis (degrees).
class RandomRotator : public Platform::Behaviour {
    PELLMOOR_OBJECT(RandomRotator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RandomRotator>& t);

    Platform::Vector3 randomAngles;
    Platform::EventList OnRotate;
    bool rotateOnStart = false;

    void Start() override {
        if (rotateOnStart) Rotate();
    }
    void Rotate();
};

}  // namespace Pellmoor::Splashfin
