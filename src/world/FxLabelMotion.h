#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// The motion of a floating label on the in-match display, played each time
// the label is switched on (pooled labels are switched on for every show):
// it starts at `startOffset` (plus up to ±randomX sideways, so labels shown
// in quick succession do not cover each other), pops in from a small scale, rises by `rise` canvas units over
// `duration` seconds and fades out over the last part of that time (through
// a canvas group on the same object). Put it on a child of the pooled
// object, so the spawn position on the pooled object stays untouched.
class FxLabelMotion : public Platform::Behaviour {
    PELLMOOR_OBJECT(FxLabelMotion, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<FxLabelMotion>& t);

    Platform::Vector3 startOffset{0, 0, 0};  // canvas units from the spawn point
    float randomX = 0.0f;
    float rise = 140.0f;
    float duration = 0.8f;
    float popScale = 0.4f;      // the scale it pops in from
    float popTime = 0.22f;
    float fadeFrom = 0.55f;     // fraction of the duration when the fade starts

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Pellmoor::Splashfin
