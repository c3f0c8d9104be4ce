#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "platform/core/TypeInfo.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "services/AnalyticsEventFile.h"
#include "services/AnalyticsManager.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"
#include "ui/SingleScreen.h"
#include "ui/TutorialController.h"
#include "progress/PlayerData.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using ScreenType = SingleScreen::ScreenType;

namespace {

// A screen that answers to whatever type it is given.
class FlowProbeScreen : public SingleScreen {
    PELLMOOR_OBJECT(FlowProbeScreen, SingleScreen)
public:
    ScreenType type = ScreenType::Lobby;
    ScreenType GetScreenType() const override { return type; }
};

}  // namespace

// A switcher on a "UI" object with a lobby that hides in 0.5 s and three
// more screens, all started by the first frame.
class ScreenFlowTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        AnalyticsEventFile::SetDataDirectory("");
        AnalyticsManager::Reset();
        messages = std::make_unique<GameMessagesManager>();
    }
    void TearDown() override {
        WidgetsFixture::TearDown();
        KeyValueStore::SetCurrent(nullptr);
    }

    FlowProbeScreen* AddScreen(const std::string& name, ScreenType type, float hideDelay = 0.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(ui->transform(), false);
        auto* screen = go->AddComponent<FlowProbeScreen>();
        screen->type = type;
        screen->hideDelay = hideDelay;
        return screen;
    }

    // Builds the scene and runs its first frame.
    void Build(bool listScreens = true) {
        ui = GameObject::Create("UI");
        controller = ui->AddComponent<ModalScreensController>();
        controller->defaultScreen = ScreenType::Lobby;
        controller->messagesManager = Ref<GameMessagesManager>(messages.get());
        lobby = AddScreen("Lobby", ScreenType::Lobby, 0.5f);
        tasks = AddScreen("DailyTasks", ScreenType::DailyTasks);
        skins = AddScreen("UnitSkins", ScreenType::UnitSkins, 0.2f);
        settings = AddScreen("Settings", ScreenType::Settings);
        gameplay = AddScreen("Gameplay", ScreenType::Gameplay);
        if (listScreens) controller->screens = {lobby, tasks, skins, settings, gameplay};
        Frames(1);
    }

    std::vector<ScreenType> History() const { return controller->GetHistory(); }
    std::vector<FlowProbeScreen*> Shown() const {
        std::vector<FlowProbeScreen*> shown;
        for (FlowProbeScreen* s : {lobby, tasks, skins, settings, gameplay})
            if (s->gameObject()->activeSelf()) shown.push_back(s);
        return shown;
    }
    // Runs frames until `screen` is shown (at most `limit`); the frames run.
    int FramesUntilShown(FlowProbeScreen* screen, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            EXPECT_LE(Shown().size(), 1u) << "two screens up at once";
            if (screen->gameObject()->activeSelf()) return i;
        }
        return -1;
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    std::unique_ptr<GameMessagesManager> messages;
    GameObject* ui = nullptr;
    ModalScreensController* controller = nullptr;
    FlowProbeScreen* lobby = nullptr;
    FlowProbeScreen* tasks = nullptr;
    FlowProbeScreen* skins = nullptr;
    FlowProbeScreen* settings = nullptr;
    FlowProbeScreen* gameplay = nullptr;
};

TEST_F(ScreenFlowTest, StartShowsOnlyTheDefaultScreenInTheFirstFrame) {
    Build();
    EXPECT_EQ(Shown(), std::vector<FlowProbeScreen*>{lobby});
    EXPECT_EQ(History(), std::vector<ScreenType>{ScreenType::Lobby});
    EXPECT_EQ(controller->GetCurrentScreen(), lobby);
    EXPECT_EQ(messages->GetLobbyController(), controller);
}

// The lobby's hide delay used to run from start-up, so the freshly shown
// lobby vanished half a second after the scene began; the delay must start
// only when the lobby starts to hide, and a spent delay must not fire again.
TEST_F(ScreenFlowTest, HideDelayRunsOnlyWhileTheScreenIsHiding) {
    Build();
    Frames(100);  // 2 s, four times the lobby's hide delay
    EXPECT_TRUE(lobby->gameObject()->activeSelf());
    EXPECT_FALSE(lobby->HideDelayIsActive());

    messages->ShowDailyTasks();
    ASSERT_GT(FramesUntilShown(tasks), 0);
    messages->OnSingleScreenBackButtonClick();
    ASSERT_GT(FramesUntilShown(lobby), 0);
    Frames(100);
    EXPECT_EQ(Shown(), std::vector<FlowProbeScreen*>{lobby}) << "a spent hide timer fired again";
}

TEST_F(ScreenFlowTest, NextScreenWaitsForTheHideDelayOfTheCurrentOne) {
    Build();
    Frames(10);
    messages->ShowDailyTasks();
    int lobbyGone = -1, tasksUp = -1;
    for (int frame = 1; frame <= 60 && tasksUp < 0; ++frame) {
        Frames(1);
        const bool lobbyUp = lobby->gameObject()->activeSelf();
        const bool tasksShown = tasks->gameObject()->activeSelf();
        ASSERT_FALSE(lobbyUp && tasksShown) << "frame " << frame;
        if (!lobbyUp && lobbyGone < 0) lobbyGone = frame;
        if (tasksShown) tasksUp = frame;
        if (lobbyUp) {
            EXPECT_TRUE(lobby->HideDelayIsActive()) << frame;
        }
    }
    // 0.5 s at 50 frames a second: the lobby is still up for 24 frames.
    EXPECT_GE(lobbyGone, 25);
    EXPECT_LE(lobbyGone, 26);
    EXPECT_GE(tasksUp, lobbyGone);
    EXPECT_EQ(History(), (std::vector<ScreenType>{ScreenType::Lobby, ScreenType::DailyTasks}));
}

TEST_F(ScreenFlowTest, ScreenWithoutHideDelayGivesWayInTheNextFrame) {
    Build();
    messages->ShowDailyTasks();
    ASSERT_GT(FramesUntilShown(tasks), 0);
    messages->ShowSettings();
    EXPECT_FALSE(tasks->gameObject()->activeSelf()) << "no delay: hidden at once";
    EXPECT_EQ(FramesUntilShown(settings), 1);
}

TEST_F(ScreenFlowTest, OnlyTheLastOfTwoRequestsIsShownAndRecorded) {
    Build();
    messages->ShowSettings();
    messages->ShowDailyTasks();
    ASSERT_GT(FramesUntilShown(tasks), 0);
    Frames(30);
    EXPECT_EQ(Shown(), std::vector<FlowProbeScreen*>{tasks});
    EXPECT_EQ(History(), (std::vector<ScreenType>{ScreenType::Lobby, ScreenType::DailyTasks}));
}

TEST_F(ScreenFlowTest, TypeNoScreenAnswersHidesTheCurrentOneAndShowsNothing) {
    Build();
    messages->ShowShop();
    Frames(60);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(controller->GetCurrentScreen(), nullptr);
    EXPECT_EQ(controller->GetScreenToShow(), ScreenType::Shop) << "the request stays pending";
    EXPECT_EQ(History(), std::vector<ScreenType>{ScreenType::Lobby});

    // A later request replaces it.
    messages->ShowSettings();
    EXPECT_EQ(FramesUntilShown(settings), 1);
}

TEST_F(ScreenFlowTest, BackGoesThroughTheHistoryAndEndsOnTheDefaultScreen) {
    Build();
    // Lobby -> Settings -> UnitSkins, then back, back, back.
    messages->ShowSettings();
    ASSERT_GT(FramesUntilShown(settings), 0);
    messages->ShowUnitSkinsUI();
    ASSERT_GT(FramesUntilShown(skins), 0);
    EXPECT_EQ(History(), (std::vector<ScreenType>{ScreenType::Lobby, ScreenType::Settings, ScreenType::UnitSkins}));

    messages->OnSingleScreenBackButtonClick();
    ASSERT_GT(FramesUntilShown(settings), 0);
    EXPECT_EQ(History(), (std::vector<ScreenType>{ScreenType::Lobby, ScreenType::Settings}));

    messages->OnSingleScreenBackButtonClick();
    ASSERT_GT(FramesUntilShown(lobby), 0);
    EXPECT_EQ(History(), std::vector<ScreenType>{ScreenType::Lobby});

    // Back from the first screen: the history empties and the default
    // screen is shown again.
    messages->OnSingleScreenBackButtonClick();
    Frames(40);
    EXPECT_EQ(Shown(), std::vector<FlowProbeScreen*>{lobby});
    EXPECT_EQ(History(), std::vector<ScreenType>{ScreenType::Lobby});

    // With the history erased back also lands on the default screen.
    messages->ShowDailyTasks();
    ASSERT_GT(FramesUntilShown(tasks), 0);
    controller->EraseHistory();
    EXPECT_EQ(controller->PopPreviousScreen(), ScreenType::Lobby);
    messages->OnSingleScreenBackButtonClick();
    ASSERT_GT(FramesUntilShown(lobby), 0);
    EXPECT_EQ(History(), std::vector<ScreenType>{ScreenType::Lobby});
}

TEST_F(ScreenFlowTest, ScreensLeftOutOfTheListAreFoundUnderTheSwitcher) {
    Build(false);
    EXPECT_EQ(Shown(), std::vector<FlowProbeScreen*>{lobby});
    messages->ShowUnitSkinsUI();
    EXPECT_GT(FramesUntilShown(skins), 0);
    for (FlowProbeScreen* s : {tasks, settings}) EXPECT_FALSE(s->gameObject()->activeSelf()) << "hidden by Init";
}

TEST_F(ScreenFlowTest, ConnectedObjectAndBusyFollowTheScreen) {
    GameObject* extra = GameObject::Create("LobbyWorldPart");
    Build();
    lobby->connectedObject = extra;
    lobby->SetBusy(true);
    messages->ShowDailyTasks();
    ASSERT_GT(FramesUntilShown(tasks), 0);
    EXPECT_FALSE(extra->activeSelf());
    messages->OnSingleScreenBackButtonClick();
    ASSERT_GT(FramesUntilShown(lobby), 0);
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_FALSE(lobby->IsBusy()) << "Show clears busy";
}

// The messages manager is a settings asset that outlives the scene: once
// the scene with its switcher is gone it must read empty, and requests go
// nowhere instead of reaching a destroyed switcher.
TEST_F(ScreenFlowTest, MessagesManagerForgetsTheSwitcherOfAGoneScene) {
    Build();
    ASSERT_EQ(messages->GetLobbyController(), controller);
    Object::Destroy(ui);
    Frames(1);
    EXPECT_EQ(messages->GetLobbyController(), nullptr);
    messages->ShowGameplay();
    messages->OnSingleScreenBackButtonClick();
    Frames(2);

    // The switcher of the next scene connects itself when it starts.
    Build();
    EXPECT_EQ(messages->GetLobbyController(), controller);
    messages->ShowDailyTasks();
    EXPECT_GT(FramesUntilShown(tasks), 0);
}

TEST_F(ScreenFlowTest, GameplayScreenTellsTheTutorialOnTheFirstLevelOnly) {
    struct Case {
        int currentLevel;
        int steps;
    };
    for (Case c : {Case{0, 2}, Case{3, 0}}) {
        auto profile = std::make_unique<PlayerData>();
        profile->CurrentLevel = c.currentLevel;
        auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialController>();
        tutorial->playerData = Ref<PlayerData>(profile.get());
        Build();
        controller->tutorialController = tutorial;
        messages->ShowGameplay();
        ASSERT_GT(FramesUntilShown(gameplay), 0);
        messages->ShowSettings();
        ASSERT_GT(FramesUntilShown(settings), 0);
        messages->ShowGameplay();
        ASSERT_GT(FramesUntilShown(gameplay), 0);
        EXPECT_EQ(tutorial->GetStep(), c.steps) << "level " << c.currentLevel;
        Object::Destroy(ui);
        Frames(1);
    }
}
