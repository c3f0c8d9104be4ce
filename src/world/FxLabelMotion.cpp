#include "world/FxLabelMotion.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/CanvasGroup.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FxLabelMotion::Reflect(TypeBuilder<FxLabelMotion>& t) {
    t.PELLMOOR_FIELD(startOffset)
        .PELLMOOR_FIELD(randomX)
        .PELLMOOR_FIELD(rise)
        .PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(popScale)
        .PELLMOOR_FIELD(popTime)
        .PELLMOOR_FIELD(fadeFrom);
}

void FxLabelMotion::OnEnable() {
    Transform* t = transform();
    Tweens::Kill(t);
    Tweens::Kill(this);
    const float time = std::max(duration, 0.01f);
    Vector3 start = startOffset;
    if (randomX > 0.0f) start.x += Random::Range(-randomX, randomX);
    // On a rectangle the layout keeps the anchored position and would put a
    // bare local position back on its next pass, so the label would start
    // at the spawn point (over the duck's marker) instead of at its offset.
    if (RectTransform* rect = AsRect(t)) rect->SetAnchoredPosition(start.ToVector2());
    t->SetLocalPosition(start);
    t->SetLocalScale(Vector3::one() * popScale);
    Tweens::Scale(t, Vector3::one(), std::max(popTime, 0.01f)).SetEase(Ease::OutBack, 2.2f);
    Tweens::LocalMoveY(t, start.y + rise, time).SetEase(Ease::OutCubic);
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = 1.0f;
        Ref<CanvasGroup> handle(group);
        const float from = std::clamp(fadeFrom, 0.0f, 1.0f);
        Tweens::Float(1.0f, 0.0f, time * (1.0f - from) + 0.001f,
                      [handle](float a) {
                          if (handle) handle->alpha = a;
                      })
            .SetDelay(time * from)
            .SetEase(Ease::InQuad)
            .SetTarget(this);
    }
}

void FxLabelMotion::OnDisable() {
    Tweens::Kill(transform());
    Tweens::Kill(this);
}

}  // namespace Pellmoor::Splashfin
