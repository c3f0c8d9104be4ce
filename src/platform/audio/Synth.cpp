/*
 * Builds sound effects from lists of voices. Voices supplies the list for a preset, and Render
 * sizes a buffer with Frames, adds each voice into it sample by sample with its Envelope, then
 * scales the whole mix to the wanted peak. Because of that last scaling, voice volumes only set
 * the balance within one sound, not how loud it ends up. Times are in seconds and are turned into
 * frames at kSampleRate.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace Pellmoor::Platform {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Stands in for NaN and infinity, which clamp and max alone would not reliably remove.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Fields not passed here keep the SynthVoice defaults, such as seed 1 and duty 0.5.
SynthVoice Voice(Waveform wave, float start, float duration, float frequency, float frequencyEnd, float volume) {
    SynthVoice v;
    v.wave = wave;
    v.start = start;
    v.duration = duration;
    v.frequency = frequency;
    v.frequencyEnd = frequencyEnd;
    v.volume = volume;
    return v;
}

// Changes the voice in place and returns the same reference, so Shape and Filter can be nested
// around one local voice before push_back copies it.
SynthVoice& Shape(SynthVoice& v, float attack, float decay, float sustain, float release, float curve = 1) {
    v.attack = attack;
    v.decay = decay;
    v.sustain = sustain;
    v.release = release;
    v.curve = curve;
    return v;
}

// With `to` left at 0 the cutoff stays at `from` for the whole voice.
SynthVoice& Filter(SynthVoice& v, float from, float to = 0) {
    v.lowPass = from;
    v.lowPassEnd = to;
    return v;
}
}  // namespace

void SynthVoice::Reflect(TypeBuilder<SynthVoice>& t) {
    t.PELLMOOR_FIELD(wave)
        .PELLMOOR_FIELD(start)
        .PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(frequency)
        .PELLMOOR_FIELD(frequencyEnd)
        .PELLMOOR_FIELD(volume)
        .PELLMOOR_FIELD(attack)
        .PELLMOOR_FIELD(decay)
        .PELLMOOR_FIELD(sustain)
        .PELLMOOR_FIELD(release)
        .PELLMOOR_FIELD(curve)
        .PELLMOOR_FIELD(duty)
        .PELLMOOR_FIELD(lowPass)
        .PELLMOOR_FIELD(lowPassEnd)
        .PELLMOOR_FIELD(seed);
}

float Synth::Envelope(const SynthVoice& v, float t) {
    float duration = std::max(0.0f, Finite(v.duration, 0));
    // The negated test also turns a NaN time into silence. The end is exclusive: at t equal to the
    // duration the level is already 0.
    if (!(t >= 0) || t >= duration || duration <= 0) return 0;
    float a = std::max(0.0f, Finite(v.attack, 0));
    float d = std::max(0.0f, Finite(v.decay, 0));
    float r = std::max(0.0f, Finite(v.release, 0));
    // Segments longer than the voice shrink together to fit.
    if (a + d + r > duration) {
        // A 0.2 s voice with attack 0.1, decay 0.1 and release 0.2 gets k = 0.5, so the segments
        // become 0.05, 0.05 and 0.1 and no sustain stretch is left.
        float k = duration / (a + d + r);
        a *= k;
        d *= k;
        r *= k;
    }
    float s = std::clamp(Finite(v.sustain, 0), 0.0f, 1.0f);
    float e;
    // A zero-length attack or decay is never divided by, because its branch cannot be entered. The
    // release falls from the sustain level to 0 at the end of the voice.
    if (t < a) e = t / a;
    else if (t < a + d) e = 1.0f - (1.0f - s) * ((t - a) / d);
    else if (t < duration - r) e = s;
    else e = r > 0 ? s * (duration - t) / r : 0.0f;
    e = std::clamp(e, 0.0f, 1.0f);
    // The exponent stays above zero; with 0, pow would turn silent moments into full level.
    float curve = std::max(0.1f, Finite(v.curve, 1));
    return curve == 1.0f ? e : std::pow(e, curve);
}

// The length is set by the voice that ends last, not by the sum. For Coin the second voice ends at
// 0.08 + 0.27 = 0.35 s, which gives 15435 frames.
size_t Synth::Frames(const std::vector<SynthVoice>& voices) {
    double total = 0;
    for (const SynthVoice& v : voices)
        total = std::max(total, static_cast<double>(std::max(0.0f, Finite(v.start, 0))) +
                                    std::max(0.0f, Finite(v.duration, 0)));
    return static_cast<size_t>(std::lround(total * kSampleRate));
}

std::vector<int16_t> Synth::Render(const std::vector<SynthVoice>& voices, float peak) {
    const double rate = kSampleRate;
    const size_t frames = Frames(voices);
    std::vector<float> mix(frames, 0.0f);
    for (const SynthVoice& v : voices) {
        const size_t first = static_cast<size_t>(std::lround(std::max(0.0f, Finite(v.start, 0)) * rate));
        const size_t count = static_cast<size_t>(std::lround(std::max(0.0f, Finite(v.duration, 0)) * rate));
        // Frequencies stay between 1 Hz and half the sample rate. The lower bound also keeps the
        // sweep ratio f1 / f0 finite.
        const double f0 = std::clamp(static_cast<double>(Finite(v.frequency, 440)), 1.0, rate / 2);
        const double f1 = v.frequencyEnd > 0 ? std::clamp(static_cast<double>(v.frequencyEnd), 1.0, rate / 2) : f0;
        const double c0 = std::clamp(static_cast<double>(Finite(v.lowPass, 0)), 0.0, rate / 2);
        const double c1 = v.lowPassEnd > 0 ? std::clamp(static_cast<double>(v.lowPassEnd), 1.0, rate / 2) : c0;
        const float volume = std::max(0.0f, Finite(v.volume, 1));
        const double duty = std::clamp(static_cast<double>(Finite(v.duty, 0.5f)), 0.01, 0.99);
        // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes
        // 4294967295. Each voice has its own generator, so adding a voice does not change the
        // noise of the others.
        RandomState noise(static_cast<uint64_t>(static_cast<uint32_t>(v.seed)));
        double phase = 0, low = 0;
        // Start and duration are rounded separately here but together in Frames, so a voice may
        // reach one frame past the buffer; the second test cuts it off.
        for (size_t i = 0; i < count && first + i < frames; ++i) {
            // Progress runs from 0 on the first frame to exactly 1 on the last; a single-frame
            // voice uses 0 and avoids dividing by zero.
            const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
            double x;
            switch (v.wave) {
                case Waveform::Sine: x = std::sin(kTwoPi * phase); break;
                case Waveform::Square: x = phase < duty ? 1.0 : -1.0; break;
                case Waveform::Triangle: x = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
                case Waveform::Saw: x = 2.0 * phase - 1.0; break;
                case Waveform::Noise: x = noise.value() * 2.0 - 1.0; break;
                default: x = 0; break;
            }
            // Equal times give equal pitch ratios: a sweep from 1200 to 600 Hz passes about 849 Hz
            // halfway, not 900.
            const double f = f0 * std::pow(f1 / f0, u);
            // Phase counts cycles and is accumulated, so a changing frequency causes no jumps in
            // the wave. Wrapping it to 0..1 is what the square, triangle and saw formulas rely on.
            phase += f / rate;
            phase -= std::floor(phase);
            if (c0 > 0) {
                const double cutoff = c0 * std::pow(c1 / c0, u);
                // The share of the gap to the input closed on each sample: about 0.51 at a 5000 Hz
                // cutoff, but only 0.04 at 300 Hz, which dulls the sound.
                const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
                low += a * (x - low);
                x = low;
            }
            mix[first + i] += static_cast<float>(x) * Envelope(v, static_cast<float>(i / rate)) * volume;
        }
    }
    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::fabs(s));
    const float target = std::clamp(Finite(peak, 0.8f), 0.0f, 1.0f);
    // With peak 0.8 and a loudest sample of 2.0, that sample lands at about 26214. A silent mix
    // gets scale 0 instead of a division by zero.
    const float scale = loudest > 0 ? target / loudest * 32767.0f : 0.0f;
    std::vector<int16_t> out(frames);
    for (size_t i = 0; i < frames; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
    return out;
}

std::vector<SynthVoice> Synth::Voices(SynthPreset preset) {
    std::vector<SynthVoice> v;
    switch (preset) {
        case SynthPreset::None: break;
        case SynthPreset::Blip: {
            SynthVoice a = Voice(Waveform::Square, 0, 0.09f, 880, 1320, 1);
            v.push_back(Filter(Shape(a, 0.002f, 0.03f, 0.5f, 0.04f), 5000));
            break;
        }
        case SynthPreset::Pop: {
            SynthVoice body = Voice(Waveform::Sine, 0, 0.12f, 900, 180, 1);
            v.push_back(Shape(body, 0.002f, 0.05f, 0.3f, 0.06f, 1.5f));
            // Noise ignores the frequency, so the 440 passed for noise voices has no effect.
            SynthVoice click = Voice(Waveform::Noise, 0, 0.012f, 440, 0, 0.3f);
            v.push_back(Filter(Shape(click, 0.001f, 0.004f, 0.3f, 0.006f), 3000));
            break;
        }
        case SynthPreset::Splash: {
            SynthVoice burst = Voice(Waveform::Noise, 0, 0.5f, 440, 0, 1);
            v.push_back(Filter(Shape(burst, 0.01f, 0.15f, 0.35f, 0.3f, 1.5f), 5000, 500));
            SynthVoice wash = Voice(Waveform::Noise, 0.05f, 0.35f, 440, 0, 0.6f);
            // A seed other than the burst's gives the wash its own noise rather than a delayed
            // copy of the same sequence.
            wash.seed = 2;
            v.push_back(Filter(Shape(wash, 0.03f, 0.1f, 0.5f, 0.2f), 1800, 300));
            SynthVoice drop = Voice(Waveform::Sine, 0.02f, 0.06f, 1200, 600, 0.25f);
            v.push_back(Shape(drop, 0.003f, 0.02f, 0.4f, 0.03f));
            break;
        }
        case SynthPreset::Chime: {
            SynthVoice low = Voice(Waveform::Sine, 0, 0.9f, 1318.5f, 0, 1);
            v.push_back(Shape(low, 0.003f, 0.85f, 0, 0.04f, 2.5f));
            // Sounds at 2.5 times the lower tone, and its higher curve makes it fade sooner:
            // halfway through the decay it is at about 0.09 of its volume, the lower one at 0.18.
            SynthVoice high = Voice(Waveform::Sine, 0, 0.9f, 3296.25f, 0, 0.45f);
            v.push_back(Shape(high, 0.003f, 0.85f, 0, 0.04f, 3.5f));
            break;
        }
        case SynthPreset::Coin: {
            SynthVoice first = Voice(Waveform::Square, 0, 0.08f, 987.77f, 0, 0.8f);
            v.push_back(Filter(Shape(first, 0.002f, 0.02f, 0.7f, 0.02f), 6000));
            // Starts exactly where the first note ends, so the notes neither overlap nor leave a
            // gap.
            SynthVoice second = Voice(Waveform::Square, 0.08f, 0.27f, 1318.51f, 0, 1);
            v.push_back(Filter(Shape(second, 0.002f, 0.05f, 0.6f, 0.2f), 6000));
            break;
        }
        case SynthPreset::Whoosh: {
            SynthVoice air = Voice(Waveform::Noise, 0, 0.45f, 440, 0, 1);
            // Attack, decay and release fill the whole 0.45 s, while the rising cutoff brightens
            // the noise.
            v.push_back(Filter(Shape(air, 0.18f, 0.05f, 0.8f, 0.22f), 300, 3000));
            break;
        }
        case SynthPreset::Thud: {
            SynthVoice body = Voice(Waveform::Sine, 0, 0.22f, 140, 45, 1);
            v.push_back(Shape(body, 0.002f, 0.08f, 0.4f, 0.12f));
            SynthVoice knock = Voice(Waveform::Noise, 0, 0.06f, 440, 0, 0.5f);
            v.push_back(Filter(Shape(knock, 0.001f, 0.02f, 0.3f, 0.03f), 900, 200));
            break;
        }
        case SynthPreset::Click: {
            SynthVoice tick = Voice(Waveform::Noise, 0, 0.012f, 440, 0, 1);
            v.push_back(Filter(Shape(tick, 0.0005f, 0.005f, 0.2f, 0.006f), 8000));
            SynthVoice tone = Voice(Waveform::Square, 0, 0.015f, 2400, 0, 0.4f);
            v.push_back(Shape(tone, 0.0005f, 0.005f, 0.3f, 0.008f));
            break;
        }
        case SynthPreset::Fanfare: {
            const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
            for (int i = 0; i < 4; ++i) {
                bool last = i == 3;
                // Notes start at 0, 0.12, 0.24 and 0.36 s; the longer last one ends the sound at
                // 0.75 s.
                float start = 0.12f * static_cast<float>(i);
                float length = last ? 0.39f : 0.12f;
                SynthVoice lead = Voice(Waveform::Triangle, start, length, notes[i], 0, 1);
                v.push_back(Shape(lead, 0.005f, 0.04f, 0.7f, last ? 0.25f : 0.05f));
                // Doubles the lead one octave lower.
                SynthVoice body = Voice(Waveform::Square, start, length, notes[i] * 0.5f, 0, 0.25f);
                v.push_back(Filter(Shape(body, 0.005f, 0.04f, 0.6f, last ? 0.25f : 0.05f), 2500));
            }
            break;
        }
        case SynthPreset::ErrorBuzz: {
            // Two bursts of 0.14 s with 0.04 s of silence between them.
            for (float start : {0.0f, 0.18f}) {
                SynthVoice a = Voice(Waveform::Square, start, 0.14f, 110, 0, 0.6f);
                v.push_back(Filter(Shape(a, 0.005f, 0.02f, 0.9f, 0.04f), 1800));
                // Lies 6.5 Hz above the first tone, so the two drift against each other and sound
                // rough.
                SynthVoice b = Voice(Waveform::Square, start, 0.14f, 116.5f, 0, 0.6f);
                b.duty = 0.4f;
                v.push_back(Filter(Shape(b, 0.005f, 0.02f, 0.9f, 0.04f), 1800));
            }
            break;
        }
    }
    return v;
}

}  // namespace Pellmoor::Platform
