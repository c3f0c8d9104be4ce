#pragma once

namespace Pellmoor::Platform {

// Start-up of the animation system: Register makes the animation types known
// to the content (Animator, AnimatorController, AnimationClip); Install
// (again after Engine::Get().Reset()) puts the animator pass into the frame
// loop after the tweens and before LateUpdate.
class AnimationModule {
public:
    static void Register();
    static void Install(bool headless);
    // After the tween system (0) among the OnAfterUpdate systems.
    static constexpr int kSystemOrder = 100;
};

}  // namespace Pellmoor::Platform
