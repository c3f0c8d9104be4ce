#include "ui/VolumeUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void VolumeUI::Reflect(TypeBuilder<VolumeUI>& t) {
    t.PELLMOOR_FIELD(slider).Method("OnVolumeChanged", &VolumeUI::OnVolumeChanged);
}

void VolumeUI::OnEnable() {
    if (slider) slider->SetValueWithoutNotify(SoundManager::StoredVolume());
}

void VolumeUI::OnVolumeChanged(float value) {
    SoundManager::SetVolume(value);
    // Kept like the switches: the choice survives a crash or a closed window.
    KeyValueStore::Current().Save();
}

}  // namespace Pellmoor::Splashfin
