#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Rigidbody;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// A model that can burst: the whole model is shown until Explode swaps it
// for its loose pieces (each with a rigid body) and throws them apart from
// a point just below the object.
class FractureObject : public Platform::Behaviour {
    PELLMOOR_OBJECT(FractureObject, Platform::Behaviour)
public:
    // How far below the object the explosion is centred.
    static constexpr float kExplosionDepth = 2.0f;

    static void Reflect(Platform::TypeBuilder<FractureObject>& t);

    Platform::Ref<Platform::GameObject> normalState;     // the whole model
    Platform::Ref<Platform::GameObject> fracturedState;  // the pieces
    Platform::Vector2 explosionMinMaxForce{5.0f, 100.0f};
    float explosionRadius = 10.0f;

    void Awake() override;
    // A fractured state without rigid bodies explodes into nothing.
    void Explode();
    const std::vector<Platform::Ref<Platform::Rigidbody>>& GetBodies() const { return _bodies; }

private:
    std::vector<Platform::Ref<Platform::Rigidbody>> _bodies;
};

}  // namespace Pellmoor::Splashfin
