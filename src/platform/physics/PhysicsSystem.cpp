/*
 * Forwards the engine's physics step to the one PhysicsWorld, which ignores a dt that isn't
 * positive.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/PhysicsWorld.h"

namespace Pellmoor::Platform {

PhysicsSystem& PhysicsSystem::Instance() {
    static PhysicsSystem system;
    return system;
}

void PhysicsSystem::OnPhysicsStep(float dt) { PhysicsWorld::Get().Step(dt); }

}  // namespace Pellmoor::Platform
