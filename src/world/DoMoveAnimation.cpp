/*
 * Jumps to the start position, then creates the move tween and gives it the shared ease, loop and
 * delay options.
 */
#include "world/DoMoveAnimation.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DoMoveAnimation::DoAnimate() {
    transform()->SetLocalPosition(startValue);
    Tween tween = Tweens::LocalMove(transform(), targetValue, duration);
    Configure(tween);
}

}  // namespace Pellmoor::Splashfin
