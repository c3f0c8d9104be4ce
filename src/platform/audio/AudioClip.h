#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {

// A sound: 16-bit PCM samples, mono or interleaved stereo, at 44.1 kHz. As
// a settings asset it is synthesized the first time its sound is asked for
// (a headless run never pays for it), from a built-in preset or from its own
// voices:
//   { "type": "AudioClip", "preset": "Coin" }
//   { "type": "AudioClip", "peak": 0.7,
//     "voices": [ { "wave": "Sine", "duration": 0.3, "frequency": 660, "frequencyEnd": 330 } ] }
// Voices, when given, win over the preset.
class AudioClip : public ScriptableObject {
    PELLMOOR_OBJECT(AudioClip, ScriptableObject)
public:
    static constexpr int kFrequency = Synth::kSampleRate;

    SynthPreset preset = SynthPreset::None;
    std::vector<SynthVoice> voices;
    float peak = 0.8f;  // loudest sample, 0..1 of full scale

    AudioClip() = default;
    static void Reflect(TypeBuilder<AudioClip>& t);
    void OnLoaded() override;

    // A clip made by code (tests, generated sounds).
    static std::unique_ptr<AudioClip> FromPreset(SynthPreset preset, const std::string& name = "");
    static std::unique_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels,
                                                  const std::string& name = "");

    // Replaces the sound (channels 1 or 2; anything else logs and keeps mono).
    void SetSamples(std::vector<int16_t> samples, int channels);
    // Renders `voices` (or the preset's) into the samples.
    void Synthesize();

    const std::vector<int16_t>& samples() const {
        Realize();
        return _samples;
    }
    int channels() const {
        Realize();
        return _channels;
    }
    int frequency() const { return kFrequency; }
    // Sample frames (one per channel group). A clip not rendered yet knows
    // its length from its voices (rendered sound is mono), so asking for it
    // renders nothing.
    size_t sampleFrames() const {
        if (_pending) return PendingFrames();
        return _channels > 0 ? _samples.size() / static_cast<size_t>(_channels) : 0;
    }
    // Seconds.
    float length() const { return static_cast<float>(sampleFrames()) / static_cast<float>(kFrequency); }
    // Grows whenever the samples change (back-ends cache converted copies by it).
    uint32_t version() const {
        Realize();
        return _version;
    }

private:
    size_t PendingFrames() const;
    // Renders a loaded clip's sound on first use.
    void Realize() const {
        if (_pending) const_cast<AudioClip*>(this)->Synthesize();
    }

    std::vector<int16_t> _samples;
    int _channels = 1;
    uint32_t _version = 0;
    bool _pending = false;  // loaded, not rendered yet
};

}  // namespace Pellmoor::Platform
