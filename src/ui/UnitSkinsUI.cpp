/*
 * Runs the skin shop screen: it previews skins on the player's unit, sells them for coins and
 * borrows the camera while open. Init copies the skin list, which the tiles and lookups then use,
 * so it has to run before Show. A tapped tile passes through SetUnitSkin, which saves an owned
 * skin or leaves an unowned one as a preview with a price button. _currentSkinId is the selection
 * and playerData->CurrentSkinId the worn skin. Show and StartHide form a pair that saves and
 * restores the camera and adds and removes the player data listener.
 */
#include "ui/UnitSkinsUI.h"

#include <string>

#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/MaterialsCollection.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"
#include "services/AnalyticsManager.h"
#include "ui/PlayerDataUI.h"
#include "ui/PricedButton.h"
#include "ui/SkinButton.h"
#include "ui/SpriteButton.h"
#include "ui/UnitColorsUI.h"
#include "world/SmoothFollow.h"
#include "world/SmoothRotate.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitSkinsUI::Reflect(TypeBuilder<UnitSkinsUI>& t) {
    t.PELLMOOR_FIELD(materialsCollection)
        .PELLMOOR_FIELD(skinsCollection)
        .PELLMOOR_FIELD(playerDataUI)
        .PELLMOOR_FIELD(unitObject)
        .PELLMOOR_FIELD(skinButtonsRoot)
        .PELLMOOR_FIELD(skinsRoot)
        .PELLMOOR_FIELD(cameraController)
        .PELLMOOR_FIELD(cameraOffset)
        .PELLMOOR_FIELD(cameraEulers)
        .PELLMOOR_FIELD(cameraSmoothTime)
        .PELLMOOR_FIELD(camRotateFactor)
        .PELLMOOR_FIELD(camFOV)
        .PELLMOOR_FIELD(dmController)
        .PELLMOOR_FIELD(priceButton)
        .PELLMOOR_FIELD(upgradeEffect)
        .PELLMOOR_FIELD(gameController)
        .Method("ShowSkins", &UnitSkinsUI::ShowSkins)
        .Method("ShowColors", &UnitSkinsUI::ShowColors)
        .Method("OnUnlockButtonClick", &UnitSkinsUI::OnUnlockButtonClick);
}

void UnitSkinsUI::Init() {
    SingleScreen::Init();
    // The colours tab is looked up on this same game object. Without it the screen still works,
    // because each use of _unitColorsUI tests it first.
    _unitColorsUI = Ref<UnitColorsUI>(gameObject()->GetComponent<UnitColorsUI>());
    if (skinsCollection) _skinsData = skinsCollection->GetAllSkins();
}

// The returned pointer leads into _skinsData, so it is valid only until Init assigns that list
// again. An unknown id gives null, which callers have to handle.
const UnitSkinData* UnitSkinsUI::FindSkin(int skinId) const {
    for (const UnitSkinData& skin : _skinsData)
        if (skin.id == skinId) return &skin;
    return nullptr;
}

bool UnitSkinsUI::IsSkinLockedByLevel(const UnitSkinData& skin) const {
    // The limit itself is enough: a skin with unlock level 5 is locked at 4 wins and open at 5.
    // Without player data nothing counts as locked, so callers check playerData separately before
    // selling.
    return playerData && playerData->CurrentWin < skin.GetUnlockLevel();
}

void UnitSkinsUI::Show() {
    SingleScreen::Show();
    // Agent 0 replaces whatever unitObject was set to. This has to come first, because dressing
    // the unit, aiming the camera and setting up the colours tab below all use unitObject.
    if (dmController)
        if (DeathMatchAgent* player = dmController->GetAgent(0)) unitObject = Ref<GameObject>(player->gameObject());
    if (!playerData) return;
    _currentSkinId = playerData->CurrentSkinId;
    playerData->AddListener(this);
    // The tiles must be bound to skin ids before UpdateSkinButtons can paint them, since it walks
    // only the tiles collected here.
    InitSkinButtons();
    UpdateSkinButtons();
    UpdateUnitSkin(playerData->CurrentSkinId);
    CameraOnShow();
    if (upgradeEffect) upgradeEffect->SetActive(false);
    if (priceButton) priceButton->SetActive(false);
    AnalyticsManager::OnSkinsScreenShow();
    if (playerDataUI) {
        playerDataUI->ShowCurrencies(playerData.get(), false);
        playerDataUI->ShowCurrencies(true);
    }
    if (_unitColorsUI) {
        _unitColorsUI->Init(unitObject.get());
        _unitColorsUI->UpdateUnitColor(playerData->TorsoMaterialId);
    }
}

void UnitSkinsUI::ShowSkins() {
    if (priceButton) priceButton->SetActive(false);
    if (skinsRoot) skinsRoot->SetActive(true);
    if (_unitColorsUI) _unitColorsUI->Show(false);
}

void UnitSkinsUI::ShowColors() {
    // Take an unbought skin off before the tab opens, so that colours are tried on the worn skin.
    // UpdateUnitColor decides by the worn skin's id, not by the previewed one.
    StopSkinPreview();
    if (priceButton) priceButton->SetActive(false);
    if (skinsRoot) skinsRoot->SetActive(false);
    if (_unitColorsUI) _unitColorsUI->Show(true);
}

void UnitSkinsUI::InitSkinButtons() {
    // Tiles are bound once and keep their ids on later openings. Without a root the flag stays
    // clear, so a later Show can try again.
    if (_buttonsCollected || !skinButtonsRoot) return;
    _buttonsCollected = true;
    std::vector<SkinButton*> found = skinButtonsRoot->gameObject()->GetComponentsInChildren<SkinButton>(true);
    Ref<UnitSkinsUI> self(this);
    // Tiles and skins are paired by position: with 12 tiles and 10 skins, tiles 0 to 9 are bound
    // and 10 and 11 are hidden. With fewer tiles than skins, the remaining skins get no tile.
    for (size_t i = 0; i < found.size(); ++i) {
        // Tiles without a skin behind them would show a stale state and
        // call back with id 0: they are hidden instead.
        if (i >= _skinsData.size()) {
            found[i]->gameObject()->SetActive(false);
            continue;
        }
        const UnitSkinData& skin = _skinsData[i];
        found[i]->Init(skin.GetId(), skin.GetIcon(), [self](int skinId) {
            if (self) self->OnSkinButtonClick(skinId);
        });
        _skinButtons.emplace_back(found[i]);
    }
}

void UnitSkinsUI::UpdateSkinButtons() {
    if (!playerData) return;
    for (const Ref<SkinButton>& button : _skinButtons) {
        if (!button) continue;
        const UnitSkinData* skin = FindSkin(button->GetSkinId());
        if (!skin) continue;
        // The order decides the look. An owned skin is shown as available even if its unlock level
        // is above the current wins, and a price appears only once the level condition is met.
        if (skin->GetId() == playerData->CurrentSkinId)
            button->SetActive();
        else if (playerData->IsSkinOwned(skin->GetId()))
            button->SetNormal();
        else if (IsSkinLockedByLevel(*skin))
            button->SetLockedByLevel(skin->GetUnlockLevel());
        else
            button->SetLockedByCoins(skin->GetUnlockCoins());
    }
}

void UnitSkinsUI::OnSkinButtonClick(int skinId) {
    const UnitSkinData* skin = FindSkin(skinId);
    if (!skin || IsSkinLockedByLevel(*skin)) return;
    SetUnitSkin(skinId);
}

void UnitSkinsUI::SetUnitSkin(int skinId) {
    if (!playerData) return;
    _currentSkinId = skinId;
    // For an unowned skin the profile stays unchanged, so CurrentSkinId still names the skin to go
    // back to. UpdateUnitSkin below shows the selection in both cases.
    if (playerData->IsSkinOwned(skinId)) playerData->SetCurrentSkinId(skinId, true);
    ShowUnlockButton();
    UpdateUnitSkin(_currentSkinId);
}

void UnitSkinsUI::ShowUnlockButton() {
    const UnitSkinData* skin = FindSkin(_currentSkinId);
    // A true offer implies that skin and playerData are both set, and the code after the early
    // return dereferences them on that basis. For an owned or level-locked skin the button is
    // switched off instead.
    const bool offer = skin && playerData && !playerData->IsSkinOwned(skin->GetId()) && !IsSkinLockedByLevel(*skin);
    if (!priceButton) return;
    priceButton->SetActive(offer);
    if (!offer) return;
    const int price = skin->GetUnlockCoins();
    if (auto* priced = priceButton->GetComponent<PricedButton>()) priced->InitWithPrice(price, "");
    if (auto* look = priceButton->GetComponent<SpriteButton>())
        look->ToggleState(playerData->Coins < price ? SpriteButton::ButtonState::Disabled : SpriteButton::ButtonState::Normal);
}

void UnitSkinsUI::OnUnlockButtonClick() {
    const UnitSkinData* skin = FindSkin(_currentSkinId);
    // The same conditions as for the offer are tested again here, because the selection or the
    // profile may have changed since the button was shown. Buying needs at least the price: 300
    // coins pay for a skin that costs 300.
    if (!skin || !playerData || playerData->IsSkinOwned(skin->GetId()) || IsSkinLockedByLevel(*skin)) return;
    const int price = skin->GetUnlockCoins();
    if (playerData->Coins < price) return;
    playerData->SpendCoins(price);
    playerData->AddSkin(skin->GetId());
    UpdateSkinButtons();
    if (upgradeEffect) {
        upgradeEffect->SetActive(false);
        upgradeEffect->SetActive(true);
    }
    if (priceButton) priceButton->SetActive(false);
    // SoftSpentCount is read after SpendCoins, so moving this call above the purchase would report
    // the count from before it.
    AnalyticsManager::OnSkinUnlock(skin->GetId(), price, playerData->SoftSpentCount);
}

void UnitSkinsUI::UpdateUnitSkin(int skinId) {
    const UnitSkinData* skin = FindSkin(skinId);
    if (skin && unitObject && playerData) {
        // The skin's own material wins. Only without one is the saved body colour used, and
        // MaterialAt returns null for a bad id, in which case the body shape still changes but the
        // material stays.
        UnitMaterialData* material = skin->GetMaterialData();
        if (!material && _unitColorsUI) material = _unitColorsUI->MaterialAt(playerData->TorsoMaterialId);
        if (auto* body = unitObject->GetComponentInChildren<UnitSkinBehaviour>(true)) body->ApplySkin(*skin);
        if (material)
            if (auto* agentMaterial = unitObject->GetComponentInChildren<DeathMatchAgentMaterial>(true))
                agentMaterial->SetMaterialData(material);
    }
    UpdateSkinButtons();
}

void UnitSkinsUI::StopSkinPreview() {
    // With skin 3 worn and 7 tried on, the ids differ and the unit is dressed in 3 again.
    // _currentSkinId is not reset here, so it still holds 7 afterwards.
    if (playerData && _currentSkinId != playerData->CurrentSkinId) UpdateUnitSkin(playerData->CurrentSkinId);
}

void UnitSkinsUI::CameraOnShow() {
    if (!cameraController) return;
    auto* rotate = cameraController->GetComponent<SmoothRotate>();
    auto* follow = cameraController->GetComponent<SmoothFollow>();
    Camera* camera = Camera::main();
    // Everything is read before anything is written; otherwise the values kept for closing would
    // be the shop's own. For the same reason a second call must not come before CameraOnHide.
    if (rotate) {
        _oldCameraEulers = rotate->GetTargetEulers();
        _oldSmoothFactor = rotate->GetSmoothFactor();
    }
    if (follow) {
        _oldCameraOffset = follow->GetOffset();
        _oldCameraTarget = follow->target;
    }
    if (camera) _oldCameraFOV = camera->fieldOfView;
    _cameraSaved = true;
    if (camera) camera->fieldOfView = camFOV;
    if (rotate) {
        rotate->SetSmoothFactor(camRotateFactor);
        rotate->SetTargetEulers(cameraEulers);
    }
    if (follow) {
        follow->SetSmoothTime(cameraSmoothTime);
        follow->SetOffset(cameraOffset);
        // The lobby may be watching the whole level; the shop's view is of
        // the duck, so the follower is put on it for as long as it is open.
        if (unitObject) follow->SetTarget(unitObject->transform());
    }
}

void UnitSkinsUI::CameraOnHide() {
    if (!cameraController || !_cameraSaved) return;
    // Clearing the flag makes a repeated call do nothing and also stops LateUpdate from pulling
    // the camera back to the shop's view.
    _cameraSaved = false;
    if (auto* rotate = cameraController->GetComponent<SmoothRotate>()) {
        rotate->SetTargetEulers(_oldCameraEulers);
        rotate->SetSmoothFactor(_oldSmoothFactor);
    }
    if (auto* follow = cameraController->GetComponent<SmoothFollow>()) {
        follow->SetOffset(_oldCameraOffset);
        // If no target was saved, or it is gone, the follower keeps the one it has.
        if (_oldCameraTarget) follow->SetTarget(_oldCameraTarget.get());
    }
    if (Camera* camera = Camera::main()) camera->fieldOfView = _oldCameraFOV;
}

void UnitSkinsUI::LateUpdate() {
    // The lobby's camera observer may switch from the level to the player
    // while the shop is open (it does so once, a moment after the scene
    // fades in). What it sets is what the game wants after the shop, so it
    // becomes the view to restore, and the shop keeps its own until closed.
    if (!_cameraSaved || !cameraController || HideDelayIsActive()) return;
    auto* follow = cameraController->GetComponent<SmoothFollow>();
    if (!follow) return;
    // Either a different offset or a different target shows that something else has taken over the
    // follower. A change of the rotation alone is not noticed here.
    const bool moved = follow->GetOffset() != cameraOffset || (unitObject && follow->target.get() != unitObject->transform());
    if (!moved) return;
    _oldCameraOffset = follow->GetOffset();
    _oldCameraTarget = follow->target;
    if (auto* rotate = cameraController->GetComponent<SmoothRotate>()) {
        // Angles equal to the shop's own were not changed by the other side, so the previously
        // saved ones are kept for closing.
        if (rotate->GetTargetEulers() != cameraEulers) _oldCameraEulers = rotate->GetTargetEulers();
        rotate->SetTargetEulers(cameraEulers);
    }
    follow->SetOffset(cameraOffset);
    follow->SetSmoothTime(cameraSmoothTime);
    if (unitObject) follow->SetTarget(unitObject->transform());
}

void UnitSkinsUI::StartHide() {
    SingleScreen::StartHide();
    // The camera is released first, then the previews are undone, so the game controller is told
    // of the closing only after the unit has been put back into its saved look.
    CameraOnHide();
    StopSkinPreview();
    if (playerData && _currentSkinId != playerData->CurrentSkinId) {
        UpdateUnitSkin(playerData->CurrentSkinId);
        AnalyticsManager::OnSkinSet(playerData->CurrentSkinId);
    }
    if (_unitColorsUI) _unitColorsUI->OnHide();
    if (gameController) gameController->OnSkinsShopClosed();
    if (playerData) playerData->RemoveListener(this);
}

void UnitSkinsUI::OnDisable() {
    // Covers a screen that is disabled without StartHide having run. The currency display is
    // removed as well, because Show handed it the same player data.
    if (playerData) playerData->RemoveListener(this);
    if (playerDataUI && playerData) playerData->RemoveListener(playerDataUI.get());
}

void UnitSkinsUI::OnPlayerDataChanged(PlayerData* /*data*/, PlayerData::DataType dataType, int /*amount*/) {
    // A coin change while a price shows (coins claimed elsewhere) updates
    // whether it can be paid.
    if (dataType == PlayerData::DataType::Cash && priceButton && priceButton->activeSelf()) ShowUnlockButton();
}

}  // namespace Pellmoor::Splashfin
