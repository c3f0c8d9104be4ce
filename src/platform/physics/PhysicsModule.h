#pragma once

namespace Pellmoor::Platform {

// Start-up of the physics layer.
class PhysicsModule {
public:
    // Makes the physics components known by name (for content) and adds the
    // layers the content uses ("Wall"). Safe to call more than once.
    static void Register();
    // Register, then adds the physics step to the engine. Safe to call more
    // than once, and again after Engine::Reset (which drops all systems).
    static void Install();
    // Takes the physics step out of the engine and restores the defaults:
    // gravity, the layer collision matrix, query options; with no collider
    // left in the world the Bullet world starts afresh. Tests call it after
    // World::Reset so no state leaks from one test into the next.
    static void Shutdown();
};

}  // namespace Pellmoor::Platform
