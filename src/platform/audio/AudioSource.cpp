#include "platform/audio/AudioSource.h"

#include "platform/assets/FieldTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Platform {

PELLMOOR_OBJECT_IMPL(AudioSource)

AudioSource::~AudioSource() { AudioSystem::StopSource(this, true); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloffMode", &AudioSource::rolloffMode)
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
    AudioSystem::PlayFromSource(this, oneShot, volumeScale, false, true);
}

bool AudioSource::isPlaying() const { return AudioSystem::IsSourcePlaying(this); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { AudioSystem::StopSource(this, true); }

}  // namespace Pellmoor::Platform
