/*
 * Checks the synthesizer by measuring the samples it renders rather than comparing them with
 * stored audio. Three helpers reduce a buffer to its loudness, its zero crossings and its peak,
 * which stand in for audibility, pitch and scaling. The later tests cover the envelope function by
 * itself, repeatability, and clips that are filled from JSON and turned into sound after OnLoaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/assets/ContentLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using namespace Pellmoor::Platform;

namespace {
// Root mean square over the half-open range from..to. The end is cut to the buffer size, so the
// default takes in everything up to the last sample, and an empty range gives 0 instead of
// dividing by zero.
double Rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// Counts sign changes between neighbours, with zero taken as positive: -3, 0, 2 is one crossing,
// not two. Starting at from + 1 keeps both samples of a pair inside the range.
int Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < std::min(to, s.size()); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

int Peak(const std::vector<int16_t>& s) {
    int p = 0;
    // Widened to int because the magnitude of -32768 does not fit in an int16_t.
    for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}
}  // namespace

TEST(Synth, EveryPresetIsAudibleOfItsLengthAndNeverClips) {
    struct Case {
        SynthPreset preset;
        const char* name;
        float seconds;
    };
    const Case cases[] = {
        {SynthPreset::Blip, "Blip", 0.09f},      {SynthPreset::Pop, "Pop", 0.12f},
        {SynthPreset::Splash, "Splash", 0.5f},   {SynthPreset::Chime, "Chime", 0.9f},
        {SynthPreset::Coin, "Coin", 0.35f},      {SynthPreset::Whoosh, "Whoosh", 0.45f},
        {SynthPreset::Thud, "Thud", 0.22f},      {SynthPreset::Click, "Click", 0.015f},
        {SynthPreset::Fanfare, "Fanfare", 0.75f}, {SynthPreset::ErrorBuzz, "ErrorBuzz", 0.32f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromPreset(c.preset, c.name);
        const auto& s = clip->samples();
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->length(), c.seconds, 0.001f);
        // Peak alone would let a single spike pass; the RMS floor of about 1311 asks for sustained
        // sound.
        EXPECT_GT(Rms(s), 0.04 * 32767);
        // Scaled to the default peak of 0.8, inside int16 and never the
        // asymmetric -32768.
        EXPECT_NEAR(Peak(s), 0.8 * 32767, 2);
        for (int16_t v : s) ASSERT_GT(v, -32768);
        // No click at either end.
        EXPECT_LT(std::abs(s.front()), 0.05 * 32767);
        EXPECT_LT(std::abs(s.back()), 0.05 * 32767);
    }
}

TEST(Synth, VoicesMixIntoTheRightLengthAndPitch) {
    SynthVoice tone;
    tone.wave = Waveform::Sine;
    tone.start = 0.1f;
    tone.duration = 0.2f;
    tone.frequency = 441;
    std::vector<int16_t> s = Synth::Render({tone});
    EXPECT_EQ(s.size(), 13230u);  // 0.3 s at 44.1 kHz
    // 0.1 s at 44.1 kHz is 4410 samples, the gap before the voice's start.
    EXPECT_EQ(Rms(s, 0, 4410), 0.0);  // silent before the voice starts
    // 441 Hz: two zero crossings per cycle, 88 cycles in the steady 0.2 s.
    EXPECT_NEAR(Crossings(s, 4410, 13230), 2 * 441 * 0.2, 3);

    SynthVoice sweep = tone;
    // Starting at zero makes half of the buffer half of the sweep. The pitch falls from 2000 to
    // 200 Hz, so the first half must hold far more crossings.
    sweep.start = 0;
    sweep.frequency = 2000;
    sweep.frequencyEnd = 200;
    std::vector<int16_t> down = Synth::Render({sweep});
    EXPECT_GT(Crossings(down, 0, down.size() / 2), 2 * Crossings(down, down.size() / 2, down.size()));
}

TEST(Synth, LowPassDullsNoise) {
    SynthVoice noise;
    noise.wave = Waveform::Noise;
    noise.duration = 0.2f;
    std::vector<int16_t> raw = Synth::Render({noise});
    noise.lowPass = 500;
    std::vector<int16_t> dull = Synth::Render({noise});
    // High frequencies show in the sample-to-sample steps: white noise steps
    // are larger than the signal itself, filtered noise moves smoothly.
    auto roughness = [](const std::vector<int16_t>& x) {
        std::vector<int16_t> steps;
        // Two int16 samples can differ by up to 65535. Halving brings the step back into range,
        // and the factor 2 in the return undoes it.
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(static_cast<int16_t>((x[i] - x[i - 1]) / 2));
        // Dividing by the signal's own RMS cancels loudness, so the two renders compare fairly
        // even if they were scaled differently. Independent samples would give about sqrt(2), or
        // 1.41.
        return 2 * Rms(steps) / Rms(x);
    };
    EXPECT_GT(roughness(raw), 1.2);
    EXPECT_LT(roughness(dull), 0.5);  // about 0.36 for a 500 Hz one-pole filter
}

TEST(Synth, LoudStacksAreScaledInsteadOfClipped) {
    SynthVoice square;
    square.wave = Waveform::Square;
    square.frequency = 220;
    square.duration = 0.1f;
    square.volume = 1;
    // Twelve identical voices run in phase, so their sum reaches twelve times one voice, far
    // beyond full scale.
    std::vector<SynthVoice> stack(12, square);
    std::vector<int16_t> s = Synth::Render(stack, 1.0f);
    EXPECT_EQ(Peak(s), 32767);
    EXPECT_GT(Rms(s), 0.3 * 32767);  // still a full square wave, not a clipped mess
    // No voices means no samples, even when a full-scale peak is asked for.
    EXPECT_TRUE(Synth::Render({}, 1.0f).empty());
}

TEST(Synth, EnvelopeShape) {
    SynthVoice v;
    v.duration = 1;
    v.attack = 0.1f;
    v.decay = 0.2f;
    v.sustain = 0.5f;
    v.release = 0.2f;
    // Attack climbs to 1 at 0.1 s, decay falls to the sustain level 0.5 at 0.3 s, and release runs
    // from 0.8 s to the end at 1 s. Half way through decay, at 0.2 s, the level is 0.75; half way
    // through release, at 0.9 s, it is 0.25.
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 0), 0);
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 0.05f), 0.5f);
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 0.1f), 1);
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 0.2f), 0.75f);
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 0.6f), 0.5f);
    EXPECT_NEAR(Synth::Envelope(v, 0.9f), 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 1.0f), 0);
    // Segments longer than the voice shrink to fit it.
    v.duration = 0.25f;
    // The segments add up to 0.5 s but the voice lasts 0.25 s, so each is halved: the attack now
    // peaks at 0.05 s instead of 0.1 s.
    EXPECT_NEAR(Synth::Envelope(v, 0.05f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Synth::Envelope(v, 0.25f), 0);
}

TEST(Synth, SoundsRepeatExactlyAndLeaveTheGameRandomAlone) {
    Random::InitState(99);
    RandomState before = Random::GetState();
    auto a = AudioClip::FromPreset(SynthPreset::Splash);
    auto b = AudioClip::FromPreset(SynthPreset::Splash);
    EXPECT_EQ(a->samples(), b->samples());
    // Rendering must not draw from the shared generator, or playing a sound would shift the game's
    // own random sequence.
    EXPECT_EQ(Random::GetState(), before);
}

TEST(Synth, ClipAssetsSynthesizeWhenTheyLoad) {
    LogCapture capture;
    AudioClip preset;
    ContentLoader::LoadAssetFields(&preset, R"({ "type": "AudioClip", "preset": "Coin" })", "Coin.json");
    // The fields only describe the sound; OnLoaded has to follow them before the clip is usable.
    preset.OnLoaded();
    EXPECT_NEAR(preset.length(), 0.35f, 0.001f);

    AudioClip custom;
    ContentLoader::LoadAssetFields(&custom, R"({ "type": "AudioClip", "preset": "Coin", "peak": 0.5,
        "voices": [ { "wave": "Triangle", "duration": 0.05, "frequency": 300 } ] })", "Custom.json");
    custom.OnLoaded();
    EXPECT_NEAR(custom.length(), 0.05f, 0.001f);  // voices win over the preset
    EXPECT_NEAR(Peak(custom.samples()), 0.5 * 32767, 2);
    // Checked before the empty clip below, which logs an error on purpose into the same capture.
    EXPECT_EQ(capture.ErrorCount(), 0u);

    // The length is known before the sound is rendered, and is what renders.
    for (const char* name : {"Coin", "Splash", "Pop"}) {
        AudioClip lazy;
        ContentLoader::LoadAssetFields(&lazy, std::string(R"({ "type": "AudioClip", "preset": ")") + name + "\" }",
                                       "Lazy.json");
        lazy.OnLoaded();
        // Asked before samples() so that the count cannot come from a finished render; the two
        // must then agree.
        const size_t frames = lazy.sampleFrames();
        EXPECT_GT(frames, 0u) << name;
        EXPECT_EQ(lazy.samples().size(), frames) << name;
    }

    AudioClip empty;
    empty.SetName("Empty");
    empty.OnLoaded();
    EXPECT_TRUE(capture.ContainsError("audio clip 'Empty': neither a preset nor voices"));
    // A clip with nothing to render reports its error and stays empty.
    EXPECT_EQ(empty.sampleFrames(), 0u);
}
