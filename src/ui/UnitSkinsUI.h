#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"
#include "progress/UnitSkinData.h"
#include "ui/SingleScreen.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DMGameController;
class DeathMatchController;
class MaterialsCollection;
class PlayerDataUI;
class SkinButton;
class SkinsCollection;
class UnitColorsUI;
class UnitMaterialData;

// The skins shop, with the colours tab beside it. The player's own duck in
// the arena is the preview: the camera comes close when the shop opens, a
// tapped skin is tried on at once, owned skins are worn at once, and an
// unowned one shows the buy button. Leaving takes an unbought preview off,
// puts the camera back and dresses every agent of the coming match again.
class UnitSkinsUI : public SingleScreen, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(UnitSkinsUI, SingleScreen)
public:
    static void Reflect(Platform::TypeBuilder<UnitSkinsUI>& t);

    Platform::Ref<MaterialsCollection> materialsCollection;
    Platform::Ref<SkinsCollection> skinsCollection;
    Platform::Ref<PlayerDataUI> playerDataUI;
    Platform::Ref<Platform::GameObject> unitObject;
    Platform::Ref<Platform::Transform> skinButtonsRoot;
    Platform::Ref<Platform::GameObject> skinsRoot;
    Platform::Ref<Platform::GameObject> cameraController;
    Platform::Vector3 cameraOffset{0, 0, 0};
    Platform::Vector3 cameraEulers{0, 0, 0};
    float cameraSmoothTime = 0.3f;
    float camRotateFactor = 0.95f;
    float camFOV = 50.0f;
    Platform::Ref<DeathMatchController> dmController;
    Platform::Ref<Platform::GameObject> priceButton;
    Platform::Ref<Platform::GameObject> upgradeEffect;
    Platform::Ref<DMGameController> gameController;

    ScreenType GetScreenType() const override { return ScreenType::UnitSkins; }
    void Init() override;
    void Show() override;
    void StartHide() override;
    void OnDisable() override;
    // Keeps the shop's view while it is open (see the source).
    void LateUpdate() override;

    void ShowSkins();
    void ShowColors();
    void OnSkinButtonClick(int skinId);
    void SetUnitSkin(int skinId);
    void ShowUnlockButton();
    void OnUnlockButtonClick();
    void UpdateSkinButtons();
    void UpdateUnitSkin(int skinId);
    void StopSkinPreview();
    void CameraOnShow();
    void CameraOnHide();
    bool IsSkinLockedByLevel(const UnitSkinData& skin) const;

    void OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) override;

    int GetCurrentSkinId() const { return _currentSkinId; }
    const std::vector<Platform::Ref<SkinButton>>& GetSkinButtons() const { return _skinButtons; }
    UnitColorsUI* GetColorsUI() const { return _unitColorsUI.get(); }

private:
    void InitSkinButtons();
    const UnitSkinData* FindSkin(int skinId) const;

    std::vector<Platform::Ref<SkinButton>> _skinButtons;
    bool _buttonsCollected = false;
    std::vector<UnitSkinData> _skinsData;
    int _currentSkinId = 0;
    Platform::Vector3 _oldCameraOffset{0, 0, 0};
    Platform::Vector3 _oldCameraEulers{0, 0, 0};
    float _oldCameraFOV = 0.0f;
    float _oldSmoothFactor = 1.0f;
    bool _cameraSaved = false;
    Platform::Ref<Platform::Transform> _oldCameraTarget;
    Platform::Ref<UnitColorsUI> _unitColorsUI;
};

}  // namespace Pellmoor::Splashfin
