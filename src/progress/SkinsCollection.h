#pragma once
#include <vector>

#include "platform/scene/ScriptableObject.h"
#include "progress/UnitSkinData.h"

namespace Pellmoor::Splashfin {

// The catalogue of skins, in shop order.
class SkinsCollection : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(SkinsCollection, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<SkinsCollection>& t);

    // The skin every new player owns and wears.
    int defaultSkinId = 1;
    std::vector<UnitSkinData> skins;

    // The first skin with that id, or null.
    const UnitSkinData* GetSkinById(int id) const;
    int GetDefaultSkinId() const { return defaultSkinId; }
    const std::vector<UnitSkinData>& GetAllSkins() const { return skins; }
};

}  // namespace Pellmoor::Splashfin
