#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class MaterialsCollection;
class PlayerData;
class SkinButton;
class SkinsCollection;
class UnitMaterialData;

// The colours tab of the skins shop: one tile per body colour (colour id =
// index in the catalogue), every colour at the same price, each tried on
// the player's duck when tapped. Ids are checked against the catalogue
// wherever they come from (the profile, a tile), so a bad id shows nothing
// rather than reading past the list.
class UnitColorsUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitColorsUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitColorsUI>& t);

    Platform::Ref<PlayerData> playerData;
    Platform::Ref<Platform::GameObject> upgradeEffect;
    Platform::Ref<MaterialsCollection> materialsCollection;
    Platform::Ref<Platform::Transform> colorButtonsRoot;
    Platform::Ref<Platform::GameObject> root;
    Platform::Ref<SkinsCollection> skinsCollection;
    Platform::Ref<Platform::GameObject> priceButton;
    int colorPrice = 500;

    void Init(Platform::GameObject* unitObject);
    bool IsActive() const;
    void Show(bool value);
    void OnColorButtonClick(int colorId);
    void SetUnitColor(int colorId);
    void ShowPriceButton();
    void OnUnlockButtonClick();
    void UpdateColorButtons();
    void UpdateUnitColor(int colorId);
    void OnHide();

    int GetCurrentColorId() const { return _currentColorId; }
    const std::vector<Platform::Ref<SkinButton>>& GetColorButtons() const { return _colorButtons; }
    // The catalogue entry for `colorId`, or null (logged) outside it.
    UnitMaterialData* MaterialAt(int colorId) const;

private:
    void InitColorButtons();

    Platform::Ref<Platform::GameObject> _unitObject;
    std::vector<Platform::Ref<SkinButton>> _colorButtons;
    bool _buttonsCollected = false;
    int _currentColorId = 0;
};

}  // namespace Pellmoor::Splashfin
