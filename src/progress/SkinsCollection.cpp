/*
 * Looks skins up by a linear scan of the catalogue, so list order decides between entries that
 * share an id.
 */
#include "progress/SkinsCollection.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SkinsCollection::Reflect(TypeBuilder<SkinsCollection>& t) {
    t.PELLMOOR_FIELD(defaultSkinId).PELLMOOR_FIELD(skins);
}

const UnitSkinData* SkinsCollection::GetSkinById(int id) const {
    for (const UnitSkinData& skin : skins)
        if (skin.id == id) return &skin;
    return nullptr;
}

}  // namespace Pellmoor::Splashfin
