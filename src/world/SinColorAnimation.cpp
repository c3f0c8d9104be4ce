/*
 * Moves a phase on by delta time times speed, turns it into a blend weight and writes the mixed
 * colour to the graphic, if there is one.
 */
#include "world/SinColorAnimation.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SinColorAnimation::Reflect(TypeBuilder<SinColorAnimation>& t) {
    t.PELLMOOR_FIELD(minColor)
        .PELLMOOR_FIELD(maxColor)
        .PELLMOOR_FIELD(speed)
        .PELLMOOR_FIELD(randomizeStartTime)
        .PELLMOOR_FIELD(sprite);
}

void SinColorAnimation::Start() {
    _currentTime = randomizeStartTime ? Random::Range(0.0f, 1.0f) : 0.0f;
    if (!sprite) sprite = Ref<Graphic>(gameObject()->GetComponent<Graphic>());
}

void SinColorAnimation::Update() {
    _currentTime += Time::deltaTime() * speed;
    // Keeps the remainder, so 1.03 goes on as 0.03 and the pulse does not jump.
    if (_currentTime > 1.0f) _currentTime -= 1.0f;
    // Shifts the sine from -1..1 to 0..1: phase 0 gives 0.5, 0.25 gives maxColor and 0.75 gives
    // minColor.
    const float a = (std::sin(_currentTime * _2PI) + 1.0f) * 0.5f;
    if (sprite) sprite->color = minColor * (1.0f - a) + maxColor * a;
}

}  // namespace Pellmoor::Splashfin
