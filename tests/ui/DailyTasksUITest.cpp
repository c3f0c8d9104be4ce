#include <gtest/gtest.h>

#include "LobbyUIFixture.h"
#include "platform/ui/Button.h"
#include "progress/TaskManager.h"
#include "ui/DailyTasksUI.h"
#include "ui/ModalScreensController.h"
#include "ui/PlayerDataUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class DailyTasksUITest : public LobbyUIFixture {};

// Below level 3 the lobby leaves the tasks alone and hides their button;
// from level 3 on the first visit deals the day's tasks and shows it.
TEST_F(DailyTasksUITest, TheLobbyDealsTasksFromLevelThreeOn) {
    LoadMain(2, 0);
    EXPECT_FALSE(Find("UI/Lobby/MainMenu/DailyTasks")->activeInHierarchy());
    EXPECT_FALSE(store->HasKey("tasks_refresh_time"));

    LoadMain(3, 0);
    EXPECT_TRUE(Find("UI/Lobby/MainMenu/DailyTasks")->activeInHierarchy());
    EXPECT_FALSE(Find("UI/Lobby/MainMenu/DailyTasks/Mark")->activeInHierarchy());
    EXPECT_TRUE(store->HasKey("tasks_refresh_time"));
    auto* tasks = Assets::Load<Pellmoor::TaskSystem::TaskManager>("TaskManager");
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->GetActiveTasks().size(), 3u);
}

// Opening the screen from the lobby button subscribes the screen and its
// coin counter to the profile; going back unsubscribes both.
TEST_F(DailyTasksUITest, OpeningAndClosingSubscribesAndUnsubscribesTheCounter) {
    LoadMain(4, 250);
    auto* screen = Find("UI/DailyTasks")->GetComponent<DailyTasksUI>();
    ASSERT_NE(screen, nullptr);
    PlayerDataUI* counter = screen->playerDataUI.get();
    ASSERT_NE(counter, nullptr);
    Find("UI/Lobby/MainMenu/DailyTasks")->GetComponent<Button>()->Press();
    Frames(3);
    auto* controller = Find("UI")->GetComponent<ModalScreensController>();
    ASSERT_EQ(controller->GetCurrentScreen(), screen);
    EXPECT_TRUE(profile->HasListener(screen));
    EXPECT_TRUE(profile->HasListener(counter));
    EXPECT_TRUE(screen->ClaimableRows().empty()) << "nothing is finished on the first day";

    Find("UI/DailyTasks/Panel/Close")->GetComponent<Button>()->Press();
    Frames(3);
    EXPECT_EQ(controller->GetCurrentScreen(), lobby);
    EXPECT_FALSE(profile->HasListener(screen));
    EXPECT_FALSE(profile->HasListener(counter));
}

}  // namespace
