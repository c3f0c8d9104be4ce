#include "ui/SkinButton.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SkinButton)

void SkinButton::Reflect(TypeBuilder<SkinButton>& t) {
    t.Field("icons", &SkinButton::icons)
        .Field("normalButton", &SkinButton::normalButton)
        .Field("inUseButton", &SkinButton::inUseButton)
        .Field("rvUnlockButton", &SkinButton::rvUnlockButton)
        .Field("coinsUnlockButton", &SkinButton::coinsUnlockButton)
        .Field("lockedByLevelButton", &SkinButton::lockedByLevelButton)
        .Field("unlockForCoinsLabel", &SkinButton::unlockForCoinsLabel)
        .Field("lockedByLevelLabel", &SkinButton::lockedByLevelLabel)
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
    if (unlockForCoinsLabel) unlockForCoinsLabel->text = std::to_string(price);
}

void SkinButton::SetLockedByLevel(int level) {
    HideAll();
    if (lockedByLevelButton) lockedByLevelButton->SetActive(true);
    if (lockedByLevelLabel) lockedByLevelLabel->text = "Level " + std::to_string(level);
}

void SkinButton::OnButtonClick() {
    if (_clickCallback) _clickCallback(_skinId);
}

}  // namespace Pellmoor::Splashfin
