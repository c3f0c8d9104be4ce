#pragma once

namespace Pellmoor::Platform {

class AudioClip;

// Where sound goes: a fixed set of mixer channels. The audio system decides
// which channel plays what and at which gains; a back-end only plays.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int channelCount() const = 0;
    // Starts a clip on a channel (stopping what played there); false when it
    // cannot. Pitch resamples (0.25..4); loop repeats until stopped.
    virtual bool Play(int channel, const AudioClip& clip, float pitch, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Per-side gains, 0..1.
    virtual void SetGains(int channel, float left, float right) = 0;
    // Once a frame with the unscaled frame time (the silent back-end's clock).
    virtual void Advance(float /*seconds*/) {}
    // Holds every channel where it is (a paused game) or lets them go on.
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace Pellmoor::Platform
