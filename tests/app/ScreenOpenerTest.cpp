/*
 * Checks the --open option from parsing to its effect in the running scene. CommandLine must
 * accept a screen name and reject unsuitable ones with an error that lists the choices.
 * ScreenOpener is then stepped after each frame until it has made its request, and the modal
 * screens controller shows whether the screen arrived.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/ScreenOpener.h"
#include "match/ArenaSceneFixture.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;
using ScreenType = SingleScreen::ScreenType;

TEST(CommandLine, OpenNamesAScreenReachedFromTheLobby) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--open", "UnitUpgrade"}, c, error)) << error;
    EXPECT_EQ(c.openScreen, ScreenType::UnitUpgrade);
    // Names have to match exactly, including case, and Count is refused like an unknown name.
    for (const char* bad : {"Gameplay", "LevelCompleted", "Count", "unitupgrade", ""}) {
        EXPECT_FALSE(CommandLine::Parse({"--open", bad}, c, error)) << bad;
        EXPECT_NE(error.find("DailyTasks"), std::string::npos) << "the error lists the screens";
    }
    EXPECT_FALSE(CommandLine::Parse({"--open"}, c, error));
}

class ScreenOpenerTest : public ArenaSceneFixture {};

// The option waits for the lobby of the real main scene, asks once, and the
// screen's back button still returns to the lobby.
TEST_F(ScreenOpenerTest, OpensTheNamedScreenOnceTheLobbyIsUp) {
    LoadArena(2);
    ScreenOpener opener(ScreenType::Settings);
    auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager");
    ASSERT_NE(messages, nullptr);
    // The opener acts only when AfterFrame is called, so the loop pairs one call with each frame.
    // The limit of 200 makes a lobby that never appears a failure instead of a hang.
    for (int i = 0; i < 200 && !opener.Done(); ++i) {
        Frames(1);
        opener.AfterFrame();
    }
    ASSERT_TRUE(opener.Done());
    ModalScreensController* screens = messages->GetLobbyController();
    ASSERT_NE(screens, nullptr);
    // Done means the request was made, not that the screen is current, so the switch gets up to
    // 100 more frames.
    for (int i = 0; i < 100 && screens->GetCurrentScreen()->GetScreenType() != ScreenType::Settings; ++i) Frames(1);
    EXPECT_EQ(screens->GetCurrentScreen()->GetScreenType(), ScreenType::Settings);

    Frames(60);
    opener.AfterFrame();  // done: never asks again
    EXPECT_EQ(screens->GetScreenToShow(), ScreenType::Count);
    messages->OnSingleScreenBackButtonClick();
    for (int i = 0; i < 100 && screens->GetCurrentScreen()->GetScreenType() != ScreenType::Lobby; ++i) Frames(1);
    EXPECT_EQ(screens->GetCurrentScreen()->GetScreenType(), ScreenType::Lobby);
}
