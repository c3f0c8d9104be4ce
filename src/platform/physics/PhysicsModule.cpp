/*
 * Plugs physics into the engine: Install registers the component types and the Wall layer, then
 * adds the step system; Shutdown removes that system and resets the world, but leaves types and
 * layer registered.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"

namespace Pellmoor::Platform {

void PhysicsModule::Register() {
    TypeOf<Collider>();
    TypeOf<BoxCollider>();
    TypeOf<SphereCollider>();
    TypeOf<CapsuleCollider>();
    TypeOf<MeshCollider>();
    TypeOf<CharacterController>();
    TypeOf<Rigidbody>();
    Layers::Add("Wall");
}

void PhysicsModule::Install() {
    Register();
    Engine::Get().AddSystem(&PhysicsSystem::Instance());
}

void PhysicsModule::Shutdown() {
    Engine::Get().RemoveSystem(&PhysicsSystem::Instance());
    // If colliders or bodies are still in the world, this logs an error and keeps the Bullet
    // world, resetting only settings.
    PhysicsWorld::Get().ResetToDefaults();
}

}  // namespace Pellmoor::Platform
