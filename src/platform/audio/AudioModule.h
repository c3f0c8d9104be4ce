#pragma once

namespace Pellmoor::Platform {

// Start-up of the sound system: Register makes the audio types known to the
// content (AudioClip, AudioSource, AudioListener); Install (again after
// Engine::Get().Reset()) picks the back-end (silent when headless or when
// the device cannot open), clears the play log and puts the audio update
// into the frame loop after LateUpdate.
class AudioModule {
public:
    static void Register();
    static void Install(bool headless);
    // Closes the audio device (at exit).
    static void Shutdown();
    static constexpr int kSystemOrder = 1000;
};

}  // namespace Pellmoor::Platform
