/*
 * Passes pointer presses and releases, and calls made by method name from content, to the
 * SoundManager through one shared Play method.
 */
#include "services/SoundButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SoundButton::Reflect(TypeBuilder<SoundButton>& t) {
    t.PELLMOOR_FIELD(pointerDownSound)
        .PELLMOOR_FIELD(pointerUpSound)
        .PELLMOOR_FIELD(pointerDownSoundType)
        .PELLMOOR_FIELD(pointerUpSoundType)
        .Method("PlayDownSound", &SoundButton::PlayDownSound)
        .Method("PlayUpSound", &SoundButton::PlayUpSound);
}

void SoundButton::OnPointerDown(PointerEventData&) { PlayDownSound(); }
void SoundButton::OnPointerUp(PointerEventData&) { PlayUpSound(); }
void SoundButton::PlayDownSound() { Play(pointerDownSoundType); }
// The release type defaults to `none`, so a button sounds only on press until content sets one.
void SoundButton::PlayUpSound() { Play(pointerUpSoundType); }

void SoundButton::Play(SoundEffectType type) {
    // Without a SoundManager the button stays silent. The `false` turns off the random clip
    // choice.
    if (SoundManager* manager = SoundManager::Instance())
        manager->PlaySoundAtPosition(transform()->position(), type, false);
}

}  // namespace Pellmoor::Splashfin
