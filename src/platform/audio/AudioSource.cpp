/*
 * Forwards a source's play and stop requests to AudioSystem, which owns the channels and reads
 * volume, position and distances back from the source while it plays. Only the handle of Play's
 * own sound is kept here.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/FieldTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Platform {

AudioSource::~AudioSource() { AudioSystem::StopSource(this, true); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.PELLMOOR_FIELD(clip)
        .PELLMOOR_FIELD(volume)
        .PELLMOOR_FIELD(pitch)
        .PELLMOOR_FIELD(loop)
        .PELLMOOR_FIELD(playOnAwake)
        .PELLMOOR_FIELD(mute)
        .PELLMOOR_FIELD(spatialBlend)
        .PELLMOOR_FIELD(minDistance)
        .PELLMOOR_FIELD(maxDistance)
        .PELLMOOR_FIELD(rolloffMode)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    AudioClip* c = clip.get();
    if (!c) {
        Log::Error("audio source on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                   "': Play without a clip");
        return;
    }
    // Playing again restarts the main sound but leaves one-shots running. The handle is checked
    // first, as its sound may have ended and its channel may have gone to another.
    if (AudioSystem::IsPlaying(_main)) AudioSystem::StopSource(this, false);
    _main = AudioSystem::PlayFromSource(this, c, 1.0f, loop, false);
}

void AudioSource::Stop() { AudioSystem::StopSource(this, true); }

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("audio source on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                   "': PlayOneShot without a clip");
        return;
    }
    // The handle is dropped, so a one-shot can only be stopped together with all the source's
    // sounds.
    AudioSystem::PlayFromSource(this, oneShot, volumeScale, false, true);
}

bool AudioSource::isPlaying() const { return AudioSystem::IsSourcePlaying(this); }

void AudioSource::OnEnable() {
    // An unset clip is skipped quietly here, whereas Play would log an error.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { AudioSystem::StopSource(this, true); }

}  // namespace Pellmoor::Platform
