#include "services/SoundEffectPlayer.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SoundEffectPlayer)

void SoundEffectPlayer::Reflect(TypeBuilder<SoundEffectPlayer>& t) {
    t.Field("soundKey", &SoundEffectPlayer::soundKey)
        .Field("soundType", &SoundEffectPlayer::soundType)
        .Field("delay", &SoundEffectPlayer::delay)
        .Field("playOnEnable", &SoundEffectPlayer::playOnEnable)
        .Field("chooseRandom", &SoundEffectPlayer::chooseRandom)
        .Field("timer", &SoundEffectPlayer::timer)
        .Method("PlaySound", &SoundEffectPlayer::PlaySound);
}

void SoundEffectPlayer::OnEnable() {
    if (playOnEnable) PlaySound();
}

void SoundEffectPlayer::PlaySound() {
    timer = delay;
    if (delay <= 0) Play();
}

void SoundEffectPlayer::Update() {
    if (timer <= 0) return;
    timer -= Time::deltaTime();
    if (timer <= 0) Play();
}

void SoundEffectPlayer::Play() {
    if (SoundManager* manager = SoundManager::Instance())
        manager->PlaySoundAtPosition(transform()->position(), soundType, chooseRandom);
}

}  // namespace Pellmoor::Splashfin
