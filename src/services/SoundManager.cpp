/*
 * Plays sound effects by lending audio sources from a queue of idle ones. PlaySoundAtPosition
 * checks the type, finds its entry, takes a source from the front of _effectSources and records
 * the loan in _sounds; Update ages the loans and puts expired sources at the back of the queue.
 * Start applies the stored master volume and fills the queue, and TakeSource grows it when it runs
 * dry. The sound switch scales the volume of a single shot, while the stored volume goes to the
 * mixer.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// A function-local static is built on first use, so callers do not depend on the initialisation
// order of globals in other files.
Ref<SoundManager>& InstanceRef() {
    static Ref<SoundManager> instance;
    return instance;
}
// Gives SoundEffects() something that outlives the call to refer to when there are no settings.
const std::vector<SoundManagerSettings::SoundEffect> kNoEffects;
}  // namespace

void SoundManager::Reflect(TypeBuilder<SoundManager>& t) {
    t.PELLMOOR_FIELD(settings)
        .PELLMOOR_FIELD(effectSourceTemplate)
        .ExecutionOrder(kExecutionOrder);
}

bool SoundManager::IsExists() { return static_cast<bool>(InstanceRef()); }
SoundManager* SoundManager::Instance() { return InstanceRef().get(); }
void SoundManager::SetInstance(SoundManager* manager) { InstanceRef() = manager; }

void SoundManager::Start() {
    AudioSystem::SetMasterVolume(StoredVolume());
    GrowCache();
}

float SoundManager::StoredVolume() {
    const int percent = KeyValueStore::Current().GetInt(TextKeys::SOUND_VOLUME, 100);
    return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

void SoundManager::SetVolume(float value) {
    // NaN would pass through the clamp below and leave lround without a meaningful result.
    if (!std::isfinite(value)) return;
    // The mixer gets the rounded percent, the same value StoredVolume() yields at the next start:
    // 0.456 is stored as 46 and applied as 0.46.
    const int percent = static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100.0f));
    KeyValueStore::Current().SetInt(TextKeys::SOUND_VOLUME, percent);
    AudioSystem::SetMasterVolume(static_cast<float>(percent) / 100.0f);
}

void SoundManager::OnDestroy() {
    // Another manager being destroyed must not clear the registered one.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void SoundManager::GrowCache() {
    if (!effectSourceTemplate) {
        Log::Error("SoundManager: no effect source template is set; sounds cannot play");
        return;
    }
    for (int i = 0; i < EFFECTS_BUFFER_SIZE; ++i) {
        GameObject* copy = Instantiate(effectSourceTemplate.get(), transform());
        if (!copy) break;
        copy->transform()->SetLocalPosition(Vector3::zero());
        AudioSource* source = copy->GetComponent<AudioSource>();
        if (!source) {
            Log::Error("SoundManager: the effect source template has no AudioSource");
            Object::Destroy(copy);
            return;
        }
        _effectSources.emplace_back(source);
        // Counts sources made; it is not lowered when one is destroyed.
        ++_poolSize;
    }
}

AudioSource* SoundManager::TakeSource() {
    // The first pass uses up the idle sources and, if none is left, adds up to 32 more; the second
    // pass takes from that new batch.
    for (int attempt = 0; attempt < 2; ++attempt) {
        while (!_effectSources.empty()) {
            Ref<AudioSource> source = _effectSources.front();
            _effectSources.pop_front();
            if (source) return source.get();  // sources destroyed from outside are dropped
        }
        GrowCache();
    }
    return nullptr;
}

bool SoundManager::CanPlaySound(SoundEffectType effectType) const {
    if (effectType == SoundEffectType::none) return false;
    float delay = settings ? settings->delayMuteModifier : 0.0f;
    // A loan starts at exactly `delay` and drops below it at the first Update() in which time has
    // passed. With a delay of 0.1 and a frame of 0.016 it falls to 0.084, and the type may start
    // again while the first source is still lent.
    for (const SoundElement& element : _sounds)
        if (element.effectType == effectType && element.livingTime >= delay) return false;
    return true;
}

void SoundManager::PlaySoundAtPosition(const Vector3& position, SoundEffectType effectType, bool random) {
    if (!CanPlaySound(effectType)) return;
    // The entry is looked up before a source is taken, so a type without
    // sounds never grows the pool.
    SoundManagerSettings::SoundEffect* effect = settings ? settings->Find(effectType) : nullptr;
    if (!effect) {
        Log::Error("SoundManager: sound not found for effectType: " + SoundEffectTypeName(effectType));
        return;
    }
    if (effect->audioClips.empty()) {
        Log::Error("SoundManager: no clips for effectType: " + SoundEffectTypeName(effectType));
        return;
    }
    AudioSource* source = TakeSource();
    if (!source) return;
    source->transform()->SetPosition(position);
    // Recorded before the clip is chosen, so the source comes back through Update() even when the
    // clip turns out to be missing.
    _sounds.push_back({settings->delayMuteModifier, effectType, Ref<AudioSource>(source)});

    AudioClip* clip = random ? effect->GetRandom() : effect->GetNext();
    if (!clip) {
        Log::Error("SoundManager: a clip of effectType " + SoundEffectTypeName(effectType) + " is missing");
        return;
    }
    source->PlayOneShot(clip, effect->volume * GetMasterVolume());
}

void SoundManager::Update() {
    float dt = Time::deltaTime();
    // Runs backwards so that an erase shifts only elements already visited. At 0.016 s a frame, a
    // 0.1 s loan has 0.004 s left after six updates and ends on the seventh.
    for (size_t i = _sounds.size(); i-- > 0;) {
        SoundElement& element = _sounds[i];
        element.livingTime -= dt;
        if (element.livingTime <= 0) {
            // Must come before the erase, which ends the life of what `element` refers to.
            if (element.audioSource) _effectSources.push_back(element.audioSource);
            _sounds.erase(_sounds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void SoundManager::TurnSoundOn(bool turnOn) {
    KeyValueStore::Current().SetInt(SOUND_KEY, turnOn ? 1 : 0);
    _isDirty = true;
}

bool SoundManager::IsSoundOn() {
    if (_isDirty) {
        _isSoundOn = KeyValueStore::Current().GetInt(SOUND_KEY, 1) == 1;
        _isDirty = false;
    }
    return _isSoundOn;
}

float SoundManager::GetMasterVolume() { return IsSoundOn() ? 1.0f : 0.0f; }

const std::vector<SoundManagerSettings::SoundEffect>& SoundManager::SoundEffects() const {
    return settings ? settings->soundEffects : kNoEffects;
}

}  // namespace Pellmoor::Splashfin
