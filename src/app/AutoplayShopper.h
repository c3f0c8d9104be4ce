#pragma once
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Scene;
}

namespace Pellmoor::Splashfin {

class UnitSkinsUI;

// The autoplay's visit to the skins shop, through the buttons a player
// taps: the lobby's shop button, the tile of the cheapest skin it can
// afford (else, or on every other visit first, a colour of the colours
// tab), the buy button, and the way back. Buying also wears the item, so
// the next match shows it. One step per frame, so every tap is handled by
// the screens as a real one would be.
class AutoplayShopper {
public:
    // Begins a visit in `scene` (its lobby must be up); false when the shop
    // cannot be reached (the first levels show no main menu).
    bool Begin(Platform::Scene* scene, bool preferColour);
    // One step; true while the visit goes on.
    bool Step();
    bool Busy() const { return _stage != Stage::Idle; }
    int Purchases() const { return _purchases; }

private:
    enum class Stage { Idle, Opening, Choosing, Buying, Leaving, Closing };
    bool PressAt(const char* path) const;
    bool ChooseSkin();
    bool ChooseColour();

    Platform::Scene* _scene = nullptr;
    Platform::Ref<UnitSkinsUI> _shop;
    Stage _stage = Stage::Idle;
    bool _preferColour = false;
    bool _triedColours = false;
    int _coinsBefore = 0;
    int _frames = 0;
    int _purchases = 0;
};

}  // namespace Pellmoor::Splashfin
