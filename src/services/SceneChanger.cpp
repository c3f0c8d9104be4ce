#include "services/SceneChanger.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(SceneChanger)

void SceneChanger::Reflect(TypeBuilder<SceneChanger>& t) {
    t.Field("sceneAppLaunch", &SceneChanger::sceneAppLaunch)
        .Field("sceneLobby", &SceneChanger::sceneLobby)
        .Method("GoToLobby", &SceneChanger::GoToLobby)
        .Method("LaunchApp", &SceneChanger::LaunchApp);
}

void SceneChanger::GoToLobby() { SceneManager::LoadScene(sceneLobby); }

void SceneChanger::LaunchApp() { SceneManager::LoadScene(sceneAppLaunch); }

bool SceneChanger::IsInLobby() const {
    Scene* scene = SceneManager::GetActiveScene();
    return scene && scene->name() == sceneLobby;
}

}  // namespace Pellmoor::Splashfin
