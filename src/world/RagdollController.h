#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Rigidbody;
}

namespace Pellmoor::Splashfin {

// The loose parts of an agent's body. While the agent lives the parts ride
// along with its model: their rigid bodies are switched off (kinematic, no
// gravity, colliders off, and the body component itself disabled so that a
// living duck costs the physics world nothing). At death the ragdoll is
// switched on and the parts fall and scatter as real bodies.
class RagdollController : public Platform::Behaviour {
    PELLMOOR_OBJECT(RagdollController, Platform::Behaviour)
public:
    // The physics layer the parts are moved to when the ragdoll goes on:
    // they collide with everything but the default layer (the agents).
    static constexpr const char* kRagdollLayer = "Ragdoll";

    static void Reflect(Platform::TypeBuilder<RagdollController>& t);

    std::vector<Platform::Ref<Platform::Rigidbody>> bodyParts;

    const std::vector<Platform::Ref<Platform::Rigidbody>>& GetBodyParts() const { return bodyParts; }
    // Null for an index outside the list.
    Platform::Rigidbody* GetPartByIndex(int index) const;
    // Uniform over the list; null when it is empty.
    Platform::Rigidbody* GetRandomPart() const;
    void SetBodyParts(const std::vector<Platform::Ref<Platform::Rigidbody>>& parts) { bodyParts = parts; }
    // Every rigid body among the active descendants, this object included,
    // in hierarchy order (disabled body components count).
    void GrabRigidbodies();
    // On: each part simulated (body on, gravity on, not kinematic, collider
    // on) on the ragdoll layer. Off: each part kinematic, without gravity, its collider off.
    void EnableRagdoll(bool value);
    // Every part's velocity to zero.
    void ResetForce();
};

}  // namespace Pellmoor::Splashfin
