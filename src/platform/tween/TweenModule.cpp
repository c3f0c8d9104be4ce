/*
 * Clears the tween engine on install and hooks one static system into the frame loop, which hands
 * it both the scaled and the unscaled frame time.
 */
#include "platform/tween/TweenModule.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Platform {

namespace {
class TweenSystem final : public EngineSystem {
public:
    int SystemOrder() const override { return TweenModule::kSystemOrder; }
    void OnAfterUpdate() override { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

TweenSystem& System() {
    // Lives until the program exits, so the pointer given to AddSystem stays valid.
    static TweenSystem system;
    return system;
}
}  // namespace

void TweenModule::Register() {}

void TweenModule::Install(bool /*headless*/) {
    Tweens::Reset();
    Engine::Get().AddSystem(&System());
}

}  // namespace Pellmoor::Platform
