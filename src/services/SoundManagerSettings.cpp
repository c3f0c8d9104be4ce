/*
 * Looks up the sound entry of an effect type and chooses which of its clips to play. An entry
 * carries its own choice state: GetNext moves currentIndex, GetRandom uses up randomIndexes, and
 * neither touches the other's. Both fields are reflected along with the content, so the two
 * methods bring them into range before use.
 */
#include "services/SoundManagerSettings.h"

#include "platform/core/FieldTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SoundManagerSettings::SoundEffect::Reflect(TypeBuilder<SoundEffect>& t) {
    t.PELLMOOR_FIELD(effectKey)
        .PELLMOOR_FIELD(effectType)
        .PELLMOOR_FIELD(audioClips)
        .PELLMOOR_FIELD(volume)
        .PELLMOOR_FIELD(currentIndex)
        .PELLMOOR_FIELD(randomIndexes);
}

void SoundManagerSettings::Reflect(TypeBuilder<SoundManagerSettings>& t) {
    t.PELLMOOR_FIELD(delayMuteModifier)
        .PELLMOOR_FIELD(soundEffects);
}

SoundManagerSettings::SoundEffect* SoundManagerSettings::Find(SoundEffectType type) {
    // The result points into the vector, so it holds only until soundEffects is changed.
    for (SoundEffect& effect : soundEffects)
        if (effect.effectType == type) return &effect;
    return nullptr;
}

AudioClip* SoundManagerSettings::SoundEffect::GetNext() {
    if (audioClips.empty()) return nullptr;
    int count = static_cast<int>(audioClips.size());
    // Kept in 0 … count - 1 even when edited content stored something else.
    currentIndex = static_cast<int32_t>(((static_cast<int64_t>(currentIndex) + 1) % count + count) % count);
    return audioClips[static_cast<size_t>(currentIndex)].get();
}

AudioClip* SoundManagerSettings::SoundEffect::GetRandom() {
    if (audioClips.empty()) return nullptr;
    int count = static_cast<int>(audioClips.size());
    // Stale indexes go before the empty test, so a list holding nothing else is refilled instead
    // of drawn from.
    std::erase_if(randomIndexes, [count](int32_t i) { return i < 0 || i >= count; });
    if (randomIndexes.empty())
        for (int i = 0; i < count; ++i) randomIndexes.push_back(i);
    int position = Random::Range(0, static_cast<int>(randomIndexes.size()));
    // Read before the erase. From {0, 1, 2}, position 1 picks clip 1 and leaves {0, 2} for later
    // calls.
    int index = randomIndexes[static_cast<size_t>(position)];
    randomIndexes.erase(randomIndexes.begin() + position);
    return audioClips[static_cast<size_t>(index)].get();
}

}  // namespace Pellmoor::Splashfin
