/*
 * Puts a skin on a model by id or by data. The id path looks the skin up and joins the data path,
 * which remembers the id and hands the skin to the body.
 */
#include "progress/UnitSkinBehaviour.h"

#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitSkinBody.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitSkinBehaviour::Reflect(TypeBuilder<UnitSkinBehaviour>& t) {
    t.PELLMOOR_FIELD(skinsCollection).PELLMOOR_FIELD(skinBody);
}

void UnitSkinBehaviour::ApplySkinById(int id) {
    // Set before the checks, so IsInited is true even after an unknown id.
    _inited = true;
    if (id == _currentSkinId) return;
    const UnitSkinData* skin = skinsCollection ? skinsCollection->GetSkinById(id) : nullptr;
    if (!skin) {
        Log::Error("UnitSkinBehaviour: no skin with id " + std::to_string(id));
        return;
    }
    ApplySkin(*skin);
}

void UnitSkinBehaviour::ApplySkin(const UnitSkinData& skinData) {
    _inited = true;
    if (skinData.id == _currentSkinId) return;
    _currentSkinId = skinData.id;
    if (skinBody) skinBody->ApplySkin(skinData);
}

}  // namespace Pellmoor::Splashfin
