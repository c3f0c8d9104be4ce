#include <gtest/gtest.h>

#include <set>
#include <string>

#include "match/ArenaSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiNavigation.h"
#include "ui/DeathMatchCompletedUI.h"
#include "ui/GameMessagesManager.h"
#include "ui/PauseMenuUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// Tab through each shipped screen: every button a player can see on it must
// take the focus once, and nothing else may.
class MenuNavigationTest : public ArenaSceneFixture {
protected:
    void SetUp() override {
        ArenaSceneFixture::SetUp();
        LoadArena(3);  // past the first level the lobby shows its main menu
        Frames(100);   // the scene has faded in (the fader takes the pointers until then)
    }
    void Key(KeyCode key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    }
    // A button by its parent's and its own name ("Sound/Switch").
    static std::string NameOf(const Selectable* s) {
        const Transform* parent = s->transform()->parent();
        return (parent ? parent->gameObject()->name() + "/" : std::string()) + s->gameObject()->name();
    }
    // The controls (buttons, the slider) shown under a screen's object.
    std::set<std::string> ButtonsOf(const std::string& path) const {
        std::set<std::string> out;
        for (Selectable* b : scene->Find(path)->GetComponentsInChildren<Selectable>())
            if (b->gameObject()->activeInHierarchy() && b->IsInteractable()) out.insert(NameOf(b));
        return out;
    }
    // What a Tab walk focuses, once round.
    std::set<std::string> TabWalk() {
        std::set<std::string> out;
        for (int i = 0; i < 40; ++i) {
            Key(KeyCode::Tab);
            Selectable* s = UiNavigation::focused();
            if (!s) break;
            EXPECT_TRUE(out.insert(NameOf(s)).second) << "focused twice: " << NameOf(s);
        }
        return out;
    }
};

}  // namespace

TEST_F(MenuNavigationTest, EveryButtonOfTheLobbySettingsAndPauseIsReachable) {
    const std::set<std::string> lobby = ButtonsOf("UI/Lobby");
    ASSERT_FALSE(lobby.empty());
    EXPECT_EQ(TabWalk(), lobby);

    Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowSettings();
    Frames(40);
    const std::set<std::string> settings = ButtonsOf("UI/Settings");
    ASSERT_FALSE(settings.empty());
    EXPECT_EQ(TabWalk(), settings);
    Assets::Load<GameMessagesManager>("GameMessagesManager")->OnSingleScreenBackButtonClick();
    Frames(40);

    StartByJoystick();
    Key(KeyCode::Escape);
    ASSERT_TRUE(scene->Find("UI/Gameplay")->GetComponent<PauseMenuUI>()->IsPaused());
    EXPECT_EQ(UiNavigation::focused()->gameObject()->name(), "Resume") << "a key pause focuses Resume";
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    EXPECT_EQ(UiNavigation::focused(), nullptr);
    EXPECT_EQ(TabWalk(), (std::set<std::string>{"Panel/Resume", "Panel/Settings", "Panel/Quit"}));
}

// The results screen once its reward can be claimed: every button it shows
// (claim, the doubled reward when offered) takes the focus once.
TEST_F(MenuNavigationTest, EveryButtonOfTheResultsIsReachable) {
    StartByJoystick();
    ASSERT_TRUE(driver->IsGameStarted());
    Frames(20);
    driver->OnMatchTimerEnd();
    auto* results = scene->Find("UI/Results")->GetComponent<DeathMatchCompletedUI>();
    ASSERT_NE(results, nullptr);
    for (int i = 0; i < 600 && !results->IsReadyToClaim(); ++i) Frames(1);
    ASSERT_TRUE(results->IsReadyToClaim());
    Frames(60);  // the buttons have come in
    const std::set<std::string> buttons = ButtonsOf("UI/Results");
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(TabWalk(), buttons);
}
