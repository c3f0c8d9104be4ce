#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"
#include "services/SoundEffectType.h"

namespace Pellmoor::Platform {
class AudioClip;
}

namespace Pellmoor::Splashfin {

// The game's sounds: for each effect type its clips and volume, and how long
// a pooled source stays lent out after a start.
class SoundManagerSettings : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(SoundManagerSettings, Platform::ScriptableObject)
public:
    struct SoundEffect {
        std::string effectKey;  // descriptive only
        SoundEffectType effectType = SoundEffectType::none;
        std::vector<Platform::Ref<Platform::AudioClip>> audioClips;
        float volume = 1.0f;
        // Position of the sequential choice.
        int32_t currentIndex = 0;
        // The clips not used yet in the current shuffled pass.
        std::vector<int32_t> randomIndexes;

        PELLMOOR_RECORD(SoundEffect)
        static void Reflect(Platform::TypeBuilder<SoundEffect>& t);

        // The clip after the last one chosen (so a fresh entry starts with
        // its second clip); null when there are no clips.
        Platform::AudioClip* GetNext();
        // A clip of a shuffled pass: every clip plays once before any
        // repeats; null when there are no clips.
        Platform::AudioClip* GetRandom();
    };

    // Seconds a source stays lent out after a start; also the age below
    // which a second start of the same type is refused.
    float delayMuteModifier = 0.1f;
    std::vector<SoundEffect> soundEffects;

    static void Reflect(Platform::TypeBuilder<SoundManagerSettings>& t);

    // The first entry of the type, or null.
    SoundEffect* Find(SoundEffectType type);
};

}  // namespace Pellmoor::Splashfin
