/*
 * Moves transforms by damped steps at the physics rate. FixedUpdate first handles the single
 * target, where magnetType decides which side moves, then eases the list items toward the magnet.
 * Both wait for _magnetOn, which MagnetToTarget sets by itself while AddTargetToMagnet leaves it
 * alone.
 */
#include "match/SimpleMagnet.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SimpleMagnet::Reflect(TypeBuilder<SimpleMagnet>& t) {
    t.PELLMOOR_FIELD(target)
        .PELLMOOR_FIELD(multipleTargets)
        .PELLMOOR_FIELD(magnetType)
        .PELLMOOR_FIELD(dampenValue);
}

void SimpleMagnet::MagnetToTarget(Transform* t) {
    target = Ref<Transform>(t);
    _magnetOn = true;
}

bool SimpleMagnet::HasTarget(Transform* t) const {
    return std::any_of(multipleTargets.begin(), multipleTargets.end(),
                       [t](const Ref<Transform>& r) { return r.get() == t; });
}

void SimpleMagnet::AddTargetToMagnet(Transform* t) {
    if (!t || HasTarget(t)) return;
    multipleTargets.emplace_back(t);
}

void SimpleMagnet::RemoveTargetToMagnet(Transform* t) {
    // Entries whose transform is gone are swept out in the same pass, so the list does not gather
    // dead handles.
    multipleTargets.erase(std::remove_if(multipleTargets.begin(), multipleTargets.end(),
                                         [t](const Ref<Transform>& r) { return !r || r.get() == t; }),
                          multipleTargets.end());
}

// The list items restart their ease every step (the velocity is reset), so
// each step moves them a fresh fraction of the way toward the magnet.
void SimpleMagnet::FixedUpdate() {
    if (!_magnetOn) return;
    const float dt = Time::fixedDeltaTime();
    // _cachedCurrentVel carries the speed from one step to the next, which SmoothDamp needs to
    // move the single target smoothly.
    if (target) {
        if (magnetType == SimpleMagnetType::MagnetMe)
            transform()->SetPosition(Vector3::SmoothDamp(transform()->position(), target->position(),
                                                         _cachedCurrentVel, dampenValue, dt));
        else
            target->SetPosition(Vector3::SmoothDamp(target->position(), transform()->position(), _cachedCurrentVel,
                                                    dampenValue, dt));
    }
    // Read after the single target's step, since with MagnetMe the magnet itself may just have
    // moved.
    const Vector3 home = transform()->position();
    for (const Ref<Transform>& item : multipleTargets) {
        if (!item) continue;
        Vector3 velocity;
        item->SetPosition(Vector3::SmoothDamp(item->position(), home, velocity, dampenValue, dt));
    }
}

}  // namespace Pellmoor::Splashfin
