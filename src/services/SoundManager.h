#pragma once
#include <deque>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "services/SoundEffectType.h"
#include "services/SoundManagerSettings.h"
#include "services/TextKeys.h"

namespace Pellmoor::Platform {
class AudioSource;
class GameObject;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// Plays the game's sound effects from a pool of audio sources. Each effect
// type starts at most once per frame; a started source is lent out for the
// settings' `delayMuteModifier` seconds and then goes back to the pool. The
// player's sound switch is the stored key "sound" (1 on, the default; 0 off):
// with sound off effects still take their sources but play at volume 0.
//
// One manager lives for the whole run (SoundManagerLoader makes it); reach it
// through Instance(), and do nothing when IsExists() is false.
class SoundManager : public Platform::Behaviour {
    PELLMOOR_OBJECT(SoundManager, Platform::Behaviour)
public:
    static constexpr int EFFECTS_BUFFER_SIZE = 32;
    static constexpr const char* SOUND_KEY = TextKeys::SOUND;
    // Ages the lent sources before the other updates of a frame, so a sound
    // asked for in one frame can start again in the next.
    static constexpr int kExecutionOrder = -500;

    struct SoundElement {
        float livingTime = 0;
        SoundEffectType effectType = SoundEffectType::none;
        Platform::Ref<Platform::AudioSource> audioSource;
    };

    Platform::Ref<SoundManagerSettings> settings;
    // A template holding one AudioSource.
    Platform::Ref<Platform::GameObject> effectSourceTemplate;

    static void Reflect(Platform::TypeBuilder<SoundManager>& t);

    static bool IsExists();
    static SoundManager* Instance();
    static void SetInstance(SoundManager* manager);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlaySoundAtPosition(const Platform::Vector3& position, SoundEffectType effectType, bool random);
    // Writes the switch (not flushed) and re-reads it on the next use.
    void TurnSoundOn(bool turnOn);
    bool IsSoundOn();
    float GetMasterVolume();
    // The stored master volume, 0..1: 100 % when never set, a stored value
    // out of 0..100 held at the nearer end. Applied to the mixer when the
    // manager starts.
    static float StoredVolume();
    // Stores a volume (0..1, kept in whole percent) and gives it to the mixer.
    static void SetVolume(float value);
    const std::vector<SoundManagerSettings::SoundEffect>& SoundEffects() const;

    // Sources made so far, and those idle now (tests read them).
    int PoolSize() const { return _poolSize; }
    int IdleCount() const { return static_cast<int>(_effectSources.size()); }
    const std::vector<SoundElement>& LentSounds() const { return _sounds; }

private:
    bool CanPlaySound(SoundEffectType effectType) const;
    void GrowCache();
    Platform::AudioSource* TakeSource();

    bool _isDirty = true;
    bool _isSoundOn = true;
    std::deque<Platform::Ref<Platform::AudioSource>> _effectSources;
    std::vector<SoundElement> _sounds;
    int _poolSize = 0;
};

}  // namespace Pellmoor::Splashfin
