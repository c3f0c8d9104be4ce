#include <gtest/gtest.h>

#include "LobbyUIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/ModalScreensController.h"
#include "ui/PlayerNameDialog.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class LobbyUITest : public LobbyUIFixture {};

// The first level shows only the tutorial menu; from the second level on the
// main menu with the coin counter shows instead.
TEST_F(LobbyUITest, FirstLevelShowsOnlyTheTutorialMenu) {
    struct Case {
        int currentWin;
        bool tutorial;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{14, false}}) {
        LoadMain(c.currentWin, 321);
        EXPECT_TRUE(lobby->gameObject()->activeSelf()) << c.currentWin;
        EXPECT_EQ(lobby->tutorialMenuParent->activeSelf(), c.tutorial) << c.currentWin;
        EXPECT_EQ(lobby->mainMenuParent->activeSelf(), !c.tutorial) << c.currentWin;
        EXPECT_FALSE(lobby->boostedLabel->activeSelf()) << c.currentWin;
        if (!c.tutorial) {
            EXPECT_EQ(Find("UI/Lobby/MainMenu/Coins/Amount")->GetComponent<Text>()->text, "321");
        }
        EXPECT_EQ(Find("UI/Lobby/Strip/LevelLabel")->GetComponent<Text>()->text,
                  LocalizationManager::GetText("level") + " " + std::to_string(c.currentWin));
    }
}

// The stored name is typed text: the lobby shows it exactly, markup and all.
TEST_F(LobbyUITest, ShowsTheNameAsTyped) {
    store->SetString("player_name", "<b>Ducky</b> <sprite=coin>");
    LoadMain(3, 0);
    const std::string shown = lobby->playerNameLabel->text;
    EXPECT_EQ(shown, RichText::Escape("<b>Ducky</b> <sprite=coin>"));
    EXPECT_EQ(RichText::ToPlainText(shown), "<b>Ducky</b> <sprite=coin>");
}

// The gear button opens the settings screen; its back button returns to the
// lobby.
TEST_F(LobbyUITest, SettingsOpenFromTheLobbyAndGoBack) {
    LoadMain(3, 0);
    auto* controller = Find("UI")->GetComponent<ModalScreensController>();
    ASSERT_NE(controller, nullptr);
    Find("UI/Lobby/MainMenu/Settings")->GetComponent<Button>()->onClick.Invoke();
    Frames(3);
    ASSERT_NE(controller->GetCurrentScreen(), nullptr);
    EXPECT_EQ(controller->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Settings);
    EXPECT_TRUE(Find("UI/Settings")->activeSelf());
    EXPECT_FALSE(lobby->gameObject()->activeSelf());

    Find("UI/Settings/Panel/Back")->GetComponent<Button>()->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(controller->GetCurrentScreen(), lobby);
    EXPECT_TRUE(lobby->gameObject()->activeSelf());
    EXPECT_FALSE(Find("UI/Settings")->activeSelf());
}

// Without an advert provider the boost button does nothing; a finished
// rewarded advert shows the boosted label only when it was earned.
TEST_F(LobbyUITest, StartBoostOnlyForAnEarnedAdvert) {
    LoadMain(3, 0);
    auto ads = std::make_unique<AdsManager>();
    lobby->adsManager = ads.get();
    Assets::Register("TestLobbyAds", std::move(ads));
    lobby->OnRewardedButtonClick();
    EXPECT_FALSE(lobby->adsManager->RewardedAdsDidFinish);
    lobby->RewardedAdsDidFinish(false);
    EXPECT_FALSE(lobby->boostedLabel->activeSelf());
    lobby->RewardedAdsDidFinish(true);
    EXPECT_TRUE(lobby->boostedLabel->activeSelf());
}

}  // namespace

// Keys on the desktop: Return confirms the name dialog, Escape closes the
// dialog without also leaving the lobby beneath it, Escape goes back from
// the settings screen, and Escape on the lobby (nothing to go back to) does
// nothing.
TEST_F(LobbyUITest, ReturnAndEscapeCloseTheNameDialogAndEscapeLeavesSettings) {
    LoadMain(3, 0);
    auto Key = [this](KeyCode key, EngineFixture&) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        Frames(3);
    };
    auto* controller = Find("UI")->GetComponent<ModalScreensController>();
    GameObject* dialog = Find("UI/Lobby/NameDialog");
    ASSERT_NE(dialog, nullptr);
    auto* input = Find("UI/Lobby/NameDialog/Panel/Input")->GetComponent<InputField>();
    ASSERT_NE(input, nullptr);

    dialog->GetComponent<PlayerNameDialog>()->Open();
    Frames(1);
    input->ActivateInputField();
    Input::InjectKey(KeyCode::LeftControl, true);
    Input::InjectKey(KeyCode::A, true);  // select the stored name, type over it
    Frames(1);
    Input::InjectKey(KeyCode::A, false);
    Input::InjectKey(KeyCode::LeftControl, false);
    Input::InjectText("Quacky");
    Frames(1);
    Key(KeyCode::Return, *this);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(profile->PlayerName, "Quacky");

    dialog->GetComponent<PlayerNameDialog>()->Open();
    Frames(1);
    Key(KeyCode::Escape, *this);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(controller->GetCurrentScreen(), lobby);
    EXPECT_TRUE(lobby->gameObject()->activeSelf());

    Key(KeyCode::Escape, *this);  // the lobby has nowhere to go back to
    EXPECT_EQ(controller->GetCurrentScreen(), lobby);
    EXPECT_TRUE(lobby->gameObject()->activeSelf());

    Find("UI/Lobby/MainMenu/Settings")->GetComponent<Button>()->onClick.Invoke();
    Frames(3);
    ASSERT_EQ(controller->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Settings);
    Key(KeyCode::Escape, *this);
    EXPECT_EQ(controller->GetCurrentScreen(), lobby);
    EXPECT_FALSE(Find("UI/Settings")->activeSelf());
}
