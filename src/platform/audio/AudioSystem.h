#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class AudioBackend;
class AudioClip;
class AudioListener;
class AudioSource;
class Transform;

// How loudness falls with distance beyond minDistance: Logarithmic is
// minDistance / distance (held from maxDistance on), Linear falls straight to
// silence at maxDistance.
PELLMOOR_ENUM(AudioRolloffMode, Logarithmic, Linear)

// The engine's sound: a pool of mixer channels shared by every audio source
// and one-shot. Each sound gets a gain from the master volume, the mute
// switch, its own volume and, for 3D sounds, the distance to the listener,
// and a stereo balance from where it lies left or right of the listener.
// Gains follow moving sources and listeners every frame.
//
// The listener is the last enabled AudioListener (put one on the main
// camera's object), else whatever SetListenerFallback returns; without any,
// 3D sounds play centred at full volume.
//
// Headless runs and machines where the audio device cannot open use a
// silent back-end that still times every sound, and every play is recorded
// in PlayedLog() either way, so game tests can assert sounds.
class AudioSystem final {
public:
    AudioSystem() = delete;
    static constexpr int kChannels = 32;
    static constexpr size_t kPlayedLogLimit = 4096;

    struct PlayRecord {
        std::string clip;      // the clip's name
        std::string source;    // the playing object's name ("" for PlayClip / PlayClipAtPoint)
        Vector3 position;      // where it played (3D sounds)
        bool spatial = false;
        float volume = 1;      // as asked (source volume times one-shot scale)
        float gain = 1;        // as heard at the start: after master, mute and distance
        float pan = 0;         // -1 left .. 1 right
        bool loop = false;
        int64_t frame = 0;
    };
    struct Spatial {
        float gain = 1;
        float pan = 0;
    };

    // Back-end selection (AudioModule::Install). Without headless the SDL
    // mixer is tried first; if it fails the reason is logged once and the
    // silent back-end takes over.
    static void Install(bool headless);
    static void Shutdown();
    static const char* backendName();
    static bool isSilent();

    static void SetMuted(bool muted);
    static bool muted();
    // 0..1.
    static void SetMasterVolume(float volume);
    static float masterVolume();
    // Pausing holds the sounds playing now where they are (the silent clock
    // stops too); resuming lets them go on. Sounds started while paused (the
    // clicks of a pause menu) play normally.
    static void SetPaused(bool paused);
    static bool paused();

    // A one-shot at a point in the world, fully 3D with the default rolloff.
    static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f);
    // A one-shot without position (pan -1..1).
    static void PlayClip(AudioClip* clip, float volume = 1.0f, float pan = 0.0f);
    // Rolloff of PlayClipAtPoint (default Linear, 8 to 60 units).
    static void SetDefaultRolloff(float minDistance, float maxDistance, AudioRolloffMode mode);

    static const std::deque<PlayRecord>& PlayedLog();
    static void ClearPlayedLog();
    // How many recorded plays used a clip of this name.
    static int CountPlayed(const std::string& clipName);

    static void SetListenerFallback(std::function<Transform*()> fallback);
    static Transform* Listener();

    // The sound model, exposed for tests and tools.
    static float Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);
    static Spatial Spatialize(const Transform* listener, const Vector3& position, float minDistance,
                              float maxDistance, AudioRolloffMode mode, float spatialBlend);
    // Balance law: the far side fades, the near side stays at `gain`.
    static void StereoGains(float pan, float gain, float& left, float& right);

    // Channels busy now.
    static int PlayingChannels();
    // Once a frame (the audio system of the frame loop): frees finished
    // channels, follows moving sources and advances the silent clock.
    static void Update(float unscaledDeltaTime);
    static AudioBackend* backend();

    // Used by AudioSource and AudioListener.
    struct SourceSound {
        int channel = -1;
        uint64_t serial = 0;
    };
    static SourceSound PlayFromSource(AudioSource* source, AudioClip* clip, float volumeScale, bool loop,
                                      bool oneShot);
    static void StopSource(AudioSource* source, bool oneShotsToo);
    static bool IsPlaying(const SourceSound& sound);
    static bool IsSourcePlaying(const AudioSource* source);
    static void ListenerEnabled(AudioListener* listener, bool enabled);
};

}  // namespace Pellmoor::Platform
