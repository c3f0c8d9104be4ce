/*
 * Static front of the physics world: settings are passed straight on to PhysicsWorld, while
 * queries have their arguments checked first. Casts go through PrepareCast, which rejects bad
 * input or hands on a unit direction and a limited length. Triggers then settles whether trigger
 * colliders count, and the world does the search. A query that fails its checks reports no hit and
 * leaves the caller's RaycastHit untouched.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Pellmoor::Platform {

namespace {

// UseGlobal is resolved at each query, so a change of the global setting affects the next call.
// Any value other than UseGlobal and Collide leaves triggers out.
bool Triggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return PhysicsWorld::Get().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Checks and normalises a cast: a unit direction and a finite length.
bool PrepareCast(const char* query, const Vector3& origin, const Vector3& direction, float& maxDistance,
                 Vector3& unit) {
    // An infinite distance is let through here because it is cut to the limit below. NaN must be
    // caught now, since it would pass both comparisons that follow.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Error(std::string("Physics.") + query + ": the origin, direction or distance is not a number");
        return false;
    }
    unit = direction.normalized();
    // A zero direction or a length of 0 or less is a plain miss, without a log entry.
    if (unit == Vector3::zero() || maxDistance <= 0) return false;
    // Cuts the caller's by-value parameter in place, so the query that follows uses the shortened
    // length.
    if (maxDistance > Physics::kMaxQueryDistance) maxDistance = Physics::kMaxQueryDistance;
    return true;
}

}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& value) { PhysicsWorld::Get().SetGravity(value); }

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }

bool Physics::autoSyncTransforms() { return PhysicsWorld::Get().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool value) { PhysicsWorld::Get().autoSyncTransforms = value; }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The world stores which layers do collide, hence the negation here and in the getter.
    PhysicsWorld::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) {
        Log::Error("Physics.GetIgnoreLayerCollision: layer numbers must lie in 0..31 (got " + std::to_string(layer1) +
                   " and " + std::to_string(layer2) + ")");
        // A layer number out of range is logged and answered as not ignored.
        return false;
    }
    return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    // The length counts along the unit direction: direction (0, 0, 5) with maxDistance 10 reaches
    // 10 units, not 50.
    if (!PrepareCast("Raycast", origin, direction, maxDistance, unit)) return false;
    return PhysicsWorld::Get().Raycast(origin, unit, maxDistance, layerMask, Triggers(triggers), &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast("Raycast", origin, direction, maxDistance, unit)) return false;
    return PhysicsWorld::Get().Raycast(origin, unit, maxDistance, layerMask, Triggers(triggers), nullptr);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    // The distance is passed separately because Raycast normalises the direction. From (0, 0, 0)
    // to (0, 3, 4) the ray has length 5; equal end points give length 0 and so no hit.
    return Raycast(start, end - start, hit, Vector3::Distance(start, end), layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Vector3 unit;
    if (!PrepareCast("RaycastAll", origin, direction, maxDistance, unit)) return hits;
    PhysicsWorld::Get().RaycastAll(origin, unit, maxDistance, layerMask, Triggers(triggers), hits);
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    if (!PrepareCast("SphereCast", origin, direction, maxDistance, unit)) return false;
    // Checked after the cast itself, so a cast of zero length returns false before a bad radius is
    // logged.
    if (!std::isfinite(radius) || radius < 0) {
        Log::Error("Physics.SphereCast: the radius must be a finite number of at least 0");
        return false;
    }
    // A sphere of radius 0 is a ray. The trigger choice is passed on unresolved, as Raycast
    // resolves it itself.
    if (radius == 0) return Raycast(origin, unit, hit, maxDistance, layerMask, triggers);
    return PhysicsWorld::Get().SphereCast(origin, radius, unit, maxDistance, layerMask, Triggers(triggers), &hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> result;
    // NaN is not below 0, so the radius needs the finite test as well. A radius of 0 is accepted.
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0) {
        Log::Error("Physics.OverlapSphere: the centre or radius is not a finite number (or the radius is negative)");
        return result;
    }
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, Triggers(triggers), result);
    return result;
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Collects the full list only to see whether it is empty; rejected input therefore gives
    // false, after OverlapSphere has logged it.
    return !OverlapSphere(center, radius, layerMask, triggers).empty();
}

}  // namespace Pellmoor::Platform
