/*
 * Fills one shop tile and switches its state plates. The owner calls Init with an id, icon and
 * callback, then one of the state setters as the item's state changes; each setter clears the
 * plates through HideAll before showing its own. The plates only set the look: a tap reports the
 * id whatever plate shows, so the callback has to decide what the tap means.
 */
#include "ui/SkinButton.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SkinButton::Reflect(TypeBuilder<SkinButton>& t) {
    t.PELLMOOR_FIELD(icons)
        .PELLMOOR_FIELD(normalButton)
        .PELLMOOR_FIELD(inUseButton)
        .PELLMOOR_FIELD(rvUnlockButton)
        .PELLMOOR_FIELD(coinsUnlockButton)
        .PELLMOOR_FIELD(lockedByLevelButton)
        .PELLMOOR_FIELD(unlockForCoinsLabel)
        .PELLMOOR_FIELD(lockedByLevelLabel)
        .Method("OnButtonClick", &SkinButton::OnButtonClick);
}

void SkinButton::Init(int skinId, const std::string& icon, std::function<void(int)> clickCallback) {
    SetIcon(icon);
    _skinId = skinId;
    _clickCallback = std::move(clickCallback);
}

void SkinButton::SetIcon(const std::string& icon) {
    for (const Ref<Image>& image : icons)
        if (image) image->sprite = icon;
}

void SkinButton::SetIconColor(const Color& color) {
    for (const Ref<Image>& image : icons)
        if (image) image->color = color;
}

// Each plate is a separate object, so a new state must be added to this list too, or its plate
// would stay lit beneath the next one.
void SkinButton::HideAll() {
    for (const Ref<GameObject>* state : {&inUseButton, &normalButton, &rvUnlockButton, &coinsUnlockButton, &lockedByLevelButton})
        if (*state) (*state)->SetActive(false);
}

void SkinButton::SetNormal() {
    HideAll();
    if (normalButton) normalButton->SetActive(true);
}

void SkinButton::SetActive() {
    HideAll();
    if (inUseButton) inUseButton->SetActive(true);
}

void SkinButton::SetLockedByCoins(int price) {
    HideAll();
    if (coinsUnlockButton) coinsUnlockButton->SetActive(true);
    // The label is written even when the plate reference is empty; the two are checked separately.
    if (unlockForCoinsLabel) unlockForCoinsLabel->text = std::to_string(price);
}

void SkinButton::SetLockedByLevel(int level) {
    HideAll();
    if (lockedByLevelButton) lockedByLevelButton->SetActive(true);
    if (lockedByLevelLabel) lockedByLevelLabel->text = "Level " + std::to_string(level);
}

// Before Init, or after an Init with an empty callback, a tap does nothing.
void SkinButton::OnButtonClick() {
    if (_clickCallback) _clickCallback(_skinId);
}

}  // namespace Pellmoor::Splashfin
