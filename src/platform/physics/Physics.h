#pragma once
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders. UseGlobal follows
// Physics::queriesHitTriggers (on by default, as in the classic component engines).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The result of a ray or sphere cast.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;                  // surface normal at the point, facing the ray
    float distance = 0.0f;           // along the cast from its origin
    Rigidbody* rigidbody = nullptr;  // the collider's rigid body, or null
    Transform* transform = nullptr;  // the rigid body's transform, else the collider's
};

// The physics world's static interface: gravity, the layer collision matrix
// and scene queries. Layer masks are int bit masks (bit n = layer n, ~0 =
// every layer; see LayerMask). Queries see every enabled collider at its
// current transform (transforms changed since the last physics step are
// mirrored first unless autoSyncTransforms is off).
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every layer except "Ignore Raycast": the default mask of ray and sphere casts.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // (0, -9.81, 0) by default; applies to every rigid body with useGravity.
    static Vector3 gravity();
    static void SetGravity(const Vector3& value);

    // The global choice for QueryTriggerInteraction::UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Queries mirror changed transforms first (default true; it costs one
    // pass over the colliders when any transform changed since the last
    // mirror). When off, they see the placement of the last physics step or
    // SyncTransforms call. Character controller moves see other colliders
    // as last mirrored, except other controllers and colliders added since
    // the last physics step, which they see where they are now.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();

    // Layer collision matrix: colliders on two ignored layers neither touch
    // nor trigger each other, and controllers pass through. Rays are limited
    // by their mask only. All pairs collide by default.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The nearest hit along the ray within maxDistance. A ray that starts
    // inside a collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when something lies between start and end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray crosses (one hit each, its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a sphere along the ray; the nearest collider it touches.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in order of creation.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Longest distance a query reaches (an infinite maximum is clipped to it).
    static constexpr float kMaxQueryDistance = 100000.0f;
};

}  // namespace Pellmoor::Platform
