#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Pellmoor::Platform {

class Scene;

// Scenes by name from the content's scenes/ folder. LoadScene replaces the
// active scene at the end of the current frame; LoadSceneNow does it at once.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    // Replaces the active scene now; false (logged) when the scene cannot be
    // read, in which case the active scene is left as it was.
    static bool LoadSceneNow(const std::string& name);
    static Scene* GetActiveScene();
    static bool HasPendingLoad();
    // Called by the frame loop after end-of-frame destruction.
    static void ProcessPendingLoad();
    // Listeners told after a scene was loaded and woken.
    static void AddSceneLoadedListener(std::function<void(Scene*)> listener);
    static void ClearListeners();
    // The name of the scene load that failed last, or "".
    static const std::string& lastFailure();
};

}  // namespace Pellmoor::Platform
