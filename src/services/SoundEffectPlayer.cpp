/*
 * Plays a sound at once or after a countdown run by Update. A `timer` above 0 means that a sound
 * is pending.
 */
#include "services/SoundEffectPlayer.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SoundEffectPlayer::Reflect(TypeBuilder<SoundEffectPlayer>& t) {
    t.PELLMOOR_FIELD(soundKey)
        .PELLMOOR_FIELD(soundType)
        .PELLMOOR_FIELD(delay)
        .PELLMOOR_FIELD(playOnEnable)
        .PELLMOOR_FIELD(chooseRandom)
        .PELLMOOR_FIELD(timer)
        .Method("PlaySound", &SoundEffectPlayer::PlaySound);
}

void SoundEffectPlayer::OnEnable() {
    if (playOnEnable) PlaySound();
}

void SoundEffectPlayer::PlaySound() {
    // A new request restarts the wait: with a delay of 0.5, requests at 0 and 0.3 seconds give one
    // sound at about 0.8. Without a delay the timer is not above 0, so Update does not play the
    // sound again.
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
