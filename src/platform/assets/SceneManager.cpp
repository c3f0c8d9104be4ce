/*
 * Queues a scene change by name until ProcessPendingLoad runs it, or loads at once through
 * LoadSceneNow. A load fetches the parsed document, begins a scene in the World, builds detached
 * roots, places them there and then tells the listeners.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/Assets.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/PhaseTimes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

namespace {
std::string g_pending;
bool g_hasPending = false;
std::string g_lastFailure;
std::vector<std::function<void(Scene*)>>& Listeners() {
    static std::vector<std::function<void(Scene*)>> l;
    return l;
}
}  // namespace

void SceneManager::LoadScene(const std::string& name) {
    // One slot, not a queue: requesting "A" then "B" before processing loads just "B".
    g_pending = name;
    g_hasPending = true;
}

bool SceneManager::HasPendingLoad() { return g_hasPending; }

void SceneManager::ProcessPendingLoad() {
    if (!g_hasPending) return;
    // Cleared first, so a LoadScene made by a listener during this load stays pending for the next
    // call.
    g_hasPending = false;
    LoadSceneNow(g_pending);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    PhaseTimes::Scope timing("content load");
    std::string file;
    ContentDocument* document = Assets::SceneDocument(name, file);
    // Returns before BeginScene, so a failed load starts no new scene.
    if (!document) {
        g_lastFailure = name;
        Log::Error("scene '" + name + "' cannot be loaded: " + (file.empty() ? name : file) + " is missing or unreadable");
        return false;
    }
    World& world = World::Get();
    Scene* scene = world.BeginScene(name);
    std::vector<GameObject*> roots = ContentLoader::LoadSceneObjects(*document);
    world.PlaceInScene(roots, scene);
    for (auto& l : Listeners()) l(scene);
    return true;
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }

void SceneManager::AddSceneLoadedListener(std::function<void(Scene*)> listener) {
    Listeners().push_back(std::move(listener));
}

void SceneManager::ClearListeners() {
    Listeners().clear();
    g_hasPending = false;
    g_lastFailure.clear();
}

// A later successful load keeps the old name here; ClearListeners empties it.
const std::string& SceneManager::lastFailure() { return g_lastFailure; }

}  // namespace Pellmoor::Platform
