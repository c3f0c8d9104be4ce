#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Shifts its scene object once by a random offset within ±randomPos per axis.
class RandomMover : public Platform::Behaviour {
    PELLMOOR_OBJECT(RandomMover, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RandomMover>& t);

    Platform::Vector3 randomPos{0, 0, 0};  // half-range per axis
    bool moveOnStart = false;

    void Start() override {
        if (moveOnStart) Move();
    }
    void Move();
};

}  // namespace Pellmoor::Splashfin
