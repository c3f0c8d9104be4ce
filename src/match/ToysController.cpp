#include "match/ToysController.h"

#include <algorithm>
#include <string>

#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ToysController::Reflect(TypeBuilder<ToysController>& t) {
    t.Method("OnAwake", &ToysController::OnAwake)
        .Method("OnAllOrbsSpawn", &ToysController::OnAllOrbsSpawn)
        .Method("UpdateOrbsMaterial", &ToysController::UpdateOrbsMaterial);
}

void ToysController::OnAwake() {
    _spotsValid = false;
    _collectors.clear();
    _neutralOrbs.clear();
    _neutralPositions.clear();
    _orbsToCollect.clear();
}

void ToysController::RegisterOrb(Transform* t) {
    if (t) _neutralOrbs.emplace_back(t);
}

// Collectors -----------------------------------------------------------------

void ToysController::DropDeadCollectors() {
    _collectors.erase(std::remove_if(_collectors.begin(), _collectors.end(),
                                     [](const DMCollector& c) { return !c.agent; }),
                      _collectors.end());
}

ToysController::DMCollector* ToysController::FindCollector(const DeathMatchAgent* agent) {
    if (!agent) return nullptr;
    for (DMCollector& c : _collectors)
        if (c.agent.get() == agent) return &c;
    return nullptr;
}

void ToysController::RegisterCollector(ICollector* value) {
    auto* agent = dynamic_cast<DeathMatchAgent*>(value);
    if (!agent) {
        if (value) Log::Error("ToysController: a collector that is not an agent is ignored");
        return;
    }
    DropDeadCollectors();
    if (FindCollector(agent)) return;
    _collectors.push_back(DMCollector{Ref<DeathMatchAgent>(agent), {}, {}});
}

void ToysController::UnregisterCollector(ICollector* value) {
    auto* agent = dynamic_cast<DeathMatchAgent*>(value);
    DMCollector* collector = FindCollector(agent);
    if (!collector) return;
    ToyList orbs = std::move(collector->ownedOrbs);
    _collectors.erase(_collectors.begin() + (collector - _collectors.data()));
    if (AssignOrbs(orbs, true)) return;
    // Nobody is left to deal them to: they become free for all.
    for (const Ref<Transform>& t : orbs) {
        if (!t) continue;
        if (auto* toy = t->gameObject()->GetComponent<DMToy>()) toy->SetNeutral();
        _neutralOrbs.push_back(t);
    }
}

bool ToysController::IsCollector(const ICollector* value) const {
    auto* agent = dynamic_cast<const DeathMatchAgent*>(value);
    if (!agent) return false;
    return std::any_of(_collectors.begin(), _collectors.end(),
                       [agent](const DMCollector& c) { return c.agent.get() == agent; });
}

size_t ToysController::CollectorCount() const {
    return static_cast<size_t>(
        std::count_if(_collectors.begin(), _collectors.end(), [](const DMCollector& c) { return bool(c.agent); }));
}

const ToysController::ToyList* ToysController::GetOwnedOrbs(int agentId) const {
    for (const DMCollector& c : _collectors)
        if (c.agent && c.agent->GetAgentId() == agentId) return &c.ownedOrbs;
    return nullptr;
}

const std::vector<Vector2>* ToysController::OwnedSpotsThisStep(int agentId) const {
    if (!_spotsValid || !Time::inFixedTimeStep() || _spotsTime != Time::fixedTime()) return nullptr;
    for (const DMCollector& c : _collectors)
        if (c.agent && c.agent->GetAgentId() == agentId)
            return c.spots.size() == c.ownedOrbs.size() ? &c.spots : nullptr;
    return nullptr;
}

namespace {
// A toy's spot; a toy that is gone stands nowhere anyone can reach.
Vector2 SpotOf(const Transform* t) {
    if (!t) return {Mathf::Infinity, 0.0f};
    const Vector3 p = t->position();
    return {p.x, p.z};
}
}  // namespace

// Dealing ----------------------------------------------------------------------

bool ToysController::AssignOrbs(const ToyList& orbs, bool animate) {
    if (orbs.empty()) return true;
    DropDeadCollectors();
    if (_collectors.empty()) {
        Log::Error("ToysController: no collectors to deal " + std::to_string(orbs.size()) +
                   " toys to; they stay grey");
        return false;
    }
    const int count = static_cast<int>(_collectors.size());
    for (const Ref<Transform>& t : orbs) {
        if (!t) continue;
        DMCollector& collector = _collectors[static_cast<size_t>(Random::Range(0, count))];
        collector.ownedOrbs.push_back(t);
        collector.spots.push_back(SpotOf(t.get()));
        if (auto* toy = t->gameObject()->GetComponent<DMToy>()) {
            toy->SetOwner(collector.agent.get());
            if (animate) toy->Animate();
        }
    }
    return true;
}

void ToysController::OnAllOrbsSpawn() {
    if (AssignOrbs(_neutralOrbs, false)) _neutralOrbs.clear();
}

void ToysController::UpdateOrbsMaterial() {
    for (const DMCollector& c : _collectors) {
        if (!c.agent) continue;
        for (const Ref<Transform>& t : c.ownedOrbs)
            if (t)
                if (auto* toy = t->gameObject()->GetComponent<DMToy>()) toy->SetOwner(c.agent.get());
    }
}

// Collection -------------------------------------------------------------------

bool ToysController::Reach(const DeathMatchAgent* agent, float& x, float& z, float& reachSqr) {
    if (!agent) return false;
    const Transform* root = agent->transform();
    const Vector3 p = root->position();
    const float radius = agent->characterController ? agent->characterController->radius() : 0.0f;
    const float r = radius * root->localScale().x + kReachMargin;
    x = p.x;
    z = p.z;
    reachSqr = r * r;
    return true;
}

void ToysController::CheckCollisions() {
    CheckNeutralOrbs();
    CheckOwnedOrbs();
}

void ToysController::CheckNeutralOrbs() {
    _orbsToCollect.clear();
    const size_t n = _neutralOrbs.size();
    if (n == 0) return;
    if (_neutralPositions.size() < n) _neutralPositions.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Transform* t = _neutralOrbs[i].get();
        // A toy that is gone or already collected can never be in reach.
        _neutralPositions[i] = (t && t->gameObject()->activeSelf()) ? t->position()
                                                                    : Vector3(Mathf::Infinity, 0.0f, 0.0f);
    }
    for (const DMCollector& c : _collectors) {
        float ax, az, reachSqr;
        if (!Reach(c.agent.get(), ax, az, reachSqr)) continue;
        for (size_t i = 0; i < n; ++i) {
            const float dx = _neutralPositions[i].x - ax;
            const float dz = _neutralPositions[i].z - az;
            if (dx * dx + dz * dz <= reachSqr) _orbsToCollect.push_back(Found{c.agent, _neutralOrbs[i]});
        }
    }
    CollectFound();
}

void ToysController::CheckOwnedOrbs() {
    _orbsToCollect.clear();
    for (DMCollector& c : _collectors) {
        // Every toy's spot is read now, for this check and the magnets after it.
        const size_t n = c.ownedOrbs.size();
        c.spots.resize(n);
        for (size_t i = 0; i < n; ++i) c.spots[i] = SpotOf(c.ownedOrbs[i].get());
        float ax, az, reachSqr;
        if (!Reach(c.agent.get(), ax, az, reachSqr)) continue;
        for (size_t i = 0; i < n; ++i) {
            const float dx = c.spots[i].x - ax;
            const float dz = c.spots[i].y - az;
            if (dx * dx + dz * dz <= reachSqr) _orbsToCollect.push_back(Found{c.agent, c.ownedOrbs[i]});
        }
    }
    _spotsValid = Time::inFixedTimeStep();
    _spotsTime = Time::fixedTime();
    CollectFound();
}

// The finds in the order they were made: grouped by collector, collectors in
// registration order. A toy found by several agents goes to the first; for
// the others it is already switched off and skipped.
void ToysController::CollectFound() {
    for (size_t i = 0; i < _orbsToCollect.size(); ++i) {
        Transform* toy = _orbsToCollect[i].toy.get();
        DeathMatchAgent* agent = _orbsToCollect[i].agent.get();
        if (!toy || !agent || !toy->gameObject()->activeSelf()) continue;
        CollectToy(toy, agent->transform());
    }
    _orbsToCollect.clear();
}

void ToysController::RemoveFromLists(Transform* toy, int ownerId) {
    auto find = [toy](ToyList& list) {
        return std::find_if(list.begin(), list.end(), [toy](const Ref<Transform>& r) { return r.get() == toy; });
    };
    if (ownerId < 0) {
        if (auto it = find(_neutralOrbs); it != _neutralOrbs.end()) _neutralOrbs.erase(it);
        return;
    }
    for (DMCollector& c : _collectors) {
        if (!c.agent || c.agent->GetAgentId() != ownerId) continue;
        auto it = find(c.ownedOrbs);
        if (it == c.ownedOrbs.end()) return;
        // The spots stay beside the list (out of step, they are read again
        // at the next check).
        if (c.spots.size() == c.ownedOrbs.size())
            c.spots.erase(c.spots.begin() + (it - c.ownedOrbs.begin()));
        else
            c.spots.clear();
        c.ownedOrbs.erase(it);
        return;
    }
}

void ToysController::CollectToy(Transform* toyTransform, Transform* collector) {
    if (!toyTransform) return;
    GameObject* toyObject = toyTransform->gameObject();
    DMToy* toy = toyObject->GetComponent<DMToy>();
    RemoveFromLists(toyTransform, toy ? toy->OwnerId : DMToy::kNoOwner);
    if (toy)
        toy->OnCollectedBy(collector ? collector->gameObject() : nullptr);
    else
        toyObject->SetActive(false);
    // Every collector hears every pickup (a bot heading for it thinks again,
    // magnets let go of it). Walked by index: the list must not change here.
    for (size_t i = 0; i < _collectors.size(); ++i)
        if (DeathMatchAgent* agent = _collectors[i].agent.get()) agent->OnToyCollected(toyTransform, collector);
}

}  // namespace Pellmoor::Splashfin
