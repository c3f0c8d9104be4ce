/*
 * Keeps time for sounds nobody hears. Play loads a channel with a countdown in seconds, Advance
 * runs the countdowns, and IsPlaying reads them back, so a sound ends only as Advance is called.
 * Gains are just stored for left and right to return. A channel number out of range is ignored, or
 * answered with false or zero.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Pellmoor::Platform {

NullAudioBackend::NullAudioBackend(int channels) : _channels(static_cast<size_t>(std::max(1, channels))) {}

bool NullAudioBackend::Play(int channel, const AudioClip& clip, float pitch, bool loop) {
    if (!Valid(channel)) return false;
    Channel& c = _channels[static_cast<size_t>(channel)];
    // The clamp keeps the division below away from zero; at pitch 2 a 3 second clip lasts 1.5
    // seconds.
    float p = std::isfinite(pitch) ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
    c.remaining = clip.length() / p;
    // An empty clip must not loop, or its channel would stay busy until Stop.
    c.loop = loop && clip.length() > 0;
    return true;
}

void NullAudioBackend::Stop(int channel) {
    if (!Valid(channel)) return;
    _channels[static_cast<size_t>(channel)].remaining = 0;
    _channels[static_cast<size_t>(channel)].loop = false;
}

bool NullAudioBackend::IsPlaying(int channel) const {
    if (!Valid(channel)) return false;
    const Channel& c = _channels[static_cast<size_t>(channel)];
    return c.loop || c.remaining > 0;
}

void NullAudioBackend::SetGains(int channel, float left, float right) {
    if (!Valid(channel)) return;
    _channels[static_cast<size_t>(channel)].left = left;
    _channels[static_cast<size_t>(channel)].right = right;
}

void NullAudioBackend::Advance(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0)) return;
    for (Channel& c : _channels)
        if (!c.loop) c.remaining = std::max(0.0, c.remaining - seconds);
}

float NullAudioBackend::left(int channel) const {
    return Valid(channel) ? _channels[static_cast<size_t>(channel)].left : 0.0f;
}

float NullAudioBackend::right(int channel) const {
    return Valid(channel) ? _channels[static_cast<size_t>(channel)].right : 0.0f;
}

}  // namespace Pellmoor::Platform
