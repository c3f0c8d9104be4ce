/*
 * Nudges an object by a random local offset, from Start when moveOnStart is set or whenever Move
 * is called.
 */
#include "bots/RandomMover.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RandomMover::Reflect(TypeBuilder<RandomMover>& t) {
    t.PELLMOOR_FIELD(randomPos).PELLMOOR_FIELD(moveOnStart);
}

// Repeated calls add up, since each starts from the current local position. A randomPos.x of 2
// draws from -2 to 2.
void RandomMover::Move() {
    const Vector3 offset{Random::Range(-randomPos.x, randomPos.x), Random::Range(-randomPos.y, randomPos.y),
                         Random::Range(-randomPos.z, randomPos.z)};
    transform()->SetLocalPosition(transform()->localPosition() + offset);
}

}  // namespace Pellmoor::Splashfin
