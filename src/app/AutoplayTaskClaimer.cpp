/*
 * Drives the daily-tasks visit as a small state machine, advanced by one call to Step a frame.
 * Begin puts it at waiting for the lobby; from there a stage looks at the settled screen and
 * either waits for the next call or moves on. Rewards are claimed by pressing the buttons on
 * screen, and what they pay is read off the player data around the press. Until Begin is called,
 * Step reports the visit as over.
 */
#include "app/AutoplayTaskClaimer.h"

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progress/PlayerData.h"
#include "ui/DailyTaskUI.h"
#include "ui/DailyTasksUI.h"
#include "ui/GameMessagesManager.h"
#include "ui/LobbyUI.h"
#include "ui/ModalScreensController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// A screen that has not come up by then will not: the visit is given up.
constexpr float kStageTimeout = 10.0f;

// The screen shown now, once no other is pending.
SingleScreen* SettledScreen() {
    auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager");
    ModalScreensController* screens = messages ? messages->GetLobbyController() : nullptr;
    if (!screens || screens->GetScreenToShow() != SingleScreen::ScreenType::Count) return nullptr;
    SingleScreen* current = screens->GetCurrentScreen();
    // An inactive screen, or one whose hide delay is running, gives null, so Step waits rather
    // than tapping on it.
    if (!current || !current->gameObject()->activeInHierarchy() || current->HideDelayIsActive()) return nullptr;
    return current;
}

bool Tap(GameObject* object) {
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !object->activeInHierarchy() || !button->interactable) return false;
    button->Press();
    return true;
}
}  // namespace

void AutoplayTaskClaimer::Begin() {
    _stage = Stage::WaitLobby;
    _stageTime = 0.0f;
    _coins = 0;
}

bool AutoplayTaskClaimer::Step(float deltaSeconds) {
    if (_stage == Stage::Done) return true;
    _stageTime += deltaSeconds;
    // The clock also runs while no screen is settled. It restarts when the stage changes, so the
    // limit is per stage, but a claim does not restart it: the taps of the claiming stage share
    // the ten seconds.
    if (_stageTime > kStageTimeout) {
        Log::Error("autoplay: the daily-tasks visit did not get on; the match goes ahead without it");
        _stage = Stage::Done;
        return true;
    }
    SingleScreen* screen = SettledScreen();
    if (!screen) return false;
    auto next = [this](Stage stage) {
        _stage = stage;
        _stageTime = 0.0f;
    };
    switch (_stage) {
        case Stage::WaitLobby: {
            auto* lobby = dynamic_cast<LobbyUI*>(screen);
            if (!lobby) return false;
            // A marked button means a finished task waits; an unmarked or
            // hidden one has nothing to pay.
            const bool marked = lobby->taskManager && lobby->taskManager->HasReward();
            if (!marked || !Tap(lobby->dailyTasksButton.get())) {
                next(Stage::Done);
                return true;
            }
            next(Stage::Opening);
            return false;
        }
        case Stage::Opening:
            if (dynamic_cast<DailyTasksUI*>(screen)) next(Stage::Claiming);
            return false;
        case Stage::Claiming: {
            auto* tasks = dynamic_cast<DailyTasksUI*>(screen);
            if (!tasks) return false;
            // Asked for again on every call, since a tap may change which rows can be claimed. The
            // stage ends when the list is empty or the first row's button takes no tap.
            std::vector<DailyTaskUI*> rows = tasks->ClaimableRows();
            auto* profile = Assets::Load<PlayerData>("PlayerData");
            const int before = profile ? profile->Coins : 0;
            if (!rows.empty() && Tap(rows.front()->claimButton.get())) {
                // If Coins goes from 120 to 170 during the tap, 50 is added. Without player data
                // the claim is still made but not counted.
                if (profile) _coins += profile->Coins - before;
                return false;
            }
            if (auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager"))
                messages->OnSingleScreenBackButtonClick();
            next(Stage::Closing);
            return false;
        }
        case Stage::Closing:
            if (dynamic_cast<LobbyUI*>(screen)) {
                next(Stage::Done);
                return true;
            }
            return false;
        case Stage::Done:
            return true;
    }
    return true;
}

}  // namespace Pellmoor::Splashfin
