#pragma once
#include <string>

#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// Keeps the names of the two scenes and performs the scene changes.
class SceneChanger : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(SceneChanger, Platform::ScriptableObject)
public:
    std::string sceneAppLaunch = "ApplicationLaunch";
    std::string sceneLobby = "Main";

    static void Reflect(Platform::TypeBuilder<SceneChanger>& t);

    // Loads the main scene afresh (replacing the current one).
    void GoToLobby();
    void LaunchApp();
    bool IsInLobby() const;
};

}  // namespace Pellmoor::Splashfin
