#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace Pellmoor::Platform {

// Plays through SDL2_mixer: 44.1 kHz 16-bit stereo output, one mixer channel
// per engine channel. Clips are converted (to stereo, and resampled for
// pitch) once and kept as mixer chunks for as long as the back-end lives.
class SdlMixerBackend final : public AudioBackend {
public:
    // Every channel's gain is scaled by this before mixing.
    static constexpr float kMixHeadroom = 0.6f;

    // Opens the audio device; null (with the reason in `error`) when it cannot.
    // After a failed open SDL's audio subsystem stays up for the next try;
    // this lets it go (the audio's shutdown calls it).
    static std::unique_ptr<SdlMixerBackend> Open(int channels, std::string& error);
    static void ReleaseSubsystem();
    ~SdlMixerBackend() override;

    const char* name() const override { return "SDL_mixer"; }
    int channelCount() const override { return _channels; }
    bool Play(int channel, const AudioClip& clip, float pitch, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetGains(int channel, float left, float right) override;
    void SetPaused(bool paused) override;

private:
    explicit SdlMixerBackend(int channels) : _channels(channels) {}
    struct Converted {
        std::vector<int16_t> data;  // interleaved stereo; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);

    int _channels;
    // By clip id, sample version and pitch in hundredths.
    std::map<std::tuple<uint64_t, uint32_t, int>, std::unique_ptr<Converted>> _chunks;
    std::vector<std::pair<int, int>> _lastGains;
};

}  // namespace Pellmoor::Platform
