/*
 * Ties the audio code to the engine by registering its types, installing AudioSystem and putting
 * one shared update object into the frame loop.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"

namespace Pellmoor::Platform {

namespace {
// After LateUpdate, so sounds follow this frame's final positions.
class AudioUpdate final : public EngineSystem {
public:
    int SystemOrder() const override { return AudioModule::kSystemOrder; }
    // Unscaled time keeps the back-end's clock independent of the game's time scale.
    void OnRender() override { AudioSystem::Update(Time::unscaledDeltaTime()); }
};

AudioUpdate& System() {
    // One object for the whole run, so Shutdown removes the same address that Install added.
    static AudioUpdate system;
    return system;
}
}  // namespace

void AudioModule::Register() {
    TypeOf<AudioClip>();
    TypeOf<AudioSource>();
    TypeOf<AudioListener>();
}

void AudioModule::Install(bool headless) {
    Register();
    AudioSystem::Install(headless);
    Engine::Get().AddSystem(&System());
}

void AudioModule::Shutdown() {
    // Leaves the frame loop before the back-end is destroyed.
    Engine::Get().RemoveSystem(&System());
    AudioSystem::Shutdown();
}

}  // namespace Pellmoor::Platform
