/*
 * Takes a level's toys from grey to dealt to collected. Toys register into the grey list,
 * OnAllOrbsSpawn deals them into the collectors' lists through AssignOrbs, and CheckCollisions
 * compares agent positions with the stored spots and passes its finds to CollectToy.
 * UnregisterCollector deals a leaving agent's toys again the same way. A list of toys and its list
 * of spots must be pushed, erased and cleared together, because an index into one is used on the
 * other. RefreshMoving has to run before spots are read.
 */
#include "match/ToysController.h"

#include <algorithm>
#include <string>

#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/PickableItem.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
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

namespace {
// A toy's spot; a toy that is gone stands nowhere anyone can reach.
Vector2 SpotOf(const Transform* t) {
    // An infinite x makes the squared distance infinite, so the reach tests in the checks fail. In
    // a spot, Vector2's y holds the world z.
    if (!t) return {Mathf::Infinity, 0.0f};
    const Vector3 p = t->position();
    return {p.x, p.z};
}
}  // namespace

void ToysController::OnAwake() {
    _collectors.clear();
    _neutralOrbs.clear();
    _neutralSpots.clear();
    _neutralStale = false;
    _moving.clear();
    _orbsToCollect.clear();
}

// A toy registers when it wakes, before its spawner has put it in place:
// the grey spots are read again at the next look.
void ToysController::RegisterOrb(Transform* t) {
    if (!t) return;
    _neutralOrbs.emplace_back(t);
    _neutralSpots.push_back(SpotOf(t));
    _neutralStale = true;
}

// Collectors -----------------------------------------------------------------

void ToysController::DropDeadCollectors() {
    _collectors.erase(std::remove_if(_collectors.begin(), _collectors.end(),
                                     [](const DMCollector& c) { return !c.agent; }),
                      _collectors.end());
}

// The pointer aims into _collectors, so adding or erasing a collector invalidates it. A null agent
// is refused first, since it would otherwise match an entry whose own agent is gone.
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
    // The toys are moved out before the entry is erased, because collector points into that entry.
    // Erasing comes before dealing, so the leaving agent cannot be drawn for its own toys.
    ToyList orbs = std::move(collector->ownedOrbs);
    _collectors.erase(_collectors.begin() + (collector - _collectors.data()));
    if (AssignOrbs(orbs, true)) return;
    // Nobody is left to deal them to: they become free for all.
    for (const Ref<Transform>& t : orbs) {
        if (!t) continue;
        if (auto* toy = t->gameObject()->GetComponent<DMToy>()) toy->SetNeutral();
        _neutralOrbs.push_back(t);
        _neutralSpots.push_back(SpotOf(t.get()));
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

// Not const like GetOwnedOrbs, because the refresh writes to the spots. Index i means the same toy
// in both results as long as no deal or pickup comes between the two calls.
const std::vector<Vector2>* ToysController::OwnedSpots(int agentId) {
    RefreshMoving();
    for (const DMCollector& c : _collectors)
        if (c.agent && c.agent->GetAgentId() == agentId) return &c.spots;
    return nullptr;
}

// Spots -------------------------------------------------------------------------

void ToysController::MarkMoving(Transform* toy) {
    if (!toy) return;
    // One entry per toy is enough, so a repeated claim ends here. A new entry starts with list -2,
    // which sends its first refresh to FindSpot.
    for (const MovingToy& m : _moving)
        if (m.toy.get() == toy) return;
    _moving.push_back({Ref<Transform>(toy)});
}

// Reports where the toy was found so that SpotAt can skip the search next time: where becomes -1
// for the grey list or the collector's index, and index is the place in that list. The third toy
// of the second collector gives where 1 and index 2.
Vector2* ToysController::FindSpot(const Transform* toy, int& where, size_t& index) {
    auto in = [toy, &index](ToyList& list, std::vector<Vector2>& spots) -> Vector2* {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == toy) {
                index = i;
                return &spots[i];
            }
        return nullptr;
    };
    // The owner's list first (the toy says whose it is), then every list.
    const DMToy* dmToy = toy->gameObject()->GetComponent<DMToy>();
    const int owner = dmToy ? dmToy->OwnerId : DMToy::kNoOwner;
    where = -1;
    if (owner < 0) {
        if (Vector2* s = in(_neutralOrbs, _neutralSpots)) return s;
    } else {
        for (size_t k = 0; k < _collectors.size(); ++k) {
            DMCollector& c = _collectors[k];
            where = static_cast<int>(k);
            if (c.agent && c.agent->GetAgentId() == owner)
                if (Vector2* s = in(c.ownedOrbs, c.spots)) return s;
        }
    }
    where = -1;
    // Reached when the toy's owner id did not lead to it; all the lists are then searched.
    if (Vector2* s = in(_neutralOrbs, _neutralSpots)) return s;
    for (size_t k = 0; k < _collectors.size(); ++k) {
        where = static_cast<int>(k);
        if (Vector2* s = in(_collectors[k].ownedOrbs, _collectors[k].spots)) return s;
    }
    where = -2;
    return nullptr;
}

// The remembered place counts only if the same toy is still there. With list 0 and index 4, a
// removal at index 2 has shifted the toy to 3, so the comparison fails and the caller falls back
// to FindSpot. The initial -2 fails the range check.
Vector2* ToysController::SpotAt(const MovingToy& m) {
    const Transform* toy = m.toy.get();
    if (m.list == -1)
        return m.index < _neutralOrbs.size() && _neutralOrbs[m.index].get() == toy ? &_neutralSpots[m.index] : nullptr;
    if (m.list < 0 || static_cast<size_t>(m.list) >= _collectors.size()) return nullptr;
    DMCollector& c = _collectors[static_cast<size_t>(m.list)];
    return m.index < c.ownedOrbs.size() && c.ownedOrbs[m.index].get() == toy ? &c.spots[m.index] : nullptr;
}

void ToysController::RefreshMoving() {
    if (_neutralStale) {
        for (size_t i = 0; i < _neutralOrbs.size(); ++i) _neutralSpots[i] = SpotOf(_neutralOrbs[i].get());
        _neutralStale = false;
    }
    for (size_t k = 0; k < _moving.size();) {
        MovingToy& m = _moving[k];
        Transform* t = m.toy.get();
        bool moving = false;
        if (t) {
            // Read once more after the magnet let go: that is where it rests.
            Vector2* spot = SpotAt(m);
            if (!spot) spot = FindSpot(t, m.list, m.index);
            if (spot) {
                *spot = SpotOf(t);
                const PickableItem* pickable = t->gameObject()->GetComponent<PickableItem>();
                moving = pickable && pickable->IsBusy() && t->gameObject()->activeSelf();
            }
        }
        if (moving) {
            ++k;
        } else {
            // The last entry fills the gap and k stays put, so the entry moved here is examined
            // next; the order of _moving carries no meaning. A collected toy is found in no list
            // and leaves here too.
            _moving[k] = std::move(_moving.back());
            _moving.pop_back();
        }
    }
}

// Dealing ----------------------------------------------------------------------

bool ToysController::AssignOrbs(const ToyList& orbs, bool animate) {
    // Nothing to deal counts as success, so an agent that leaves without toys causes no error.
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
    // AssignOrbs walks _neutralOrbs by reference, so the list is emptied only after the deal. On
    // false it must stay, since the toys are still grey.
    if (AssignOrbs(_neutralOrbs, false)) {
        _neutralOrbs.clear();
        _neutralSpots.clear();
    }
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
    // Only the root's x scale widens the capsule, and the margin is added unscaled. Radius 0.5 at
    // scale 2 gives 0.5 × 2 + 0.5 = 1.5, so reachSqr is 2.25; without a controller the reach is
    // the margin alone.
    const float r = radius * root->localScale().x + kReachMargin;
    x = p.x;
    z = p.z;
    reachSqr = r * r;
    return true;
}

// The grey pass applies its finds before the owned pass starts, since both fill _orbsToCollect.
void ToysController::CheckCollisions() {
    CheckNeutralOrbs();
    CheckOwnedOrbs();
}

// A toy that is gone or already collected may be found; the collection
// passes it over.
void ToysController::CheckNeutralOrbs() {
    _orbsToCollect.clear();
    // n stays valid through both loops because finds are only noted there; removal waits for
    // CollectFound.
    const size_t n = _neutralOrbs.size();
    if (n == 0) return;
    RefreshMoving();
    for (const DMCollector& c : _collectors) {
        float ax, az, reachSqr;
        if (!Reach(c.agent.get(), ax, az, reachSqr)) continue;
        for (size_t i = 0; i < n; ++i) {
            const float dx = _neutralSpots[i].x - ax;
            const float dz = _neutralSpots[i].y - az;
            // Comparing squares avoids a square root. With reachSqr 2.25, offsets of 1 and 1 give
            // 2 and the toy is found, while 1.5 and 0.5 give 2.5 and it is not.
            if (dx * dx + dz * dz <= reachSqr) _orbsToCollect.push_back(Found{c.agent, _neutralOrbs[i]});
        }
    }
    CollectFound();
}

void ToysController::CheckOwnedOrbs() {
    _orbsToCollect.clear();
    RefreshMoving();
    for (DMCollector& c : _collectors) {
        float ax, az, reachSqr;
        if (!Reach(c.agent.get(), ax, az, reachSqr)) continue;
        const Vector2* spots = c.spots.data();
        const size_t n = c.spots.size();
        for (size_t i = 0; i < n; ++i) {
            const float dx = spots[i].x - ax;
            const float dz = spots[i].y - az;
            if (dx * dx + dz * dz <= reachSqr) _orbsToCollect.push_back(Found{c.agent, c.ownedOrbs[i]});
        }
    }
    CollectFound();
}

// The finds in the order they were made: grouped by collector, collectors in
// registration order. A toy found by several agents goes to the first; for
// the others it is already switched off and skipped.
void ToysController::CollectFound() {
    // Found holds its own handles, so CollectToy may erase from the toy lists during this loop.
    // The active test is made per find, because an earlier pickup in the same loop may have
    // switched the toy off.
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
        // The offset is taken while the iterator is still valid, so the spot goes first and the
        // toy second. Removing index 2 from both moves the former index 3 to 2 in both, which
        // keeps the pairs matched.
        if (auto it = find(_neutralOrbs); it != _neutralOrbs.end()) {
            _neutralSpots.erase(_neutralSpots.begin() + (it - _neutralOrbs.begin()));
            _neutralOrbs.erase(it);
        }
        return;
    }
    for (DMCollector& c : _collectors) {
        if (!c.agent || c.agent->GetAgentId() != ownerId) continue;
        auto it = find(c.ownedOrbs);
        if (it == c.ownedOrbs.end()) return;
        c.spots.erase(c.spots.begin() + (it - c.ownedOrbs.begin()));
        c.ownedOrbs.erase(it);
        return;
    }
}

void ToysController::CollectToy(Transform* toyTransform, Transform* collector) {
    if (!toyTransform) return;
    GameObject* toyObject = toyTransform->gameObject();
    DMToy* toy = toyObject->GetComponent<DMToy>();
    // The owner id picks the list to search, so it is read before the toy is told of its
    // collection. An object without a DMToy is looked for among the grey toys and simply switched
    // off below.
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
