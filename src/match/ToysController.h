#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchAgent;

// The toy field of a match: the agents that collect, the toys each of them
// owns, the grey toys anyone may take, and the pickups of every physics step.
//
// Ownership is the point of the field: when the level is set up every toy is
// dealt at random to one agent, and from then on only that agent can collect
// it; grey toys (dropped where an agent falls or a crate breaks) are free for
// all. When an agent is knocked out, the toys it still owned are dealt at
// random to the survivors.
//
// Collection is a distance test once per physics step (CheckCollisions,
// driven by the match driver), not a trigger contact: each agent tests only
// its own toys plus the grey ones, with squared horizontal distances and no
// physics queries, so a step costs (grey toys × agents) + owned toys. The
// pickups are gathered first and applied afterwards, so no list changes
// while it is walked.
//
// The check walks plain arrays, not the toys: beside every list of toys the
// field keeps where each of them stands (x, z). A toy rests unless a magnet
// pulls it, so a spot is read from the toy's transform when the toy is dealt
// or becomes grey, and again only while it may move: a magnet that claims a
// toy says so (MarkMoving), and every look at the spots (the check, a
// magnet's) first reads the moving toys again, until a toy rests (no magnet
// holds it). The spots are thus current whenever they are read, whatever
// runs first in a step. Anything else that moves a toy tells the field the
// same way.
//
// A settings asset: it outlives the scene, so its lists are cleared when the
// arena scene wakes (OnAwake, scene wiring) and hold checked handles.
class ToysController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(ToysController, Platform::ScriptableObject)
public:
    // Told about every toy collected by anyone.
    class ICollector {
    public:
        virtual ~ICollector() = default;
        virtual void OnToyCollected(Platform::Transform* collectable, Platform::Transform* collector) = 0;
        virtual Platform::GameObject* GetSceneObject() = 0;
    };

    using ToyList = std::vector<Platform::Ref<Platform::Transform>>;

    // An agent that collects, with the toys it owns and has not collected.
    struct DMCollector {
        Platform::Ref<DeathMatchAgent> agent;
        ToyList ownedOrbs;
        // Beside ownedOrbs, entry for entry: where each toy stands (x, z).
        std::vector<Platform::Vector2> spots;
    };

    // Added to the agent's capsule radius (times its root scale) to give
    // its pickup reach.
    static constexpr float kReachMargin = 0.5f;

    static void Reflect(Platform::TypeBuilder<ToysController>& t);

    // Clears every list (scene wiring, when the arena scene wakes, before
    // anything spawns).
    void OnAwake();
    // A new toy: it is grey until dealt. Every toy calls it when it wakes.
    void RegisterOrb(Platform::Transform* t);
    // Only agents collect: anything else is ignored (and logged). An agent
    // already registered is not added again.
    void RegisterCollector(ICollector* value);
    // A knocked-out agent: its remaining toys are dealt to the others, with
    // the pop animation (and stay grey when nobody is left).
    void UnregisterCollector(ICollector* value);
    bool IsCollector(const ICollector* value) const;
    size_t CollectorCount() const;
    // Deals every grey toy out (without animation). With no collector the
    // toys stay grey (logged).
    void OnAllOrbsSpawn();
    // The pickups of one physics step: grey toys first, then owned toys.
    void CheckCollisions();
    // One pickup: off its list, collected by the collector, and every
    // collector is told.
    void CollectToy(Platform::Transform* toyTransform, Platform::Transform* collector);
    // Every owned toy takes its owner's look again (the agents' colours may
    // have changed).
    void UpdateOrbsMaterial();
    // Deals the toys one by one, each to a collector drawn at random. Returns
    // false (nothing dealt) when there is no collector.
    bool AssignOrbs(const ToyList& orbs, bool animate);

    // The grey toys (the list itself).
    const ToyList& GetIdleToys() const { return _neutralOrbs; }
    // The toys owned by the collector with that agent id, or null.
    const ToyList* GetOwnedOrbs(int agentId) const;
    // Where that collector's toys stand, beside GetOwnedOrbs (null for no
    // such collector); the moving toys are read again first. A magnet looks
    // here and reads only the toys near it.
    const std::vector<Platform::Vector2>* OwnedSpots(int agentId);
    // A toy that may move from now on (a magnet pulls it, or it was placed
    // by hand): its spot is read again at every look until it rests.
    void MarkMoving(Platform::Transform* toy);
    const std::vector<DMCollector>& GetCollectors() const { return _collectors; }

private:
    struct Found {
        Platform::Ref<DeathMatchAgent> agent;
        Platform::Ref<Platform::Transform> toy;
    };
    // The agent's horizontal position and squared reach.
    static bool Reach(const DeathMatchAgent* agent, float& x, float& z, float& reachSqr);
    void DropDeadCollectors();
    DMCollector* FindCollector(const DeathMatchAgent* agent);
    void CheckNeutralOrbs();
    void CheckOwnedOrbs();
    void CollectFound();
    void RemoveFromLists(Platform::Transform* toy, int ownerId);
    // Reads the spots of the moving toys (and of every grey toy when one
    // was registered since) and forgets the toys that rest now.
    void RefreshMoving();
    // A moving toy and where it was found last (list -1: the grey toys, k:
    // collector k; -2: not looked up yet). The place is checked before it is
    // used, so lists that changed since only cost a search.
    struct MovingToy {
        Platform::Ref<Platform::Transform> toy;
        int list = -2;
        size_t index = 0;
    };
    Platform::Vector2* FindSpot(const Platform::Transform* toy, int& list, size_t& index);
    Platform::Vector2* SpotAt(const MovingToy& m);

    std::vector<DMCollector> _collectors;
    ToyList _neutralOrbs;
    std::vector<Platform::Vector2> _neutralSpots;  // beside _neutralOrbs
    bool _neutralStale = false;                    // a grey toy registered since the last look
    std::vector<MovingToy> _moving;                // toys whose spots are read at every look
    std::vector<Found> _orbsToCollect;             // the current check's finds, in order
};

}  // namespace Pellmoor::Splashfin
