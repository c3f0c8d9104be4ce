/*
 * Fills a clip with PCM samples, either rendered from its voices or preset or handed in by code;
 * both routes end in SetSamples. Loading only marks the clip as pending, and the first read of its
 * samples, channels or version renders it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
    t.PELLMOOR_FIELD(preset).PELLMOOR_FIELD(voices).PELLMOOR_FIELD(peak);
}

void AudioClip::OnLoaded() {
    if (preset == SynthPreset::None && voices.empty())
        Log::Error("audio clip '" + name() + "': neither a preset nor voices; it stays silent");
    _pending = true;
}

// Picks voices before preset just as Synthesize does; the two must agree or the length would
// change on rendering.
size_t AudioClip::PendingFrames() const {
    return voices.empty() ? Synth::Frames(Synth::Voices(preset)) : Synth::Frames(voices);
}

void AudioClip::Synthesize() {
    _pending = false;
    SetSamples(Synth::Render(voices.empty() ? Synth::Voices(preset) : voices, peak), 1);
}

void AudioClip::SetSamples(std::vector<int16_t> samples, int channels) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio clip '" + name() + "': " + std::to_string(channels) + " channels; read as mono");
        channels = 1;
    }
    // Drops half a stereo frame at the end: 5 samples become 4, which is two whole frames.
    if (channels == 2 && samples.size() % 2 != 0) samples.pop_back();
    // Samples set by code replace a rendering that was still due.
    _pending = false;
    _samples = std::move(samples);
    _channels = channels;
    ++_version;
}

std::unique_ptr<AudioClip> AudioClip::FromPreset(SynthPreset preset, const std::string& name) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->preset = preset;
    clip->Synthesize();
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, const std::string& name) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->SetSamples(std::move(samples), channels);
    return clip;
}

}  // namespace Pellmoor::Platform
