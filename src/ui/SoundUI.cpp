/*
 * Links a settings switch to the sound setting. Reads and writes go through the sound manager when
 * it exists and straight to the key-value store otherwise, so the switch works either way.
 */
#include "ui/SoundUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "services/SoundButton.h"
#include "services/SoundManager.h"
#include "ui/SwitchButton.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SoundUI::Reflect(TypeBuilder<SoundUI>& t) {
    t.PELLMOOR_FIELD(switchButton)
        .Method("InitSoundButton", &SoundUI::InitSoundButton)
        .Method("OnSoundToggle", &SoundUI::OnSoundToggle);
}

bool SoundUI::IsSoundOn() {
    if (SoundManager::IsExists()) return SoundManager::Instance()->IsSoundOn();
    // With nothing stored the sound counts as on; a stored number other than 1 reads as off.
    return KeyValueStore::Current().GetInt(SoundManager::SOUND_KEY, 1) == 1;
}

void SoundUI::InitSoundButton() {
    if (switchButton) switchButton->SetState(IsSoundOn());
}

void SoundUI::OnSoundToggle() {
    const bool turnOn = !IsSoundOn();
    if (SoundManager::IsExists()) SoundManager::Instance()->TurnSoundOn(turnOn);
    else KeyValueStore::Current().SetInt(SoundManager::SOUND_KEY, turnOn ? 1 : 0);
    // The player's choice survives a crash or a closed window.
    KeyValueStore::Current().Save();
    // The look is read back from the setting, not taken from turnOn, so it shows what was really
    // set.
    InitSoundButton();
    if (!turnOn || !switchButton) return;
    if (auto* button = switchButton->GetComponent<SoundButton>()) button->PlayDownSound();
}

}  // namespace Pellmoor::Splashfin
