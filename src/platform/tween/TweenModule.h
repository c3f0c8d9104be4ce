#pragma once

namespace Pellmoor::Platform {

// Start-up of the tween engine. Install (again after Engine::Get().Reset())
// drops every tween and puts the tween update into the frame loop, after
// every Update and before LateUpdate.
class TweenModule {
public:
    // Tweens have no content types; kept so every engine folder starts alike.
    static void Register();
    static void Install(bool headless);
    // The order of the tween system among the OnAfterUpdate systems.
    static constexpr int kSystemOrder = 0;
};

}  // namespace Pellmoor::Platform
