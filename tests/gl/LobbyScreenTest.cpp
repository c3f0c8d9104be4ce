#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneShot.h"
#include "platform/assets/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "ui/GameMessagesManager.h"
#include "ui/PlayerNameDialog.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped main scene drawn with the real renderer, with a profile past
// the first level (the full lobby shows).
class LobbyScreenTest : public MainSceneShot {
protected:
    LobbyScreenTest() : MainSceneShot(11) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        store->SetInt("current_win", 14);
        store->SetInt("coins", 1250);
        store->SetString("player_name", "Quackers");
    }
};

// In English, Russian and Japanese the lobby's level label, play hint and
// coin count, the settings screen's title and switch names, and the name
// dialog's title are drawn
// glyph by glyph in the chosen language. The frames are written to the
// temporary folder (lobby_<lang>.png, settings_<lang>.png, name_dialog_<lang>.png) for a look.
TEST_F(LobbyScreenTest, LobbyAndSettingsReadInEachLanguage) {
    for (const char* lang : {"EN", "RU", "JP"}) {
        LocalizationManager::SetLanguage(lang);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        // Long enough for the scene fader to have faded in.
        Frames(60);
        Read();
        Save(std::string("lobby_") + lang + ".png");
        const std::string hint = LocalizationManager::GetText("drag_to_play");
        ASSERT_NE(hint, "drag_to_play") << lang;
        Text* hintLabel = Label("UI/Lobby/PlayHint/Label");
        ASSERT_NE(hintLabel, nullptr);
        EXPECT_EQ(hintLabel->text, hint) << lang;
        ExpectInk(hintLabel, std::string(lang) + " play hint");
        ExpectInk(Label("UI/Lobby/Strip/LevelLabel"), std::string(lang) + " level");
        ExpectInk(Label("UI/Lobby/MainMenu/Coins/Amount"), std::string(lang) + " coins");
        ExpectInk(Label("UI/Lobby/MainMenu/Name/Label"), std::string(lang) + " name");

        Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowSettings();
        Frames(30);
        Read();
        Save(std::string("settings_") + lang + ".png");
        Text* title = Label("UI/Settings/Panel/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, LocalizationManager::GetText("settings")) << lang;
        ExpectInk(title, std::string(lang) + " settings title");
        for (const char* row : {"Sound", "Vibration", "Battery"})
            ExpectInk(Label(std::string("UI/Settings/Panel/") + row + "/Label"), std::string(lang) + " " + row);

        // Back in the lobby, the name dialog over it.
        Assets::Load<GameMessagesManager>("GameMessagesManager")->OnSingleScreenBackButtonClick();
        Frames(30);
        GameObject* dialog = SceneManager::GetActiveScene()->Find("UI/Lobby/NameDialog");
        ASSERT_NE(dialog, nullptr);
        dialog->GetComponent<PlayerNameDialog>()->Open();
        Frames(3);
        Read();
        Save(std::string("name_dialog_") + lang + ".png");
        ExpectInk(Label("UI/Lobby/NameDialog/Panel/Title"), std::string(lang) + " name dialog title");
    }
}

}  // namespace
