#pragma once
#include "platform/core/EngineSystem.h"

namespace Pellmoor::Platform {

// Input's part of the frame loop (system order -90, right after the window
// pumped the frame's events): starts the frame's edge states and applies
// queued (injected) events. Installing it with a window opens SDL's game
// controller support and feeds the window's events to Input.
class InputSystem : public EngineSystem {
public:
    static InputSystem& Get();

    int SystemOrder() const override { return -90; }
    void OnFrameStart() override;

    // Resets Input and registers with the engine (again after an engine reset).
    void Install(bool headless);

private:
    InputSystem() = default;
    bool _headless = true;
    bool _textInputQuieted = false;
};

}  // namespace Pellmoor::Platform
