#pragma once
#include "platform/core/EngineSystem.h"

namespace Pellmoor::Platform {

// Runs the physics step inside every fixed step of the frame loop, after all
// FixedUpdate calls: transforms are mirrored into the physics world, the
// world is simulated for the fixed step, rigid bodies write their placement
// back to their transforms, and the contact callbacks are sent. Added to the
// engine by PhysicsModule::Install.
class PhysicsSystem : public EngineSystem {
public:
    static PhysicsSystem& Instance();
    int SystemOrder() const override { return 0; }
    void OnPhysicsStep(float dt) override;
};

}  // namespace Pellmoor::Platform
