#include "progress/SkinsCollection.h"

#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SkinsCollection)

void SkinsCollection::Reflect(TypeBuilder<SkinsCollection>& t) {
    t.Field("defaultSkinId", &SkinsCollection::defaultSkinId).Field("skins", &SkinsCollection::skins);
}

const UnitSkinData* SkinsCollection::GetSkinById(int id) const {
    for (const UnitSkinData& skin : skins)
        if (skin.id == id) return &skin;
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
