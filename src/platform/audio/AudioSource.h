#pragma once
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class AudioClip;

// Plays clips from this object's position. Play() plays `clip` (looping when
// `loop`); PlayOneShot layers further clips over it. spatialBlend 0 is a 2D
// sound (no distance, centred), 1 fully 3D. With playOnAwake the clip starts
// whenever the source is enabled; disabling or destroying the source stops
// its sounds. Volume and mute changes apply to sounds already playing.
class AudioSource : public Behaviour {
    PELLMOOR_OBJECT(AudioSource, Behaviour)
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // 0.25..4; resamples, so it also changes the length
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    AudioSource() = default;
    ~AudioSource() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

    void Play();
    void Stop();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    void PlayOneShot(AudioClip* oneShot) { PlayOneShot(oneShot, 1.0f); }
    // True while Play's sound or any of its one-shots is playing.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem::SourceSound _main;
};

}  // namespace Pellmoor::Platform
