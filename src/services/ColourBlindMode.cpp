/*
 * Keeps the switch only in the key-value store, so a change holds from the next call and there is
 * no cached copy to refresh.
 */
#include "services/ColourBlindMode.h"

#include "platform/storage/KeyValueStore.h"
#include "progress/UnitMaterialData.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

bool ColourBlindMode::IsEnabled() { return KeyValueStore::Current().GetInt(TextKeys::COLOUR_BLIND, 0) == 1; }

void ColourBlindMode::Enable(bool value) {
    KeyValueStore::Current().SetInt(TextKeys::COLOUR_BLIND, value ? 1 : 0);
    KeyValueStore::Current().Save();
}

UnitMaterialData* ColourBlindMode::InMatch(UnitMaterialData* colour) {
    // A null colour comes back as null, before the store is asked.
    if (!colour || !IsEnabled()) return colour;
    UnitMaterialData* counterpart = colour->colourBlindColour.get();
    return counterpart ? counterpart : colour;
}

}  // namespace Pellmoor::Splashfin
