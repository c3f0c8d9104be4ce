#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Platform {

PELLMOOR_ENUM(Waveform, Sine, Square, Triangle, Saw, Noise)

// The built-in sounds of the synthesizer.
PELLMOOR_ENUM(SynthPreset, None, Blip, Pop, Splash, Chime, Coin, Whoosh, Thud, Click, Fanfare, ErrorBuzz)

// One oscillator of a synthesized sound: a waveform whose pitch sweeps
// exponentially from `frequency` to `frequencyEnd`, shaped by an ADSR
// envelope (attack, decay and release in seconds, sustain as a level; the
// envelope is raised to `curve`, so values above 1 fall away faster), then
// through a one-pole low-pass whose cutoff sweeps from `lowPass` to
// `lowPassEnd` (0: no filter). Noise is seeded, so a sound is the same on
// every run.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float start = 0;
    float duration = 0.2f;
    float frequency = 440;
    float frequencyEnd = 0;  // 0: no sweep
    float volume = 1;
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.05f;
    float curve = 1;
    float duty = 0.5f;  // square waves: the share of the cycle that is high
    float lowPass = 0;
    float lowPassEnd = 0;  // 0: the same as lowPass
    int32_t seed = 1;

    PELLMOOR_RECORD(SynthVoice)
    static void Reflect(TypeBuilder<SynthVoice>& t);
};

// A tiny synthesizer that makes the game's sound effects at start-up, so no
// audio files are needed. Output is 16-bit mono PCM at kSampleRate.
class Synth final {
public:
    Synth() = delete;
    static constexpr int kSampleRate = 44100;

    // Mixes the voices and scales the result so its loudest sample sits at
    // `peak` (0..1 of full scale); the length runs to the end of the last
    // voice. Never clips.
    static std::vector<int16_t> Render(const std::vector<SynthVoice>& voices, float peak = 0.8f);
    // How many frames Render makes of these voices, without rendering them.
    static size_t Frames(const std::vector<SynthVoice>& voices);
    // The voices of a built-in sound (empty for None).
    static std::vector<SynthVoice> Voices(SynthPreset preset);
    // The envelope level (0..1) of a voice at t seconds into it.
    static float Envelope(const SynthVoice& voice, float t);
};

}  // namespace Pellmoor::Platform
