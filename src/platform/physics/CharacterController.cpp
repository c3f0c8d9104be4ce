/*
 * Moves an upright capsule through the physics world by sweeping it, without forces. Move mirrors
 * recent changes, frees the capsule from overlaps if something may have caused one, slides it
 * along what it meets and, when it is held back on the ground, tries the same motion from a step
 * higher. The result is then written to the transform and the physics object together. A snapshot
 * of that settled state lets the next Move skip the overlap check, and callbacks run last because
 * they may disable or destroy the controller.
 */
#include "platform/physics/CharacterController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Each pass handles one surface; motion still left after the fifth is dropped.
constexpr int kSlideIterations = 5;
constexpr int kDepenetrationIterations = 4;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// On false the setters return before storing anything, so a bad value never reaches the shape or
// the sweeps.
bool CheckValue(const char* field, float value, float min) {
    if (std::isfinite(value) && value >= min) return true;
    Log::Error(std::string("CharacterController: ") + field + " must be a finite number of at least " +
               std::to_string(min) + " (got " + std::to_string(value) + "); the old value stays");
    return false;
}
}  // namespace

CharacterController::CharacterController() = default;

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
    t.PELLMOOR_FIELD_AS("radius", _radius)
        .PELLMOOR_FIELD_AS("height", _height)
        .PELLMOOR_FIELD_AS("skinWidth", _skinWidth)
        .PELLMOOR_FIELD_AS("slopeLimit", _slopeLimit)
        .PELLMOOR_FIELD_AS("stepOffset", _stepOffset)
        .PELLMOOR_FIELD_AS("minMoveDistance", _minMoveDistance);
}

void CharacterController::SetRadius(float value) {
    if (!CheckValue("radius", value, 0.0f)) return;
    _radius = value;
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    if (!CheckValue("height", value, 0.0f)) return;
    _height = value;
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float value) {
    // No ShapeChanged here: the skin is not part of the capsule CreateShape builds, only a
    // distance the sweeps keep.
    if (CheckValue("skinWidth", value, 0.0f)) _skinWidth = value;
}

void CharacterController::SetSlopeLimit(float value) {
    if (CheckValue("slopeLimit", value, 0.0f)) _slopeLimit = std::min(value, 180.0f);
}

void CharacterController::SetStepOffset(float value) {
    if (CheckValue("stepOffset", value, 0.0f)) _stepOffset = value;
}

void CharacterController::SetMinMoveDistance(float value) {
    if (CheckValue("minMoveDistance", value, 0.0f)) _minMoveDistance = value;
}

// The capsule stands along Y, so the larger of the X and Z scales widens it; without a transform
// the scale counts as 1.
float CharacterController::scaledRadius() const {
    const Vector3 s = transform() ? transform()->lossyScale() : Vector3::one();
    return std::max(_radius * std::max(std::fabs(s.x), std::fabs(s.z)), 1e-4f);
}

float CharacterController::scaledHeight() const {
    const Vector3 s = transform() ? transform()->lossyScale() : Vector3::one();
    // A height below twice the radius becomes a sphere, which keeps the half segments computed
    // from it from going negative.
    return std::max(_height * std::fabs(s.y), 2.0f * scaledRadius());
}

Vector3 CharacterController::capsuleCenter() const {
    Vector3 p;
    Quaternion q;
    WorldPose(p, q);
    return p;
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& lossyScale) {
    // Repeats the formulas of scaledRadius and scaledHeight for the scale passed in. Change them
    // together, or ClosestPoint and FlagsForHit will disagree with the shape.
    const float r = std::max(_radius * std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.z)), 1e-4f);
    const float h = std::max(_height * std::fabs(lossyScale.y), 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

Vector3 CharacterController::ClosestPoint(const Vector3& position) const {
    const Vector3 c = capsuleCenter();
    const float r = scaledRadius();
    const float half = scaledHeight() * 0.5f - r;
    // The segment is vertical in world space, so only the height needs clamping.
    const Vector3 onSegment(c.x, Mathf::Clamp(position.y, c.y - half, c.y + half), c.z);
    const Vector3 off = position - onSegment;
    if (off.sqrMagnitude() <= r * r) return position;
    return onSegment + off.normalized() * r;
}

// Sorts a contact by height against the straight part. With radius 0.5, height 2 and the centre at
// y = 1, points under 0.499 count as below, over 1.501 as above and the rest as sides.
int CharacterController::FlagsForHit(const Vector3& center, const Vector3& point) const {
    const float half = scaledHeight() * 0.5f - scaledRadius();
    constexpr float kTolerance = 1e-3f;
    if (point.y < center.y - half - kTolerance) return CollisionFlagsBelow;
    if (point.y > center.y + half + kTolerance) return CollisionFlagsAbove;
    return CollisionFlagsSides;
}

void CharacterController::Depenetrate(Vector3& position) {
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        // Asked again from the new position each time, since leaving one collider can push the
        // capsule into another.
        const Vector3 push = world.PenetrationPush(this, position);
        if (push.sqrMagnitude() < 1e-12f) break;
        position += push;
    }
}

// Sweeps along the motion, stops at each surface and carries on with what is left of the motion
// along it. Position, hits and flags gather in result, while travelledBefore only offsets the
// reported move lengths.
void CharacterController::Slide(MoveResult& result, const Vector3& motion, float travelledBefore) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const float skin = std::max(_skinWidth, 1e-4f);
    const float cosLimit = std::cos(_slopeLimit * Mathf::Deg2Rad);
    Vector3 pos = result.position;
    Vector3 remaining = motion;
    float travelled = travelledBefore;
    Vector3 lastNormal;
    bool haveLast = false;
    for (int iter = 0; iter < kSlideIterations; ++iter) {
        const float len = remaining.magnitude();
        if (len < 1e-6f) break;
        const Vector3 dir = remaining / len;
        // The sweep reaches a skin width further, so obstacles within the skin count as hits.
        SweepHit hit;
        // The fraction in the hit refers to this lengthened sweep, which is why it is multiplied
        // by len + skin below.
        if (!world.SweepController(this, pos, pos + dir * (len + skin), hit)) {
            pos += remaining;
            travelled += len;
            break;
        }
        const float distance = hit.fraction * (len + skin);
        // Stop a skin width off the surface, measured along its normal.
        const float approach = std::max(-Vector3::Dot(dir, hit.normal), 0.1f);
        // Head on with len 1, skin 0.08 and fraction 0.5, the distance is 0.54 and the advance
        // 0.46. The floor of 0.1 on approach limits the pull-back to ten skins at grazing angles.
        const float advance = Mathf::Clamp(distance - skin / approach, 0.0f, len);
        // The contact is classified from where the sweep touched, not from the pulled-back
        // position.
        const Vector3 centerAtHit = pos + dir * distance;
        pos += dir * advance;
        travelled += advance;

        ControllerColliderHit h;
        h.controller = this;
        h.collider = hit.collider;
        h.rigidbody = hit.collider->attachedRigidbody();
        h.gameObject = hit.collider->gameObject();
        h.transform = hit.collider->transform();
        h.point = hit.point;
        h.normal = hit.normal;
        h.moveDirection = dir;
        h.moveLength = travelled;
        result.hits.push_back(h);
        result.flags |= FlagsForHit(centerAtHit, hit.point);

        Vector3 rest = dir * (len - advance);
        Vector3 n = hit.normal;
        // Too steep to walk up: treat it as an upright wall.
        if (n.y > 0 && n.y < cosLimit) {
            // Sliding along the real normal would turn a sideways push into a climb; the flattened
            // one leaves no upward part. It is used only when the motion presses into the slope.
            const Vector3 wall = Vector3(n.x, 0, n.z).normalized();
            if (wall != Vector3::zero() && Vector3::Dot(rest, wall) < 0) n = wall;
        }
        // Removes the part along the normal: (1, -1, 0) on a floor with normal (0, 1, 0) becomes
        // (1, 0, 0).
        rest -= n * Vector3::Dot(rest, n);
        if (haveLast && Vector3::Dot(rest, lastNormal) < 0) {
            // Wedged between two surfaces: follow their crease.
            const Vector3 crease = Vector3::Cross(lastNormal, n).normalized();
            rest = crease * Vector3::Dot(rest, crease);
        }
        // Keeps the normal actually used, so a steep slope treated as a wall also counts as one in
        // the next crease test.
        lastNormal = n;
        haveLast = true;
        // Never turn back against the intended motion.
        if (Vector3::Dot(rest, motion) <= 0) break;
        remaining = rest;
    }
    result.position = pos;
}

// Replays the move from a raised start and replaces best only if that gets further along the
// horizontal heading. Every false return leaves best as the plain slide made it.
bool CharacterController::TryStepUp(const Vector3& start, const Vector3& motion, MoveResult& best) {
    PhysicsWorld& world = PhysicsWorld::Get();
    const Vector3 horizontal(motion.x, 0, motion.z);
    const float horizontalLength = horizontal.magnitude();
    if (horizontalLength < 1e-5f || _stepOffset <= 0) return false;
    const Vector3 heading = horizontal / horizontalLength;
    const float skin = std::max(_skinWidth, 1e-4f);
    const float cosLimit = std::cos(_slopeLimit * Mathf::Deg2Rad);

    // Up by the step offset (less under a ceiling), across, then back down.
    SweepHit hit;
    float rise = _stepOffset;
    // With a step of 0.3, a skin of 0.08 and a ceiling hit at fraction 0.5, the rise is 0.19 -
    // 0.08 = 0.11.
    if (world.SweepController(this, start, start + Vector3::up() * (_stepOffset + skin), hit))
        rise = std::max(0.0f, hit.fraction * (_stepOffset + skin) - skin);
    if (rise <= 1e-4f) return false;
    MoveResult stepped;
    stepped.position = start + Vector3::up() * rise;
    // Only the horizontal part is slid up here; downward motion is added to the drop below.
    Slide(stepped, horizontal, 0.0f);
    const float drop = rise + std::max(0.0f, -motion.y);
    const Vector3 top = stepped.position;
    // No ground within reach means the step would end in the air, so it is refused.
    if (!world.SweepController(this, top, top + Vector3::down() * (drop + skin), hit)) return false;
    if (hit.normal.y < cosLimit) return false;  // landed on something too steep to stand on
    const float down = std::max(0.0f, hit.fraction * (drop + skin) - skin);
    stepped.position = top + Vector3::down() * down;
    const float progress = Vector3::Dot(stepped.position - start, heading);
    const float bestProgress = Vector3::Dot(best.position - start, heading);
    // The margin keeps rounding noise from choosing a step that gains nothing.
    if (progress <= bestProgress + 1e-4f) return false;
    ControllerColliderHit h;
    h.controller = this;
    h.collider = hit.collider;
    h.rigidbody = hit.collider->attachedRigidbody();
    h.gameObject = hit.collider->gameObject();
    h.transform = hit.collider->transform();
    h.point = hit.point;
    h.normal = hit.normal;
    h.moveDirection = Vector3::down();
    h.moveLength = progress + rise + down;
    stepped.hits.push_back(h);
    // The side contacts did not stop the stepped move, and the landing was just checked as
    // walkable ground.
    stepped.flags = (stepped.flags & ~CollisionFlagsSides) | CollisionFlagsBelow;
    best = std::move(stepped);
    return true;
}

void CharacterController::PlaceAt(const Vector3& capsulePosition) {
    Transform* t = transform();
    // Undoes the centre offset by scale alone, without rotation, because the capsule stays upright
    // however the transform is turned. The physics object is placed at once too, so later sweeps
    // find it there.
    t->SetPosition(capsulePosition - Vector3::Scale(center(), t->lossyScale()));
    PhysicsWorld::Get().PlaceObject(this, capsulePosition, Quaternion::identity());
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isInWorld()) {
        Log::Error("CharacterController.Move called on a controller that is disabled or inactive ('" + name() + "')");
        return CollisionFlagsNone;
    }
    if (!IsFinite(motion)) {
        Log::Error("CharacterController.Move: the motion of '" + name() + "' is not finite; ignored");
        return CollisionFlagsNone;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // Only this controller and colliders added since the last step are
    // mirrored here: a full mirror before every move would cost a pass over
    // all colliders whenever anything else moved.
    const bool clean = world.NothingMovedSinceMirror();
    // The clean flag has to be taken before PlaceAt, or this move would count as a change itself.
    world.MirrorRecent();
    world.MirrorCollider(this);
    // Tested again in case mirroring took the controller out of the world.
    if (!isInWorld()) return CollisionFlagsNone;

    const Vector3 start = capsuleCenter();
    // Sampled before the move, so that ground from the previous move still allows a step when this
    // slide touches none.
    const bool wasGrounded = isGrounded();
    MoveResult result;
    result.position = start;
    // The last move left the capsule free; only a change since (teleport,
    // growth, new size, solid geometry moved) can have put it inside something.
    // Turning does not count: the capsule is swept upright whatever the
    // transform's rotation.
    const bool startFree = _settled && start == _settledCapsule && transform()->lossyScale() == _settledScale &&
                           _shape.get() == _settledShape && center() == _settledCenter &&
                           world.solidChanges() == _settledSolidChanges;
    if (!startFree) Depenetrate(result.position);
    // A shorter motion is dropped, not saved up, but placement, velocity and flags are still
    // updated below.
    if (motion.magnitude() >= _minMoveDistance && motion.sqrMagnitude() > 0) {
        const Vector3 from = result.position;
        Slide(result, motion, 0.0f);
        // Held back sideways while standing on something: try to step up.
        const Vector3 wanted(motion.x, 0, motion.z);
        const Vector3 made(result.position.x - from.x, 0, result.position.z - from.z);
        // Wanting 0.1 and making 0.06 counts as held back; the margin ignores rounding.
        const bool heldBack = Vector3::Dot(made, wanted.normalized()) < wanted.magnitude() - 1e-4f;
        if (heldBack && !result.hits.empty() && (wasGrounded || (result.flags & CollisionFlagsBelow)))
            TryStepUp(from, motion, result);
        // A sweep that met nothing from a free start ends free.
        if (!startFree || !result.hits.empty()) Depenetrate(result.position);
    }
    // Must come before the snapshot below, which describes the state after placement.
    PlaceAt(result.position);
    if (clean) world.NoteMirrored();  // this move was the only change since
    _settled = true;
    _settledCapsule = result.position;  // where PlaceAt put the capsule
    _settledScale = transform()->lossyScale();
    _settledShape = _shape.get();
    _settledCenter = center();
    _settledSolidChanges = world.solidChanges();

    const float dt = Time::deltaTime();
    // Measured from the real displacement, so blocked motion lowers it and an overlap push adds to
    // it.
    _velocity = dt > 0 ? (result.position - start) / dt : Vector3::zero();
    _collisionFlags = static_cast<CollisionFlags>(result.flags);

    if (!result.hits.empty()) {
        // Report after the move, while this controller stays enabled.
        std::vector<Ref<Collider>> hitColliders;
        // Held as Refs because a callback may destroy a collider that a later hit names.
        for (const auto& h : result.hits) hitColliders.emplace_back(h.collider);
        // Collected up front, since a callback that adds or removes components would disturb a
        // loop over the live list.
        std::vector<Ref<Behaviour>> receivers;
        for (const auto& comp : gameObject()->components())
            if (auto* b = Detail::ComponentAs<Behaviour>(comp.get())) receivers.emplace_back(b);
        // A callback may call Move again and overwrite the member, or destroy this object; the
        // local copy still returns this move's flags.
        const CollisionFlags flags = _collisionFlags;
        Ref<Collider> self(this);
        for (size_t i = 0; i < result.hits.size(); ++i) {
            for (const Ref<Behaviour>& r : receivers) {
                // A callback may switch this controller off or destroy it.
                if (!self || !isInWorld() || IsDestroyRequested() || gameObject()->IsDestroyRequested()) return flags;
                Collider* other = hitColliders[i].get();
                // Skips the remaining receivers for this hit only; later hits are still reported.
                if (!other) break;
                Behaviour* b = r.get();
                if (!b || b->IsDestroyRequested()) continue;
                // Each receiver gets a fresh copy, with object and transform read from the
                // collider as it is now.
                ControllerColliderHit h = result.hits[i];
                h.gameObject = other->gameObject();
                h.transform = other->transform();
                b->OnControllerColliderHit(h);
            }
        }
        return flags;
    }
    return _collisionFlags;
}

}  // namespace Pellmoor::Platform
