/*
 * Registers the animation types and gives the engine one system that advances the animators after
 * each update, passing on both the scaled and the unscaled delta time.
 */
#include "platform/anim/AnimationModule.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"

namespace Pellmoor::Platform {

namespace {
class AnimationSystem final : public EngineSystem {
public:
    int SystemOrder() const override { return AnimationModule::kSystemOrder; }
    void OnAfterUpdate() override { Animator::AdvanceAll(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

// The engine is handed this address, which stays the same on a repeated Install and valid until
// the program exits.
AnimationSystem& System() {
    static AnimationSystem system;
    return system;
}
}  // namespace

void AnimationModule::Register() {
    TypeOf<AnimationClip>();
    TypeOf<AnimatorController>();
    TypeOf<Animator>();
}

void AnimationModule::Install(bool /*headless*/) {
    Register();
    Engine::Get().AddSystem(&System());
}

}  // namespace Pellmoor::Platform
