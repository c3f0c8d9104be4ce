/*
 * Starts analytics, then on its first update reports the game start and hands over to the lobby
 * through the scene changer.
 */
#include "services/ApplicationLoader.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "services/AnalyticsManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ApplicationLoader::Reflect(TypeBuilder<ApplicationLoader>& t) {
    t.PELLMOOR_FIELD(sceneChanger);
}

void ApplicationLoader::Start() { AnalyticsManager::Initialize(); }

void ApplicationLoader::Update() {
    if (_busy) return;
    // Set before the scene check, so a missing changer is logged once, not every frame.
    _busy = true;
    AnalyticsManager::OnGameStart();
    if (!sceneChanger) {
        Log::Error("ApplicationLoader: no scene changer is set; staying in the launch scene");
        return;
    }
    sceneChanger->GoToLobby();
}

}  // namespace Pellmoor::Splashfin
