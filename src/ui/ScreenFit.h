#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class RectTransform;
}

namespace Pellmoor::Splashfin {

// Keeps a screen's panel inside a short screen (a landscape window): when
// the screen's own rectangle is lower than `contentHeight` plus the bands
// kept free above and below, the targets shrink together (never below
// `minScale`) and move to the middle of the free band, keeping their places
// relative to one another. On a screen tall enough they stay as authored.
class ScreenFit : public Platform::Behaviour {
    PELLMOOR_OBJECT(ScreenFit, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ScreenFit>& t);

    std::vector<Platform::Ref<Platform::RectTransform>> targets;
    float contentHeight = 1000.0f;  // the targets' height together, canvas units
    float contentCentreY = 0.0f;    // the middle of that height, as authored (anchored y)
    float topBand = 20.0f;          // kept free above
    float bottomBand = 0.0f;        // kept free below (a line of text under the panel)
    float minScale = 0.5f;

    void Awake() override;
    void LateUpdate() override;

    // The scale the targets take for a screen `screenHeight` high.
    float ScaleFor(float screenHeight) const;

private:
    std::vector<Platform::Vector2> _authored;
    float _lastHeight = -1.0f;
};

}  // namespace Pellmoor::Splashfin
