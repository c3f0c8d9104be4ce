#include "services/SoundButton.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SoundButton)

void SoundButton::Reflect(TypeBuilder<SoundButton>& t) {
    t.Field("pointerDownSound", &SoundButton::pointerDownSound)
        .Field("pointerUpSound", &SoundButton::pointerUpSound)
        .Field("pointerDownSoundType", &SoundButton::pointerDownSoundType)
        .Field("pointerUpSoundType", &SoundButton::pointerUpSoundType)
        .Method("PlayDownSound", &SoundButton::PlayDownSound)
        .Method("PlayUpSound", &SoundButton::PlayUpSound);
}

void SoundButton::OnPointerDown(PointerEventData&) { PlayDownSound(); }
void SoundButton::OnPointerUp(PointerEventData&) { PlayUpSound(); }
void SoundButton::PlayDownSound() { Play(pointerDownSoundType); }
void SoundButton::PlayUpSound() { Play(pointerUpSoundType); }

void SoundButton::Play(SoundEffectType type) {
    if (SoundManager* manager = SoundManager::Instance())
        manager->PlaySoundAtPosition(transform()->position(), type, false);
}

}  // namespace Pellmoor::Splashfin
