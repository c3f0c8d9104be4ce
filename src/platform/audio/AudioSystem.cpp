/*
 * Shares a fixed number of mixer channels among all sounds and keeps their gains current. Each
 * play call fills in a Channel and hands it to Start, which takes a free or stolen channel, works
 * out gain and pan, logs the sound and starts it on the back-end. Update then runs once a frame to
 * release finished channels and evaluate the others again, so that moving sources and changed
 * volumes are heard. All of this works on one State, which Install resets; a play call before
 * Install gets a silent back-end.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// What one mixer channel is playing. For a source's sound, Evaluate reads position, blend,
// distances and rolloff from the source each time, and the copies here serve sounds without one;
// `volume` is then the scale passed with the play call.
struct Channel {
    bool busy = false;
    // Different for each sound started: it tells a handle's sound from a later one on the same
    // channel, and the lowest serial is the oldest sound.
    uint64_t serial = 0;
    Ref<AudioSource> owner;  // empty for PlayClip / PlayClipAtPoint
    // Stays true after the source is destroyed and `owner` reads empty, which tells such a sound
    // from one that never had a source.
    bool ownedBySource = false;
    bool oneShot = true;
    bool loop = false;
    float volume = 1;  // clip volume before master, mute and distance
    bool spatial = false;
    Vector3 position;
    float spatialBlend = 0;
    float minDistance = 1, maxDistance = 500;
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    float pan = 0;  // 2D pan of PlayClip
};

// Install puts everything back to these defaults except nextSerial and reportedDevice, so a
// default changed here must be changed there as well.
struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<Channel> channels;
    uint64_t nextSerial = 0;
    bool muted = false;
    bool paused = false;
    float master = 1;
    float defaultMin = 8, defaultMax = 60;
    AudioRolloffMode defaultRolloff = AudioRolloffMode::Linear;
    std::deque<AudioSystem::PlayRecord> log;
    std::vector<Ref<AudioListener>> listeners;
    std::function<Transform*()> fallback;
    bool reportedDevice = false;
    bool reportedFull = false;
};

// Never destroyed: sources and listeners may go away during the program's exit.
State& S() {
    static State* s = new State();
    return *s;
}

// Lets sounds be played and the back-end be queried before Install or after Shutdown, using the
// silent back-end.
void EnsureBackend() {
    State& s = S();
    if (s.backend) return;
    s.backend = std::make_unique<NullAudioBackend>(AudioSystem::kChannels);
    s.channels.assign(static_cast<size_t>(s.backend->channelCount()), Channel{});
}

std::string NameOf(const Object* o) { return o ? o->name() : std::string(); }

// Gain and pan of a channel now.
AudioSystem::Spatial Evaluate(const Channel& c) {
    State& s = S();
    AudioSystem::Spatial out{1, c.pan};
    float volume = c.volume;
    Vector3 position = c.position;
    float blend = c.spatialBlend;
    float minD = c.minDistance, maxD = c.maxDistance;
    AudioRolloffMode rolloff = c.rolloff;
    if (c.ownedBySource) {
        AudioSource* src = c.owner.get();
        // The source is gone; silence holds until Update stops the channel.
        if (!src) return {0, 0};
        volume = c.volume * (src->mute ? 0.0f : std::max(0.0f, src->volume));
        if (Transform* t = src->transform()) position = t->position();
        blend = Mathf::Clamp01(src->spatialBlend);
        minD = src->minDistance;
        maxD = src->maxDistance;
        rolloff = src->rolloffMode;
        out.pan = 0;
    }
    if (blend > 0) {
        AudioSystem::Spatial sp =
            AudioSystem::Spatialize(AudioSystem::Listener(), position, minD, maxD, rolloff, blend);
        out.gain = sp.gain;
        // sp.pan has already been scaled by the blend, so only the 2D pan is weighted here.
        out.pan = Mathf::Clamp(out.pan * (1.0f - blend) + sp.pan, -1.0f, 1.0f);
    }
    // The factors multiply: distance gain 0.5, master 0.5 and volume 0.8 give 0.2.
    out.gain *= (s.muted ? 0.0f : s.master) * std::max(0.0f, volume);
    return out;
}

void Apply(int index, const AudioSystem::Spatial& sp) {
    State& s = S();
    float left, right;
    AudioSystem::StereoGains(sp.pan, sp.gain, left, right);
    s.backend->SetGains(index, left, right);
}

void Release(int index) {
    Channel& c = S().channels[static_cast<size_t>(index)];
    c.busy = false;
    c.owner.reset();
    c.ownedBySource = false;
}

// A free channel, or the oldest non-looping one; -1 when every channel loops.
int TakeChannel() {
    State& s = S();
    int oldest = -1;
    for (size_t i = 0; i < s.channels.size(); ++i) {
        Channel& c = s.channels[i];
        // A sound may have ended since the last Update, so its channel is reclaimed here before
        // any playing sound is considered for stealing.
        if (c.busy && !s.backend->IsPlaying(static_cast<int>(i))) Release(static_cast<int>(i));
        if (!c.busy) return static_cast<int>(i);
        // With serials 7 (looping), 9 and 8 on three busy channels, the one with 8 is taken: loops
        // are passed over and the lowest serial wins.
        if (!c.loop && (oldest < 0 || c.serial < s.channels[static_cast<size_t>(oldest)].serial))
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0) {
        s.backend->Stop(oldest);
        Release(oldest);
    } else if (!s.reportedFull) {
        // Logged once until the next Install, as a full mixer could otherwise log on every play
        // call.
        s.reportedFull = true;
        Log::Error("audio: every channel holds a looping sound; a new sound was dropped");
    }
    return oldest;
}

// Logs a sound as it starts. `volume` leaves out mute, master and distance, while `gain` includes
// them, so a muted sound shows gain 0 with its volume intact.
void Record(const Channel& c, const AudioClip& clip, const AudioSystem::Spatial& sp) {
    State& s = S();
    AudioSystem::PlayRecord r;
    r.clip = clip.name();
    r.source = c.ownedBySource ? NameOf(c.owner.get() ? c.owner->gameObject() : nullptr) : std::string();
    r.spatial = c.ownedBySource ? (c.owner && c.owner->spatialBlend > 0) : c.spatial;
    r.position = c.ownedBySource && c.owner && c.owner->transform() ? c.owner->transform()->position() : c.position;
    r.volume = c.ownedBySource && c.owner ? c.volume * std::max(0.0f, c.owner->volume) : c.volume;
    r.gain = sp.gain;
    r.pan = sp.pan;
    r.loop = c.loop;
    r.frame = Time::frameCount();
    s.log.push_back(std::move(r));
    while (s.log.size() > AudioSystem::kPlayedLogLimit) s.log.pop_front();
}

// Puts a prepared channel into play and returns its index, or -1 when no channel could be had or
// the back-end refused the clip.
int Start(Channel setup, AudioClip& clip, float pitch) {
    State& s = S();
    // Must come before TakeChannel, which needs the back-end and the channel list sized to it.
    EnsureBackend();
    int index = TakeChannel();
    if (index < 0) return -1;
    setup.busy = true;
    // The first sound gets 1, so the 0 of an unused Channel belongs to no sound. The count carries
    // on across Install, so old handles do not match new sounds.
    setup.serial = ++s.nextSerial;
    Channel& c = s.channels[static_cast<size_t>(index)];
    c = std::move(setup);
    AudioSystem::Spatial sp = Evaluate(c);
    // Logged before the back-end is asked, so the entry does not depend on the outcome.
    Record(c, clip, sp);
    if (!s.backend->Play(index, clip, pitch, c.loop)) {
        // Without this the channel would stay marked busy for a sound that never started.
        Release(index);
        return -1;
    }
    Apply(index, sp);
    return index;
}

// Replaces NaN and infinities, so that the clamping around the calls works on real numbers.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

void AudioSystem::Install(bool headless) {
    State& s = S();
    // The old back-end goes before a new one is opened, so two never exist at once.
    s.backend.reset();
    s.channels.clear();
    s.log.clear();
    // Listeners that were enabled earlier are forgotten and count again only once they are enabled
    // anew.
    s.listeners.clear();
    s.fallback = nullptr;
    s.muted = false;
    s.paused = false;
    s.master = 1;
    s.defaultMin = 8;
    s.defaultMax = 60;
    s.defaultRolloff = AudioRolloffMode::Linear;
    s.reportedFull = false;
    if (!headless) {
        std::string error;
        s.backend = SdlMixerBackend::Open(kChannels, error);
        // reportedDevice is not reset above, so repeated installs mention a missing device once
        // per run.
        if (!s.backend && !s.reportedDevice) {
            s.reportedDevice = true;
            Log::Info("audio: the sound device cannot be opened (" + error + "); playing silently");
        }
    }
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>(kChannels);
    s.channels.assign(static_cast<size_t>(s.backend->channelCount()), Channel{});
}

void AudioSystem::Shutdown() {
    State& s = S();
    s.channels.clear();
    // The back-end has to be destroyed before the subsystem it runs on is released. Sources
    // destroyed later find no back-end, and StopSource returns at once.
    s.backend.reset();
    SdlMixerBackend::ReleaseSubsystem();
}

const char* AudioSystem::backendName() {
    EnsureBackend();
    return S().backend->name();
}

bool AudioSystem::isSilent() {
    EnsureBackend();
    return dynamic_cast<NullAudioBackend*>(S().backend.get()) != nullptr;
}

AudioBackend* AudioSystem::backend() {
    EnsureBackend();
    return S().backend.get();
}

void AudioSystem::SetMuted(bool muted) {
    S().muted = muted;
    // A step of zero seconds brings the new gains to playing sounds without moving the clock.
    Update(0);
}

bool AudioSystem::muted() { return S().muted; }

void AudioSystem::SetMasterVolume(float volume) {
    // Held to 0..1; a value that is not finite counts as full volume.
    S().master = Mathf::Clamp01(Finite(volume, 1));
    Update(0);
}

float AudioSystem::masterVolume() { return S().master; }

void AudioSystem::SetPaused(bool paused) {
    State& s = S();
    if (s.paused == paused) return;
    s.paused = paused;
    if (s.backend) s.backend->SetPaused(paused);
}

bool AudioSystem::paused() { return S().paused; }

void AudioSystem::SetDefaultRolloff(float minDistance, float maxDistance, AudioRolloffMode mode) {
    State& s = S();
    // Keeps 0.001 <= min <= max: a call with 10 and 5 stores 10 and 10. Sounds already playing
    // keep the distances they copied at their start.
    s.defaultMin = std::max(0.001f, Finite(minDistance, 8));
    s.defaultMax = std::max(s.defaultMin, Finite(maxDistance, 60));
    s.defaultRolloff = mode;
}

void AudioSystem::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume) {
    if (!clip) {
        Log::Error("audio: PlayClipAtPoint without a clip");
        return;
    }
    State& s = S();
    Channel c;
    c.volume = std::max(0.0f, Finite(volume, 1));
    c.spatial = true;
    c.position = position;
    c.spatialBlend = 1;
    c.minDistance = s.defaultMin;
    c.maxDistance = s.defaultMax;
    c.rolloff = s.defaultRolloff;
    Start(std::move(c), *clip, 1.0f);
}

// Leaves spatialBlend at 0, so Evaluate skips distance and listener and uses the pan as given.
void AudioSystem::PlayClip(AudioClip* clip, float volume, float pan) {
    if (!clip) {
        Log::Error("audio: PlayClip without a clip");
        return;
    }
    Channel c;
    c.volume = std::max(0.0f, Finite(volume, 1));
    c.pan = Mathf::Clamp(Finite(pan, 0), -1.0f, 1.0f);
    Start(std::move(c), *clip, 1.0f);
}

AudioSystem::SourceSound AudioSystem::PlayFromSource(AudioSource* source, AudioClip* clip, float volumeScale,
                                                     bool loop, bool oneShot) {
    if (!source || !clip) return {};
    Channel c;
    c.owner = Ref<AudioSource>(source);
    c.ownedBySource = true;
    c.oneShot = oneShot;
    c.loop = loop;
    c.volume = std::max(0.0f, Finite(volumeScale, 1));
    int index = Start(std::move(c), *clip, Finite(source->pitch, 1));
    if (index < 0) return {};
    // The serial goes with the index, since the channel may hold another sound by the time the
    // handle is used.
    return {index, S().channels[static_cast<size_t>(index)].serial};
}

void AudioSystem::StopSource(AudioSource* source, bool oneShotsToo) {
    State& s = S();
    if (!s.backend) return;
    for (size_t i = 0; i < s.channels.size(); ++i) {
        Channel& c = s.channels[i];
        // Compares the stored address instead of resolving the reference, as ~AudioSource calls
        // this too.
        if (!c.busy || !c.ownedBySource || c.owner.RawPointer() != source) continue;
        if (c.oneShot && !oneShotsToo) continue;
        s.backend->Stop(static_cast<int>(i));
        Release(static_cast<int>(i));
    }
}

bool AudioSystem::IsPlaying(const SourceSound& sound) {
    State& s = S();
    // The size check covers handles kept across Install or Shutdown, when the channel list may
    // have shrunk.
    if (!s.backend || sound.channel < 0 || static_cast<size_t>(sound.channel) >= s.channels.size()) return false;
    const Channel& c = s.channels[static_cast<size_t>(sound.channel)];
    // A handle for channel 2, serial 5 reads false once channel 2 has been taken over by serial 9.
    return c.busy && c.serial == sound.serial && s.backend->IsPlaying(sound.channel);
}

bool AudioSystem::IsSourcePlaying(const AudioSource* source) {
    State& s = S();
    if (!s.backend) return false;
    for (size_t i = 0; i < s.channels.size(); ++i) {
        const Channel& c = s.channels[i];
        if (c.busy && c.ownedBySource && c.owner.RawPointer() == source && s.backend->IsPlaying(static_cast<int>(i)))
            return true;
    }
    return false;
}

void AudioSystem::ListenerEnabled(AudioListener* listener, bool enabled) {
    auto& list = S().listeners;
    // Removing comes first in both cases: enabling twice leaves one entry, and a listener enabled
    // again moves to the end, where Listener looks first. Entries of destroyed listeners go as
    // well.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [listener](const Ref<AudioListener>& r) { return !r || r.RawPointer() == listener; }),
               list.end());
    if (enabled) list.emplace_back(listener);
}

void AudioSystem::SetListenerFallback(std::function<Transform*()> fallback) { S().fallback = std::move(fallback); }

// Searches from the latest enabled listener backwards, then asks the fallback. The result may be
// null, which Spatialize treats as full gain in the centre.
Transform* AudioSystem::Listener() {
    State& s = S();
    for (auto it = s.listeners.rbegin(); it != s.listeners.rend(); ++it)
        if (AudioListener* l = it->get(); l && l->isActiveAndEnabled()) return l->transform();
    return s.fallback ? s.fallback() : nullptr;
}

const std::deque<AudioSystem::PlayRecord>& AudioSystem::PlayedLog() { return S().log; }

void AudioSystem::ClearPlayedLog() { S().log.clear(); }

// Counts only what the log still holds; entries beyond kPlayedLogLimit have been dropped from its
// front.
int AudioSystem::CountPlayed(const std::string& clipName) {
    int n = 0;
    for (const PlayRecord& r : S().log)
        if (r.clip == clipName) ++n;
    return n;
}

float AudioSystem::Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode) {
    float minD = std::max(0.001f, Finite(minDistance, 1));
    float maxD = std::max(minD, Finite(maxDistance, minD));
    float d = std::max(0.0f, Finite(distance, 0));
    if (d <= minD) return 1;
    if (mode == AudioRolloffMode::Linear) {
        // With max equal to min every distance past min ends here, so the division below never has
        // a zero divisor.
        if (d >= maxD) return 0;
        // With min 8 and max 60, a distance of 34 gives 1 - 26/52 = 0.5.
        return 1.0f - (d - minD) / (maxD - minD);
    }
    // Logarithmic gain falls as min over distance and stops falling at max: with 1 and 500,
    // distance 4 gives 0.25, and anything past 500 stays at 0.002.
    return minD / std::min(d, maxD);
}

AudioSystem::Spatial AudioSystem::Spatialize(const Transform* listener, const Vector3& position, float minDistance,
                                             float maxDistance, AudioRolloffMode mode, float spatialBlend) {
    float blend = Mathf::Clamp01(Finite(spatialBlend, 0));
    if (!listener || blend <= 0) return {1, 0};
    Vector3 offset = position - listener->position();
    float distance = offset.magnitude();
    float gain = Attenuation(distance, minDistance, maxDistance, mode);
    float pan = 0;
    // Practically at the listener there is no direction to pan to, so the sound stays centred.
    if (distance > 1e-4f) {
        Vector3 local = listener->InverseTransformDirection(offset);
        // Dividing by at least minDistance eases the pan to the centre close by: with min 8, a
        // sound 2 units to the right pans 0.25, and one 16 units to the right pans fully.
        pan = Mathf::Clamp(local.x / std::max(distance, std::max(0.001f, minDistance)), -1.0f, 1.0f);
    }
    // Blends from the plain 2D result: a distance gain of 0.5 at blend 0.5 gives 0.75.
    return {1.0f + (gain - 1.0f) * blend, pan * blend};
}

void AudioSystem::StereoGains(float pan, float gain, float& left, float& right) {
    float p = Mathf::Clamp(Finite(pan, 0), -1.0f, 1.0f);
    float g = std::max(0.0f, Finite(gain, 0));
    // Panning lowers only the far side: pan 0.5 at gain 1 gives left 0.5 and right 1, and the
    // centre leaves both at full gain.
    left = g * std::min(1.0f, 1.0f - p);
    right = g * std::min(1.0f, 1.0f + p);
}

int AudioSystem::PlayingChannels() {
    State& s = S();
    if (!s.backend) return 0;
    int n = 0;
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (s.channels[i].busy && s.backend->IsPlaying(static_cast<int>(i))) ++n;
    return n;
}

void AudioSystem::Update(float unscaledDeltaTime) {
    State& s = S();
    if (!s.backend) return;
    // While paused the clock stands still, so the silent back-end does not run its sounds to their
    // end.
    if (!s.paused) s.backend->Advance(unscaledDeltaTime);
    // The gains follow moving sources and listeners so what is heard moves
    // with them. A headless run hears nothing and shows nothing, so the
    // silent back-end's gains are left as they were set at the start (the
    // played log keeps those either way).
    const bool follow = Presentation::Active() || !dynamic_cast<NullAudioBackend*>(s.backend.get());
    for (size_t i = 0; i < s.channels.size(); ++i) {
        Channel& c = s.channels[i];
        if (!c.busy) continue;
        int index = static_cast<int>(i);
        // Finished sounds are released first, so the steps below deal only with channels still
        // sounding.
        if (!s.backend->IsPlaying(index)) {
            Release(index);
            continue;
        }
        // A destroyed source takes its sounds with it.
        if (c.ownedBySource && !c.owner) {
            s.backend->Stop(index);
            Release(index);
            continue;
        }
        if (follow) Apply(index, Evaluate(c));
    }
}

}  // namespace Pellmoor::Platform
