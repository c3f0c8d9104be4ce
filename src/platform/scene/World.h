#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class Behaviour;
class GameObject;
class Object;
class Scene;

// Owns every scene object, keeps the behaviours in update order and runs the
// lifecycle: awakening new objects, pending Starts, the per-frame calls, and
// destruction at the end of the frame.
//
// Update order among behaviours: the type's execution order, then creation
// order. Objects created during a phase first get Start, then their updates,
// from the next phase on.
class World {
public:
    static World& Get();
    // Destroys everything (all scenes and objects) and starts empty; tests use it.
    static void Reset();

    Scene* activeScene() const { return _active; }
    Scene* persistentScene() const { return _persistent.get(); }
    // Replaces the active scene by a new empty one; the old scene's objects
    // are destroyed (disable, then destroy), those kept across loads stay.
    Scene* BeginScene(const std::string& name);
    void DontDestroyOnLoad(GameObject* go);
    // Puts a detached object tree at the root of the active scene and wakes it.
    void PlaceInActiveScene(GameObject* go);
    // Puts detached roots into a scene and wakes all of them together, in
    // execution order (a scene's objects wake as one batch).
    void PlaceInScene(const std::vector<GameObject*>& roots, Scene* scene);

    // Runs Awake/OnEnable over an object hierarchy that just entered a scene,
    // in execution order, then creation order.
    void Awaken(GameObject* root);
    void Awaken(const std::vector<GameObject*>& roots);

    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunStarts();
    // Destroys what was requested this frame.
    void EndOfFrame();
    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();

    void RequestDestroy(Object* object);
    void DestroyImmediate(Object* object);

    size_t objectCount() const { return _objects.size(); }
    size_t behaviourCount() const;
    uint64_t NextCreationIndex() { return ++_creationCounter; }

    // Lifecycle bookkeeping called by GameObject and Behaviour.
    void Adopt(GameObject* go);  // takes ownership
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeBehaviour(Behaviour* b);
    void ForgetBehaviour(Behaviour* b);
    // A behaviour's hooks or state changed: its entry's mask follows.
    void RefreshHookMask(Behaviour* b);
    void DestroyGameObjectNow(GameObject* go);

    ~World();

private:
    World();
    void MergePending();
    void Compact();
    // Takes the destroyed entries out without renumbering; returns the
    // first place that moved, or size_t(-1) when there was none.
    size_t DropDestroyed();
    template <class Fn> void ForEachLive(uint8_t hook, Fn&& fn);
    // Renumbers the entries from `from` on (those before have not moved).
    void Reslot(size_t from = 0);
    // The hooks an entry is walked for now.
    uint8_t MaskOf(const Behaviour* b) const;
    // Brings every mask in line when presentation was switched on or off.
    void FollowPresentation();
    void RebuildHookLists();
    void ListHooks(size_t slot, uint8_t gained);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Behaviour*> _behaviours;  // sorted; destroyed entries are null
    // Per entry: the hooks its type overrides while it is on and started, else 0.
    std::vector<uint8_t> _hookMasks;
    // Per hook (fixed update, update, late update): the entries whose mask
    // has it, in slot order. An entry that gains a hook is added in place;
    // the lists are rebuilt after entries moved. A walk reads only its list
    // (testing each listed mask) instead of every entry.
    std::vector<uint32_t> _hookLists[3];
    uint64_t _maskEpoch = 1;       // grows whenever a mask gains a hook or slots move
    uint64_t _hookListsEpoch = 0;  // the epoch the lists were built at
    uint64_t _listChanges = 0;     // grows whenever an entry is added to a list in place
    bool _presentationOn = true;   // what the masks were worked out for
    std::vector<Behaviour*> _pendingAdd;
    std::vector<Behaviour*> _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Behaviour*>* _startBatch = nullptr;
    bool _tearingDown = false;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    uint64_t _creationCounter = 0;
    size_t _nullCount = 0;
    bool _inFrameDestroy = false;
};

}  // namespace Pellmoor::Platform
