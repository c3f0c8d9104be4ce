#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace Pellmoor::Platform {

namespace {
// SDL's audio subsystem kept up after a device failed to open. Its ALSA
// driver watches for devices from a thread that wakes every 100 ms, and
// quitting the subsystem waits for that thread: on a machine without a sound
// device that wait came straight after the failed open, on the way to the
// first frame. Held, it is paid once at shutdown instead.
bool g_heldAfterFailure = false;
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int channels, std::string& error) {
    if (!g_heldAfterFailure && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    g_heldAfterFailure = false;
    // No format changes allowed: SDL converts to the device, so the chunks
    // can always be 44.1 kHz 16-bit stereo.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        g_heldAfterFailure = true;
        return nullptr;
    }
    int allocated = Mix_AllocateChannels(std::max(1, channels));
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(allocated));
    backend->_lastGains.assign(static_cast<size_t>(allocated), {-1, -1});
    return backend;
}

void SdlMixerBackend::ReleaseSubsystem() {
    if (!g_heldAfterFailure) return;
    g_heldAfterFailure = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : _chunks)
        if (converted->chunk) Mix_FreeChunk(converted->chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, float pitch) {
    int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    auto key = std::make_tuple(clip.GetInstanceID(), clip.version(), hundredths);
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second->chunk;

    auto converted = std::make_unique<Converted>();
    const std::vector<int16_t>& in = clip.samples();
    const size_t frames = clip.sampleFrames();
    const int ch = clip.channels();
    const double step = hundredths / 100.0;
    const size_t outFrames = frames > 0 ? static_cast<size_t>(std::floor((frames - 1) / step)) + 1 : 0;
    converted->data.resize(outFrames * 2);
    for (size_t i = 0; i < outFrames; ++i) {
        // Linear interpolation between neighbouring frames.
        double pos = i * step;
        size_t a = std::min(static_cast<size_t>(pos), frames - 1);
        size_t b = std::min(a + 1, frames - 1);
        double f = pos - static_cast<double>(a);
        for (int side = 0; side < 2; ++side) {
            int source = ch == 2 ? side : 0;
            double va = in[a * static_cast<size_t>(ch) + static_cast<size_t>(source)];
            double vb = in[b * static_cast<size_t>(ch) + static_cast<size_t>(source)];
            converted->data[i * 2 + static_cast<size_t>(side)] = static_cast<int16_t>(std::lround(va + (vb - va) * f));
        }
    }
    if (!converted->data.empty())
        converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->data.data()),
                                             static_cast<Uint32>(converted->data.size() * sizeof(int16_t)));
    Mix_Chunk* chunk = converted->chunk;
    _chunks.emplace(key, std::move(converted));
    return chunk;
}

bool SdlMixerBackend::Play(int channel, const AudioClip& clip, float pitch, bool loop) {
    if (channel < 0 || channel >= _channels) return false;
    Mix_Chunk* chunk = ChunkFor(clip, std::isfinite(pitch) ? pitch : 1.0f);
    if (!chunk) return false;
    // The mixer drops a channel's effects (the panning) when it stops, so
    // the gains are set afresh for every sound.
    _lastGains[static_cast<size_t>(channel)] = {-1, -1};
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel;
}

void SdlMixerBackend::Stop(int channel) {
    if (channel >= 0 && channel < _channels) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::IsPlaying(int channel) const {
    return channel >= 0 && channel < _channels && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void SdlMixerBackend::SetGains(int channel, float left, float right) {
    if (channel < 0 || channel >= _channels) return;
    // Headroom, so a few full-level sounds at once do not clip the mix.
    left *= kMixHeadroom;
    right *= kMixHeadroom;
    float loud = std::max(left, right);
    int volume = static_cast<int>(std::lround(std::clamp(loud, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The louder side sets the channel volume; panning shapes the balance.
    int balance = loud > 0 ? static_cast<int>(std::lround(std::clamp(std::min(left, right) / loud, 0.0f, 1.0f) * 255)) : 255;
    int l = left >= right ? 255 : balance;
    int r = right >= left ? 255 : balance;
    auto& last = _lastGains[static_cast<size_t>(channel)];
    int packed = (l << 8) | r;
    if (last.first == volume && last.second == packed) return;
    last = {volume, packed};
    Mix_Volume(channel, volume);
    Mix_SetPanning(channel, static_cast<Uint8>(l), static_cast<Uint8>(r));
}

}  // namespace Pellmoor::Platform
