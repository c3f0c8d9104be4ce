/*
 * Turns two stored scene names into scene loads that content can call by method name, and tells
 * whether the lobby is the active scene.
 */
#include "services/SceneChanger.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SceneChanger::Reflect(TypeBuilder<SceneChanger>& t) {
    t.PELLMOOR_FIELD(sceneAppLaunch)
        .PELLMOOR_FIELD(sceneLobby)
        .Method("GoToLobby", &SceneChanger::GoToLobby)
        .Method("LaunchApp", &SceneChanger::LaunchApp);
}

void SceneChanger::GoToLobby() { SceneManager::LoadScene(sceneLobby); }

void SceneChanger::LaunchApp() { SceneManager::LoadScene(sceneAppLaunch); }

bool SceneChanger::IsInLobby() const {
    Scene* scene = SceneManager::GetActiveScene();
    // False when no scene is active. GoToLobby loads by the same `sceneLobby`, so changing that
    // name keeps both in step.
    return scene && scene->name() == sceneLobby;
}

}  // namespace Pellmoor::Splashfin
