#pragma once
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class UnitMaterialData;

// The kind of a skin item.
PELLMOOR_ENUM(SkinType, Hat = 0, Head = 1)
// The bone a skin's model is attached to.
PELLMOOR_ENUM(UnitBone, Hat = 0, Head = 1)

// One skin of the catalogue: an accessory model attached to a bone of the
// duck, optionally with its own body colour.
struct UnitSkinData {
    std::string localizationKey;
    int id = 0;
    SkinType skinType = SkinType::Hat;
    // The shop icon: a sprite name, normally the PNG the icon renderer
    // made of this skin ("icons/skins/00000001.png").
    std::string icon;
    UnitBone attachBone = UnitBone::Hat;
    // The accessory model; empty means the skin adds no model.
    Platform::Ref<Platform::GameObject> objectTemplate;
    // When set, the skin forces this body colour whatever colour is chosen.
    Platform::Ref<UnitMaterialData> unitMaterialData;
    int unlockAdsCount = 1;
    int unlockCoins = 0;
    int unlockLevel = 0;

    PELLMOOR_RECORD(UnitSkinData)
    static void Reflect(Platform::TypeBuilder<UnitSkinData>& t);

    int GetId() const { return id; }
    SkinType GetSkinType() const { return skinType; }
    const std::string& GetIcon() const { return icon; }
    Platform::GameObject* GetObjectTemplate() const { return objectTemplate.get(); }
    UnitBone GetUnitBone() const { return attachBone; }
    UnitMaterialData* GetMaterialData() const { return unitMaterialData.get(); }
    int GetUnlockAdsCount() const { return unlockAdsCount; }
    int GetUnlockCoins() const { return unlockCoins; }
    int GetUnlockLevel() const { return unlockLevel; }
};

}  // namespace Pellmoor::Splashfin
