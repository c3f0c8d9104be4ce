/*
 * Lets the player try body colours on the preview unit and buy them with coins. Show(true)
 * collects the tiles once, then paints them and the unit from the saved profile. A tapped tile
 * goes through SetUnitColor, which either saves an owned colour or shows the price button for
 * OnUnlockButtonClick. _currentColorId holds the colour being tried, while
 * playerData->TorsoMaterialId holds the saved one, and OnHide uses the difference to undo a
 * preview. Init has to supply the unit before a colour can appear on it.
 */
#include "ui/UnitColorsUI.h"

#include <string>

#include "match/DeathMatchAgentMaterial.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"
#include "services/AnalyticsManager.h"
#include "ui/PricedButton.h"
#include "ui/SkinButton.h"
#include "ui/SpriteButton.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitColorsUI::Reflect(TypeBuilder<UnitColorsUI>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(upgradeEffect)
        .PELLMOOR_FIELD(materialsCollection)
        .PELLMOOR_FIELD(colorButtonsRoot)
        .PELLMOOR_FIELD(root)
        .PELLMOOR_FIELD(skinsCollection)
        .PELLMOOR_FIELD(priceButton)
        .PELLMOOR_FIELD(colorPrice)
        .Method("OnUnlockButtonClick", &UnitColorsUI::OnUnlockButtonClick)
        .Method("OnColorButtonClick", &UnitColorsUI::OnColorButtonClick);
}

void UnitColorsUI::Init(GameObject* unitObject) { _unitObject = Ref<GameObject>(unitObject); }

bool UnitColorsUI::IsActive() const { return root && root->activeSelf(); }

UnitMaterialData* UnitColorsUI::MaterialAt(int colorId) const {
    // A missing catalogue counts as zero colours, so every id is rejected here and
    // materialsCollection is not dereferenced below. With 8 colours, ids 0 to 7 pass and 8 is
    // logged. The result can still be null for a valid id if that entry is empty, so callers test
    // it.
    const int count = materialsCollection ? static_cast<int>(materialsCollection->GetMaterials().size()) : 0;
    if (colorId < 0 || colorId >= count) {
        Log::Error("UnitColorsUI: colour id " + std::to_string(colorId) + " is outside the colour catalogue (" +
                   std::to_string(count) + " colours)");
        return nullptr;
    }
    return materialsCollection->GetMaterials()[static_cast<size_t>(colorId)].get();
}

void UnitColorsUI::Show(bool value) {
    if (root) root->SetActive(value);
    if (!value) {
        OnHide();
        return;
    }
    if (!playerData) return;
    // Start from the saved colour, so that a preview from an earlier visit is not taken for the
    // current choice.
    _currentColorId = playerData->TorsoMaterialId;
    if (priceButton) priceButton->SetActive(false);
    InitColorButtons();
    UpdateColorButtons();
    UpdateUnitColor(playerData->TorsoMaterialId);
}

void UnitColorsUI::InitColorButtons() {
    // The flag is set only once a root exists, so a call without one can be repeated later.
    // Collecting twice would list each tile twice in _colorButtons.
    if (_buttonsCollected || !colorButtonsRoot) return;
    _buttonsCollected = true;
    std::vector<SkinButton*> found = colorButtonsRoot->gameObject()->GetComponentsInChildren<SkinButton>(true);
    const int count = materialsCollection ? static_cast<int>(materialsCollection->GetMaterials().size()) : 0;
    Ref<UnitColorsUI> self(this);
    for (size_t i = 0; i < found.size(); ++i) {
        SkinButton* button = found[i];
        // The tile's position in the found list is its colour id, so reordering the tiles in the
        // scene changes which colour each one offers.
        const int id = static_cast<int>(i);
        // A tile without a colour behind it is not offered at all.
        if (id >= count) {
            button->gameObject()->SetActive(false);
            continue;
        }
        button->Init(id, "", [self](int colorId) {
            if (self) self->OnColorButtonClick(colorId);
        });
        if (UnitMaterialData* material = materialsCollection->GetMaterials()[i].get())
            button->SetIconColor(material->GetUIColor());
        _colorButtons.emplace_back(button);
    }
}

void UnitColorsUI::UpdateColorButtons() {
    if (!_buttonsCollected || !playerData) return;
    for (const Ref<SkinButton>& button : _colorButtons) {
        if (!button) continue;
        const int id = button->GetSkinId();
        // The worn colour is tested before ownership, since a worn colour would otherwise be drawn
        // as merely owned.
        if (id == playerData->TorsoMaterialId)
            button->SetActive();
        else if (playerData->IsColorOwned(id))
            button->SetNormal();
        else
            button->SetLockedByCoins(colorPrice);
    }
}

void UnitColorsUI::OnColorButtonClick(int colorId) {
    if (!MaterialAt(colorId)) return;
    SetUnitColor(colorId);
}

void UnitColorsUI::SetUnitColor(int colorId) {
    if (!playerData) return;
    _currentColorId = colorId;
    // Only an owned colour is written to the profile. An unowned one changes _currentColorId
    // alone, which leaves TorsoMaterialId as the colour to return to when the tab is hidden.
    if (playerData->IsColorOwned(colorId)) {
        playerData->SetTorsoMaterialId(colorId, true);
        if (priceButton) priceButton->SetActive(false);
    } else {
        ShowPriceButton();
    }
    UpdateUnitColor(_currentColorId);
}

void UnitColorsUI::ShowPriceButton() {
    if (!priceButton) return;
    priceButton->SetActive(true);
    if (auto* priced = priceButton->GetComponent<PricedButton>()) priced->InitWithPrice(colorPrice, "");
    if (auto* look = priceButton->GetComponent<SpriteButton>())
        look->ToggleState(playerData && playerData->Coins < colorPrice ? SpriteButton::ButtonState::Disabled
                                                                        : SpriteButton::ButtonState::Normal);
}

void UnitColorsUI::OnUnlockButtonClick() {
    // The conditions are checked again on the click, independently of how the button looks. With
    // the default price of 500, 499 coins are refused and 500 are enough.
    if (!playerData || playerData->Coins < colorPrice) return;
    if (!MaterialAt(_currentColorId) || playerData->IsColorOwned(_currentColorId)) return;
    playerData->SpendCoins(colorPrice);
    playerData->AddTorsoMaterial(_currentColorId);
    UpdateColorButtons();
    if (upgradeEffect) {
        // Switching off first gives a fresh activation when the effect is still on from the
        // previous purchase.
        upgradeEffect->SetActive(false);
        upgradeEffect->SetActive(true);
    }
    if (priceButton) priceButton->SetActive(false);
    AnalyticsManager::OnColorUnlock(_currentColorId, colorPrice, playerData->SoftSpentCount);
}

void UnitColorsUI::UpdateUnitColor(int colorId) {
    if (_unitObject && playerData) {
        const UnitSkinData* skin = skinsCollection ? skinsCollection->GetSkinById(playerData->CurrentSkinId) : nullptr;
        // A skin with its own material takes precedence over the body colour, so the unit is left
        // untouched in that case and only the tiles are refreshed.
        if (!skin || !skin->GetMaterialData())
            if (UnitMaterialData* material = MaterialAt(colorId))
                if (auto* agentMaterial = _unitObject->GetComponentInChildren<DeathMatchAgentMaterial>(true))
                    agentMaterial->SetMaterialData(material);
    }
    UpdateColorButtons();
}

void UnitColorsUI::OnHide() {
    // With colour 2 saved and 5 being tried, the unit goes back to 2 and _currentColorId becomes
    // 2. A second call then finds no difference, which matters because both Show(false) and the
    // skins screen's StartHide lead here.
    if (playerData && _currentColorId != playerData->TorsoMaterialId) UpdateUnitColor(playerData->TorsoMaterialId);
    _currentColorId = playerData ? playerData->TorsoMaterialId : 0;
}

}  // namespace Pellmoor::Splashfin
