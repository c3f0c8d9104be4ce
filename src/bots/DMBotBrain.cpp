/*
 * Turns a choice of target into stick movement. Update measures the distance to the current target
 * and stores the flat direction to it, and FixedUpdate blends the stick toward that direction and
 * writes it to the brain's input. Think does the choosing through the finder components and arms
 * the timer for its own next run. ReThink drops the target first, so arrival or a stalled approach
 * leads to a fresh choice, while a plain Think keeps an item already being chased.
 */
#include "bots/DMBotBrain.h"

#include <algorithm>
#include <cmath>

#include "bots/ActionDMFindCoin.h"
#include "bots/ActionDMFindEnemy.h"
#include "bots/ActionDMFindToy.h"
#include "bots/ActionDMWander.h"
#include "core/TimerBehaviour.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentPower.h"
#include "match/InputControls.h"
#include "match/MoveableBody.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

// Component copies go through this field list, so a new setting must be added here to be carried
// over. The underscore members stay out because they are runtime state.
void DMBotBrain::Reflect(TypeBuilder<DMBotBrain>& t) {
    t.PELLMOOR_FIELD(thinkPeriod)
        .PELLMOOR_FIELD(thinkTimer)
        .PELLMOOR_FIELD(findCoin)
        .PELLMOOR_FIELD(findEnemy)
        .PELLMOOR_FIELD(findToy)
        .PELLMOOR_FIELD(wander)
        .PELLMOOR_FIELD(targetArriveDistance)
        .PELLMOOR_FIELD(targetCloseCheckDSqr)
        .PELLMOOR_FIELD(moveableBody)
        .PELLMOOR_FIELD(inputDumping);
}

// Defined here, where InputControls is a complete type: the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
DMBotBrain::DMBotBrain() = default;
DMBotBrain::~DMBotBrain() = default;

namespace {

// The horizontal part of a vector, normalised; zero stays zero.
Vector3 FlatDirection(const Vector3& v) {
    const Vector3 flat{v.x, 0.0f, v.z};
    // The limit is on the squared length, so anything shorter than 0.00001 counts as zero and is
    // never divided by its own length.
    return flat.sqrMagnitude() > 1e-10f ? flat.normalized() : Vector3::zero();
}

// Height is ignored and no root is taken: offsets of 3 in x and 4 in z give 25, whatever y is.
// Limits compared with the result must be squared too.
float FlatSqrDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

Vector3 DMBotBrain::Slerp(const Vector3& from, const Vector3& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float ma = from.magnitude();
    const float mb = to.magnitude();
    if (ma < 1e-6f || mb < 1e-6f) return Vector3::Lerp(from, to, t);
    const Vector3 na = from / ma;
    const Vector3 nb = to / mb;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos would give
    // NaN.
    const float dot = std::clamp(Vector3::Dot(na, nb), -1.0f, 1.0f);
    // Length and angle are blended apart: from length 1 to length 3 at right angles, t = 0.5 gives
    // length 2 at 45 degrees.
    const float length = ma + (mb - ma) * t;
    const float theta = std::acos(dot);
    // For nearly equal directions the perpendicular below would be too short to normalise, and a
    // straight blend differs by almost nothing.
    if (theta < 1e-4f) return Vector3::Lerp(na, nb, t).normalized() * length;
    // Taking away the part of nb that lies along na leaves the perpendicular in their common
    // plane, so the cos and sin mix at the end turns na toward nb.
    Vector3 side = nb - na * dot;
    if (side.sqrMagnitude() < 1e-10f) {
        // Opposite directions: turn about the vertical (or any perpendicular).
        side = Vector3::Cross(Vector3::up(), na);
        // When na is itself vertical, its cross product with up vanishes, so the right axis is
        // used instead.
        if (side.sqrMagnitude() < 1e-10f) side = Vector3::Cross(Vector3::right(), na);
    }
    side = side.normalized();
    const float angle = theta * t;
    return (na * std::cos(angle) + side * std::sin(angle)) * length;
}

DMBotBrain* DMBotBrain::AttachAutopilot(DeathMatchAgent* agent) {
    if (!agent) {
        Log::Error("DMBotBrain::AttachAutopilot: no agent");
        return nullptr;
    }
    // An agent that already has a brain keeps it with its finders and timer as they are; it is
    // only switched on.
    if (agent->brain) {
        agent->brain->SetEnabled(true);
        return agent->brain.get();
    }
    GameObject* go = agent->gameObject();
    // The finders go on before the brain, so that its Awake can pick them up from the object.
    auto* toy = go->GetOrAddComponent<ActionDMFindToy>();
    auto* coin = go->GetOrAddComponent<ActionDMFindCoin>();
    auto* enemy = go->GetOrAddComponent<ActionDMFindEnemy>();
    auto* roam = go->GetOrAddComponent<ActionDMWander>();
    auto* brain = go->AddComponent<DMBotBrain>();
    brain->findToy = toy;
    brain->findCoin = coin;
    brain->findEnemy = enemy;
    brain->wander = roam;
    brain->EnsureTimer();
    brain->EnsureInput();
    // Only empty slots are filled, so finders already wired to the power component stay.
    // OnPowerChange comes after that, once the slots are set.
    if (DeathMatchAgentPower* power = agent->power.get()) {
        if (!power->actionDMFindToy) power->actionDMFindToy = toy;
        if (!power->actionDMFindEnemy) power->actionDMFindEnemy = enemy;
        if (!power->actionWander) power->actionWander = roam;
        power->OnPowerChange();
    }
    // Must follow the findToy assignment: SetAgentId passes the id straight to that finder and
    // keeps no copy.
    brain->SetAgentId(agent->GetAgentId());
    brain->SetAgentPower(agent->GetPower());
    agent->brain = brain;
    brain->SetEnabled(true);
    return brain;
}

// Wired references win over a lookup. A toy finder, enemy finder or wander component that is not
// on the object stays null, and the code that uses them checks for that.
void DMBotBrain::Awake() {
    if (!findToy) findToy = GetComponent<ActionDMFindToy>();
    // Templates made before the pickup finder existed get one here.
    if (!findCoin) findCoin = gameObject()->GetOrAddComponent<ActionDMFindCoin>();
    if (!findEnemy) findEnemy = GetComponent<ActionDMFindEnemy>();
    if (!wander) wander = GetComponent<ActionDMWander>();
    EnsureTimer();
    _brainState = BranState::None;
}

// The input is made when the brain is first switched on, so a bot whose
// brain never starts keeps no input and stands.
void DMBotBrain::OnEnable() { EnsureInput(); }

// A brain switched off (its agent knocked out, the bots stopped) thinks no
// more: a pending period would otherwise call Think() every half second for
// the rest of the match.
void DMBotBrain::OnDisable() {
    if (thinkTimer) thinkTimer->StopTimer();
}

void DMBotBrain::EnsureTimer() {
    if (thinkTimer) return;
    auto* timer = gameObject()->AddComponent<TimerBehaviour>();
    if (!timer) return;
    // Stopped before it is stored, so that only Think starts a period.
    timer->StopTimer();
    thinkTimer = timer;
}

// A bot always steers through input of its own, never through input shared
// with another mover (such as the player's asset).
void DMBotBrain::EnsureInput() {
    if (!moveableBody) moveableBody = GetComponent<MoveableBody>();
    if (!moveableBody) return;
    // Both sides must agree: if the mover has been given other input in the meantime, the brain's
    // own is put back.
    if (_inputControls && moveableBody->GetInputControls() == _inputControls.get()) return;
    if (!_ownedInput) {
        _ownedInput = std::make_unique<InputControls>();
        _ownedInput->SetName(name() + "_input");
    }
    _inputControls = _ownedInput.get();
    moveableBody->SetInputControls(_ownedInput.get());
}

// The target is checked first because that may already choose a new one. With nothing to head for,
// Think runs again every frame until something turns up.
void DMBotBrain::Update() {
    CheckTarget();
    if (!_currentTarget) Think();
}

void DMBotBrain::FixedUpdate() { UpdateInput(); }

void DMBotBrain::SetAgentId(int id) {
    if (findToy) findToy->SetAgentId(id);
}

// Target and state change only on success, so Think can go on to coins, and a wandering bot keeps
// its point when no toy is found.
Transform* DMBotBrain::FindToy() {
    if (!findToy) return nullptr;
    Transform* found = findToy->FindTarget();
    if (found) {
        _currentTarget = found;
        _brainState = BranState::ChaseToy;
    }
    return found;
}

Transform* DMBotBrain::FindCoin() {
    if (!findCoin) return nullptr;
    Transform* found = findCoin->FindTarget();
    if (found) {
        _currentTarget = found;
        _brainState = BranState::ChaseCoin;
    }
    return found;
}

void DMBotBrain::Think() {
    ++_thinkCount;
    // Restarts the approach check, so CheckTarget takes a new starting distance after each Think.
    _lastDist = 0.0f;
    // A chased toy or coin is kept while it exists, but a wander point gives way to any item
    // found.
    if (_brainState == BranState::Wander || !_currentTarget) {
        if (!FindToy()) FindCoin();
    }
    if (!_currentTarget && wander) {
        _currentTarget = wander->FindTarget();
        _brainState = BranState::Wander;
    }
    // Only a brain that runs keeps a period going; a switched-off one may
    // still be asked to choose (a power change), but arms nothing.
    if (thinkTimer && isActiveAndEnabled()) {
        // The callback holds a Ref, not a bare pointer, because the brain may be destroyed before
        // the period ends.
        Ref<DMBotBrain> self = this;
        thinkTimer->StartTimer(thinkPeriod, [self] {
            if (self && self->isActiveAndEnabled()) self->Think();
        });
    }
}

void DMBotBrain::ReThink() {
    ClearTarget();
    _brainState = BranState::None;
    if (thinkTimer) thinkTimer->StopTimer();
    Think();
}

// Collected items other than the current target leave the bot's course alone.
void DMBotBrain::CheckCollectableTarget(Transform* target) {
    if (target && _currentTarget.get() == target) {
        ClearTarget();
        Think();
    }
}

void DMBotBrain::OnUnitPowerChange() {
    ClearTarget();
    Think();
}

void DMBotBrain::CheckTarget() {
    if (!_currentTarget) return;
    const Vector3 here = transform()->position();
    const Vector3 there = _currentTarget->position();
    const float d = FlatSqrDistance(here, there);
    // With the default 9 the check starts within 3 units. The first distance is stored and later
    // ones are compared with it: after 8.9, a reading of 8.85 is less than 0.1 closer and triggers
    // ReThink, while 8.5 passes.
    if (d < targetCloseCheckDSqr) {
        if (_lastDist <= 0.0f)
            _lastDist = d;
        else if (d > _lastDist || std::fabs(d - _lastDist) < 0.1f)
            ReThink();  // not closing in on the target it had on entering the zone
    }
    // Also a squared limit: the default 0.2 means arrival at about 0.45 units.
    if (d <= targetArriveDistance) {
        ReThink();
        return;
    }
    _targetInput = FlatDirection(there - here);
}

void DMBotBrain::UpdateInput() {
    // Each fixed step covers the share inputDumping of what is left. At 0.1, a stick at rest
    // reaches length 0.1, then 0.19, toward a full-length target.
    _currentInput = Slerp(_currentInput, _targetInput, inputDumping);
    if (_inputControls) _inputControls->SetAxis(_currentInput.x, _currentInput.z);
}

void DMBotBrain::Stop() {
    _brainState = BranState::None;
    if (_inputControls) _inputControls->SetAxis(0.0f, 0.0f);
    ClearTarget();
    if (thinkTimer) thinkTimer->StopTimer();
    SetEnabled(false);
    // Clearing both vectors lets a brain that is switched on again blend up from rest, not from
    // its old heading.
    _targetInput = Vector3::zero();
    _currentInput = Vector3::zero();
}

}  // namespace Pellmoor::Splashfin
