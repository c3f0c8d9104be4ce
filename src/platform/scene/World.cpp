#include "platform/scene/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}
bool Before(const Behaviour* a, const Behaviour* b) {
    int oa = a->GetTypeInfo().executionOrder, ob = b->GetTypeInfo().executionOrder;
    if (oa != ob) return oa < ob;
    return a->CreationIndex() < b->CreationIndex();
}
constexpr size_t kNoSlot = static_cast<size_t>(-1);
// Up to this many behaviours joining the update order at once are put in one
// by one; more are merged.
constexpr size_t kFewToInsert = 16;
}  // namespace

World& World::Get() {
    auto& w = Instance();
    if (!w) w.reset(new World());
    return *w;
}

World::World() {
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    _scenes.push_back(std::make_unique<Scene>("Untitled"));
    _active = _scenes.back().get();
}

World::~World() {
    // Tear everything down without lifecycle calls; the process is ending or
    // a test starts over.
    std::vector<std::unique_ptr<GameObject>> objects = std::move(_objects);
    for (auto& go : objects)
        for (auto& c : go->_components)
            if (auto* b = (c.get())->AsBehaviour()) {
                b->_slot = kNoSlot;
                b->_destroyed = true;
            }
    _behaviours.clear();
    _hookMasks.clear();
    ++_maskEpoch;
    _pendingAdd.clear();
    _pendingStart.clear();
    _tearingDown = true;
    objects.clear();
}

void World::Reset() {
    auto& w = Instance();
    if (w) {
        // Run the ordinary destruction so handles and systems see it.
        std::vector<GameObject*> roots;
        for (auto& go : w->_objects)
            if (!go->transform()->parent()) roots.push_back(go.get());
        for (GameObject* go : roots) w->DestroyGameObjectNow(go);
        w.reset();
    }
    Get();
}

Scene* World::BeginScene(const std::string& name) {
    if (_active) {
        std::vector<GameObject*> roots = _active->_roots;
        for (GameObject* go : roots) DestroyGameObjectNow(go);
        _active->_loaded = false;
    }
    // Detached objects built for the old scene but never placed are left to
    // their owners (templates live for the whole run).
    _scenes.clear();
    _scenes.push_back(std::make_unique<Scene>(name));
    _active = _scenes.back().get();
    return _active;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->_scene) return;
    Transform* t = go->transform();
    if (t->parent()) {
        Log::Error("DontDestroyOnLoad only works for root objects ('" + go->name() + "')");
        return;
    }
    go->_scene->RemoveRoot(go);
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_scene = _persistent.get();
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
    _persistent->AddRoot(go);
}

void World::PlaceInActiveScene(GameObject* go) {
    if (!go || go->_scene) return;
    if (go->transform()->parent()) {
        Log::Error("PlaceInActiveScene: '" + go->name() + "' is not a root");
        return;
    }
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_scene = _active;
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
    _active->AddRoot(go);
    Awaken(go);
}


void World::Adopt(GameObject* go) {
    go->_worldSlot = _objects.size();
    _objects.emplace_back(go);
}

void World::Awaken(GameObject* root) { Awaken(std::vector<GameObject*>{root}); }

void World::Awaken(const std::vector<GameObject*>& roots) {
    // Work out active-in-hierarchy for the whole trees first, then wake the
    // behaviours in execution order.
    std::vector<Behaviour*> wake;
    struct Walk {
        static void Run(GameObject* go, bool parentActive, std::vector<Behaviour*>& out) {
            bool now = parentActive && go->_activeSelf && !go->_dying && go->_scene;
            bool was = go->_activeInHierarchy;
            go->_activeInHierarchy = now;
            if (now && !was)
                for (auto& c : go->_components)
                    if (auto* b = (c.get())->AsBehaviour(); b && !b->_destroyed) out.push_back(b);
            for (Transform* child : go->transform()->children()) Run(child->gameObject(), now, out);
        }
    };
    for (GameObject* root : roots) {
        if (!root || !root->_scene) continue;
        Transform* parent = root->transform()->parent();
        bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : true;
        Walk::Run(root, parentActive, wake);
    }
    std::stable_sort(wake.begin(), wake.end(), Before);
    std::vector<Ref<Behaviour>> refs(wake.begin(), wake.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        if (!b || b->_destroyed || !b->gameObject()->_activeInHierarchy) continue;
        AwakeBehaviour(b);
        if (b->_enabledFlag && !b->_enabledNow && b->gameObject()->_activeInHierarchy && !b->_destroyed)
            EnableBehaviour(b);
    }
}

void World::PlaceInScene(const std::vector<GameObject*>& roots, Scene* scene) {
    for (GameObject* go : roots) {
        if (!go || go->_scene) continue;
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_scene = scene;
            for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
        }
        scene->AddRoot(go);
    }
    Awaken(roots);
}

void World::AwakeBehaviour(Behaviour* b) {
    if (b->_awoken) return;
    b->_awoken = true;
    b->_addPending = true;
    b->_pendingAddIndex = _pendingAdd.size();
    _pendingAdd.push_back(b);
    b->Awake();
}

void World::EnableBehaviour(Behaviour* b) {
    b->_enabledNow = true;
    RefreshHookMask(b);
    if (!b->_started && !b->_startPending) {
        b->_startPending = true;
        b->_pendingStartIndex = _pendingStart.size();
        _pendingStart.push_back(b);
    }
    b->OnEnable();
}

void World::DisableBehaviour(Behaviour* b) {
    b->_enabledNow = false;
    RefreshHookMask(b);
    b->OnDisable();
}

void World::ForgetBehaviour(Behaviour* b) {
    if (_tearingDown) return;
    if (b->_slot != kNoSlot && b->_slot < _behaviours.size() && _behaviours[b->_slot] == b) {
        _behaviours[b->_slot] = nullptr;
        _hookMasks[b->_slot] = 0;  // its list entries are skipped until the next rebuild
        ++_nullCount;
    }
    b->_slot = kNoSlot;
    auto drop = [b](std::vector<Behaviour*>& v) {
        for (auto& e : v)
            if (e == b) e = nullptr;
    };
    // Only behaviours still waiting are in the pending lists, at the place
    // they noted (a batch of Starts being run was re-sorted: scan it).
    auto dropAt = [b](std::vector<Behaviour*>& v, size_t i) {
        if (i < v.size() && v[i] == b) v[i] = nullptr;
    };
    if (b->_addPending) dropAt(_pendingAdd, b->_pendingAddIndex);
    if (b->_startPending) {
        dropAt(_pendingStart, b->_pendingStartIndex);
        if (_startBatch) drop(*_startBatch);
    }
}

void World::MergePending() {
    if (_pendingAdd.empty()) return;
    std::vector<Behaviour*> add;
    add.swap(_pendingAdd);
    add.erase(std::remove(add.begin(), add.end(), nullptr), add.end());
    for (Behaviour* b : add) {
        b->_addPending = false;
        b->_hooks = b->GetTypeInfo().hooks;
    }
    std::stable_sort(add.begin(), add.end(), Before);
    // The destroyed entries go first; the entries from the first of them on
    // are renumbered together with those behind the newcomers, in one pass.
    const size_t dropped = DropDestroyed();
    if (add.empty()) {  // all of them were destroyed while waiting
        if (dropped != kNoSlot) Reslot(dropped);
        return;
    }
    // Entries before the first one the new ones sort behind keep their slots.
    const size_t from = static_cast<size_t>(
        std::upper_bound(_behaviours.begin(), _behaviours.end(), add.front(), Before) - _behaviours.begin());
    if (add.size() <= kFewToInsert) {
        // A few newcomers (objects made during a match) each go in at their
        // place: a search and one move of the entries behind, instead of a
        // merge that compares every entry behind them.
        auto at = _behaviours.begin() + static_cast<std::ptrdiff_t>(from);
        for (Behaviour* b : add) {
            at = std::upper_bound(at, _behaviours.end(), b, Before);
            at = _behaviours.insert(at, b) + 1;
        }
    } else {
        // Many (a scene's worth, or a big prefab): each newcomer's place is
        // searched for in the tail, and the tail is copied once around
        // them. A merge would compare every entry of the tail, each
        // comparison reading two behaviours' type info.
        const std::vector<Behaviour*> tail(_behaviours.begin() + static_cast<std::ptrdiff_t>(from), _behaviours.end());
        _behaviours.resize(_behaviours.size() + add.size());
        auto out = _behaviours.begin() + static_cast<std::ptrdiff_t>(from);
        auto in = tail.begin();
        for (Behaviour* b : add) {
            const auto at = std::upper_bound(in, tail.end(), b, Before);
            out = std::copy(in, at, out);
            *out++ = b;
            in = at;
        }
        std::copy(in, tail.end(), out);
    }
    Reslot(std::min(from, dropped));
}

void World::Reslot(size_t from) {
    ++_maskEpoch;
    _hookMasks.resize(_behaviours.size());
    for (size_t i = from; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        b->_slot = i;
        _hookMasks[i] = MaskOf(b);
    }
}

uint8_t World::MaskOf(const Behaviour* b) const {
    if (!b->_enabledNow || !b->_started) return 0;
    return _presentationOn ? b->_hooks : static_cast<uint8_t>(b->_hooks & ~b->_presentationHooks);
}

// Rare (the program says once at start-up whether it shows its frames;
// tests force it on): every mask is worked out again and the lists rebuilt.
void World::FollowPresentation() {
    if (Presentation::Active() == _presentationOn) return;
    _presentationOn = !_presentationOn;
    ++_maskEpoch;
    for (size_t i = 0; i < _behaviours.size() && i < _hookMasks.size(); ++i)
        _hookMasks[i] = _behaviours[i] ? MaskOf(_behaviours[i]) : 0;
}

// The walks read the mask only, so behaviours that are off, not started yet
// or without the hook cost nothing.
void World::RefreshHookMask(Behaviour* b) {
    if (b->_slot < _hookMasks.size() && _behaviours[b->_slot] == b) {
        const uint8_t mask = MaskOf(b);
        // Only a hook gained can change the lists: an entry that lost one
        // stays listed and is skipped by its mask.
        if (const uint8_t gained = mask & ~_hookMasks[b->_slot]) ListHooks(b->_slot, gained);
        _hookMasks[b->_slot] = mask;
    }
}

// Entries switched on again are usually still listed; a new one goes in at
// its place (the lists are in slot order). Lists that are out of date are
// left to the rebuild that is due anyway.
void World::ListHooks(size_t slot, uint8_t gained) {
    if (_hookListsEpoch != _maskEpoch) return;
    static constexpr uint8_t kHooks[3] = {HookFixedUpdate, HookUpdate, HookLateUpdate};
    for (int l = 0; l < 3; ++l) {
        if (!(gained & kHooks[l])) continue;
        std::vector<uint32_t>& list = _hookLists[l];
        const auto at = std::lower_bound(list.begin(), list.end(), static_cast<uint32_t>(slot));
        if (at != list.end() && *at == slot) continue;
        list.insert(at, static_cast<uint32_t>(slot));
        ++_listChanges;
    }
}

void World::RebuildHookLists() {
    for (auto& list : _hookLists) list.clear();
    for (size_t i = 0; i < _hookMasks.size(); ++i) {
        const uint8_t m = _hookMasks[i];
        if (!m) continue;
        if (m & HookFixedUpdate) _hookLists[0].push_back(static_cast<uint32_t>(i));
        if (m & HookUpdate) _hookLists[1].push_back(static_cast<uint32_t>(i));
        if (m & HookLateUpdate) _hookLists[2].push_back(static_cast<uint32_t>(i));
    }
    _hookListsEpoch = _maskEpoch;
}

size_t World::DropDestroyed() {
    if (_nullCount == 0) return kNoSlot;
    const auto firstNull = std::find(_behaviours.begin(), _behaviours.end(), nullptr);
    const size_t from = static_cast<size_t>(firstNull - _behaviours.begin());
    _behaviours.erase(std::remove(firstNull, _behaviours.end(), nullptr), _behaviours.end());
    _nullCount = 0;
    return from;
}

void World::Compact() {
    if (const size_t from = DropDestroyed(); from != kNoSlot) Reslot(from);
}

size_t World::behaviourCount() const { return _behaviours.size() - _nullCount + _pendingAdd.size(); }

void World::RunStarts() {
    MergePending();
    while (!_pendingStart.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(_pendingStart);
        std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
            if (!a || !b) return a != nullptr && b == nullptr;
            return Before(a, b);
        });
        _startBatch = &batch;
        for (size_t i = 0; i < batch.size(); ++i) {
            Behaviour* b = batch[i];
            if (!b) continue;
            b->_startPending = false;
            if (b->_enabledNow && !b->_started && !b->_destroyed) {
                b->_started = true;
                RefreshHookMask(b);
                b->Start();
            }
        }
        _startBatch = nullptr;
        // Starts that enabled further behaviours run them in the same pass;
        // behaviours created by a Start wait for the next phase.
        MergePending();
        bool anyReady = false;
        for (Behaviour* b : _pendingStart)
            if (b && b->_enabledNow && b->_awoken && b->_slot != kNoSlot) anyReady = true;
        if (!anyReady) break;
    }
}

template <class Fn>
void World::ForEachLive(uint8_t hook, Fn&& fn) {
    // Entries added during the loop wait in _pendingAdd, so the vectors do
    // not move under us; destroyed entries become null (mask 0). Only the
    // entries whose type overrides the hook are touched (hook 0: all).
    FollowPresentation();
    const size_t n = _behaviours.size();
    auto fullWalk = [&](size_t from) {
        for (size_t i = from; i < n; ++i) {
            if (hook && !(_hookMasks[i] & hook)) continue;
            Behaviour* b = _behaviours[i];
            if (b && b->_enabledNow && b->_started) fn(b);
        }
    };
    const int list = hook == HookFixedUpdate ? 0 : hook == HookUpdate ? 1 : hook == HookLateUpdate ? 2 : -1;
    if (list < 0) {
        fullWalk(0);
        return;
    }
    if (_hookListsEpoch != _maskEpoch) RebuildHookLists();
    // The list holds the entries with the hook in order. When a call
    // switches something on, the entry goes into the list at its place, so
    // the walk goes on from the current entry's place in the grown list and
    // meets everything after it that a walk of every entry would. Only when
    // slots moved (the lists are stale) does the rest test every entry.
    const uint64_t epoch = _maskEpoch;
    uint64_t changes = _listChanges;
    const std::vector<uint32_t>& entries = _hookLists[list];
    for (size_t k = 0; k < entries.size(); ++k) {
        const size_t i = entries[k];
        if (!(_hookMasks[i] & hook)) continue;
        Behaviour* b = _behaviours[i];
        if (b && b->_enabledNow && b->_started) fn(b);
        if (_maskEpoch != epoch) {
            fullWalk(i + 1);
            return;
        }
        if (_listChanges != changes) {
            changes = _listChanges;
            k = static_cast<size_t>(std::lower_bound(entries.begin(), entries.end(), static_cast<uint32_t>(i)) -
                                    entries.begin());
        }
    }
}

void World::RunFixedUpdate() {
    RunStarts();
    ForEachLive(HookFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    RunStarts();
    ForEachLive(HookUpdate, [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    ForEachLive(HookLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
}

void World::BroadcastFocus(bool hasFocus) {
    ForEachLive(0, [hasFocus](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}

void World::BroadcastQuit() {
    for (size_t i = 0; i < _behaviours.size(); ++i)
        if (Behaviour* b = _behaviours[i]; b && b->_awoken) b->OnApplicationQuit();
}

void World::RequestDestroy(Object* object) {
    if (object->IsDestroyRequested()) return;
    object->MarkDestroyRequested();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Children go with their parent.
        std::vector<Transform*> stack(go->transform()->children());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->MarkDestroyRequested();
            for (Transform* c : t->children()) stack.push_back(c);
        }
    }
    _destroyQueue.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (GameObject* owner = c->gameObject()) owner->RemoveComponent(c);
    } else {
        object->DestroyNow();
    }
}

void World::EndOfFrame() {
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(_destroyQueue);
        for (auto& r : queue)
            if (Object* o = r.get()) DestroyImmediate(o);
    }
    // Destroyed entries cost the walks nothing (their masks are 0), and the
    // next newcomers drop them anyway: renumbering thousands of entries for
    // a few destroyed ones waits until they are many.
    if (_nullCount > _behaviours.size() / 8) Compact();
}

void World::DestroyGameObjectNow(GameObject* go) {
    if (!go || go->_dying) return;
    go->MarkDestroyRequested();
    // 1. Everything below goes inactive: OnDisable runs before OnDestroy.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        const auto& ch = g->transform()->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    if (go->_activeInHierarchy) {
        go->_dying = true;
        go->UpdateActiveInHierarchy(false);
    }
    for (GameObject* g : tree) g->_dying = true;
    // 2. OnDestroy for what woke.
    for (GameObject* g : tree)
        for (size_t i = 0; i < g->_components.size(); ++i)
            if (auto* b = (g->_components[i].get())->AsBehaviour(); b && !b->_destroyed) {
                b->_destroyed = true;
                if (b->_enabledNow) DisableBehaviour(b);
                if (b->_awoken) b->OnDestroy();
            }
    // 3. Leave the hierarchy.
    Transform* t = go->transform();
    if (t->parent())
        t->parent()->RemoveChild(t);
    else if (go->_scene)
        go->_scene->RemoveRoot(go);
    // 4. Free, children first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->_components) c->ClearControl();
        g->ClearControl();
        size_t slot = g->_worldSlot;
        if (slot < _objects.size() && _objects[slot].get() == g) {
            std::unique_ptr<GameObject> doomed = std::move(_objects[slot]);
            if (slot != _objects.size() - 1) {
                _objects[slot] = std::move(_objects.back());
                _objects[slot]->_worldSlot = slot;
            }
            _objects.pop_back();
            doomed->transform()->_children.clear();
            doomed->transform()->_parent = nullptr;
            doomed.reset();
        }
    }
}

}  // namespace Pellmoor::Platform
