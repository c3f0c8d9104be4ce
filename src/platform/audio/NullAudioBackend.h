#pragma once
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace Pellmoor::Platform {

// The silent back-end of headless runs (and of machines without a sound
// device): it plays nothing, but a channel counts as playing for the clip's
// length on the engine's clock, so game logic and tests behave as with sound.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int channels);
    const char* name() const override { return "silent"; }
    int channelCount() const override { return static_cast<int>(_channels.size()); }
    bool Play(int channel, const AudioClip& clip, float pitch, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetGains(int channel, float left, float right) override;
    void Advance(float seconds) override;

    float left(int channel) const;
    float right(int channel) const;

private:
    struct Channel {
        double remaining = 0;
        bool loop = false;
        float left = 1, right = 1;
    };
    bool Valid(int channel) const { return channel >= 0 && channel < static_cast<int>(_channels.size()); }
    std::vector<Channel> _channels;
};

}  // namespace Pellmoor::Platform
