/*
 * Plays the winner's turn and the decoration's spin as two separate tweens, after Awake has hidden
 * the decoration.
 */
#include "world/UnitWinEffect.h"

#include "platform/core/FieldTypes.h"
#include "platform/math/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitWinEffect::Reflect(TypeBuilder<UnitWinEffect>& t) {
    t.PELLMOOR_FIELD(winEffect).Method("ShowEffect", &UnitWinEffect::ShowEffect);
}

void UnitWinEffect::Awake() {
    if (winEffect) winEffect->SetActive(false);
}

void UnitWinEffect::ShowEffect() {
    Tweens::Rotate(transform(), Vector3(0.0f, kTurnYaw, 0.0f), kTurnTime, RotateMode::FastBeyond360)
        .SetEase(Ease::InOutSine);
    if (winEffect) {
        winEffect->SetActive(true);
        // Linear easing keeps the speed constant, 359 degrees in 3 s, or just under 120 degrees a
        // second.
        Tweens::Rotate(winEffect->transform(), Vector3(0.0f, 359.0f, 0.0f), kSpinTime, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear);
    }
}

void UnitWinEffect::OnDisable() {
    Tweens::Kill(transform());
    // The decoration's tween belongs to its own transform, so stopping the unit's tween would not
    // end it.
    if (winEffect) Tweens::Kill(winEffect->transform());
}

}  // namespace Pellmoor::Splashfin
