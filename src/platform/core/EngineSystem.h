#pragma once

namespace Pellmoor::Platform {

// A part of the engine that takes part in the frame loop (input, physics,
// tweens, rendering, audio). Systems run in ascending order within a hook.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int SystemOrder() const { return 0; }
    // Before anything else of the frame: read input.
    virtual void OnFrameStart() {}
    // Inside each fixed step, after every FixedUpdate: simulate and send contacts.
    virtual void OnPhysicsStep(float /*dt*/) {}
    // After every Update, before LateUpdate: tweens.
    virtual void OnAfterUpdate() {}
    // After LateUpdate: draw.
    virtual void OnRender() {}
    // After destruction at the end of the frame.
    virtual void OnEndOfFrame() {}
};

}  // namespace Pellmoor::Platform
