/*
 * Plays matches in the main scene and checks that the gameplay screen follows them: the match
 * clock, one marker per living duck, the opponents counter, the progress bar, the kill count and
 * the booster slots. The arena tests share a set-up that builds the level but leaves the match
 * waiting, and each starts it through the joystick. Knockouts are then reported straight to the
 * registry, and frames are run so the screen can catch up before it is read. Two further tests
 * need no running match: one checks the wiring of the templates, the other the arithmetic of the
 * bar.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/ArenaSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DeathMatchAgentUI.h"
#include "ui/DeathMatchUI.h"
#include "ui/LevelProgressUI.h"
#include "ui/UnitBoosterTimer.h"
#include "ui/UnitBoostersUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The shipped main scene with its gameplay screen, at the level of five
// ducks (four opponents).
class DeathMatchUITest : public ArenaSceneFixture {
protected:
    void SetUp() override {
        ArenaSceneFixture::SetUp();
        LoadArena(10);
        // Bot activation is switched off before the first frame runs, so the knockouts the tests
        // count are the ones they report themselves.
        driver->activateBots = false;
        Frames(1);
        // The screen is still inactive here, so the lookup has to find inactive objects too.
        screen = scene->Find("UI/Gameplay")->GetComponent<DeathMatchUI>();
        ASSERT_NE(screen, nullptr);
    }

    Text* Label(const char* path) const { return scene->Find(path)->GetComponent<Text>(); }
    // Counts the real children under the markers root, so a marker that the screen has dropped
    // from its own list but not yet destroyed still shows up here.
    int MarkerObjects() const {
        return static_cast<int>(scene->Find("UI/Gameplay/Markers")->transform()->childCount());
    }

    DeathMatchUI* screen = nullptr;
};

TEST_F(DeathMatchUITest, ShowingTheScreenStartsTheMatchOnlyTheFirstTime) {
    ASSERT_EQ(registry->GetAgentsCount(), 5);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_FALSE(driver->IsGameStarted());
    // The markers are made while the level is built, before the screen shows.
    EXPECT_EQ(screen->AgentUICount(), 5u);

    StartByJoystick();
    ASSERT_TRUE(driver->IsGameStarted());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    // Fifty frames are one second of play, so the clock must have lost at least 0.9 of it.
    Frames(50);
    const float running = timer->GetCurrentTime();
    EXPECT_LT(running, timer->matchTime - 0.9f);

    // Another screen over it and back: the match goes on where it was.
    screen->Hide();
    // If showing the screen started the match again, the clock would jump back towards matchTime
    // and the next comparison would fail. The marker counts catch the other mistake, a second set
    // of markers made on each show.
    screen->Show();
    Frames(1);
    EXPECT_LT(timer->GetCurrentTime(), running);
    EXPECT_EQ(screen->AgentUICount(), 5u);
    Frames(1);  // destroyed objects are gone at the end of a frame
    EXPECT_EQ(MarkerObjects(), 5);

    // After the end, showing it again revives nothing.
    driver->OnMatchTimerEnd();
    ASSERT_TRUE(driver->IsLevelEnded());
    EXPECT_TRUE(scene->Find("UI/Gameplay/TimeOut")->activeSelf());
    EXPECT_FALSE(scene->Find("UI/Joystick")->activeSelf());
    // The two readings are compared exactly: a stopped clock must not lose even one frame's step
    // over the five frames that follow.
    const float ended = timer->GetCurrentTime();
    screen->Show();
    Frames(5);
    EXPECT_TRUE(driver->IsLevelEnded());
    EXPECT_EQ(timer->GetCurrentTime(), ended);
}

TEST_F(DeathMatchUITest, MarkersFollowTheDucksAndCountersFollowTheKills) {
    StartByJoystick();
    Frames(1);
    Agent* player = AgentOf(0);
    DeathMatchAgentUI* mine = screen->GetAgentUI(0);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetNick(), player->GetAgentName());
    // On screen: over the projection of the duck's label point.
    const Vector3 projected = Camera::main()->WorldToScreenPoint(player->GetUIPosition());
    const Vector3 at = mine->transform()->position();
    EXPECT_NEAR(at.x, projected.x, 1.0f);
    EXPECT_NEAR(at.y, projected.y + static_cast<float>(mine->positionOffset.y), 1.0f);
    EXPECT_TRUE(mine->nickLabel->gameObject()->activeSelf());
    EXPECT_EQ(Label("UI/Gameplay/Progress/Left")->text, "4 players left");
    EXPECT_EQ(Label("UI/Gameplay/Timer/Label")->text, "02:00");

    auto* progress = scene->Find("UI/Gameplay/Progress")->GetComponent<LevelProgressUI>();
    const float fullWidth = 500.0f;  // the bar's width in the screen's layout
    EXPECT_NEAR(progress->GetFillWidth(), 0.0f, 1e-3f);

    // The player knocks bot 1 out: its marker goes, one opponent fewer.
    registry->OnHeadCollision(0, 1);
    // The 0.6 seconds let the marker be destroyed and the bar reach its new width before either is
    // read.
    Frames(30);
    EXPECT_EQ(screen->GetAgentUI(1), nullptr);
    EXPECT_EQ(screen->AgentUICount(), 4u);
    EXPECT_EQ(MarkerObjects(), 4);
    EXPECT_EQ(Label("UI/Gameplay/Progress/Left")->text, "3 players left");
    // One of four opponents is gone, so a quarter of the bar is filled: 125 of 500 units. After
    // the second knockout it is half, 250 units.
    EXPECT_NEAR(progress->GetFillWidth(), fullWidth / 4.0f, 0.5f);
    EXPECT_EQ(Label("UI/Gameplay/Kills/Count")->text, "1");

    // Bots knocking each other out count too, but not for the player.
    registry->OnHeadCollision(2, 3);
    Frames(30);
    EXPECT_EQ(Label("UI/Gameplay/Progress/Left")->text, "2 players left");
    EXPECT_NEAR(progress->GetFillWidth(), fullWidth / 2.0f, 0.5f);
    EXPECT_EQ(Label("UI/Gameplay/Kills/Count")->text, "1");
    // The last opponent checks the singular form, "player" instead of "players".
    registry->OnHeadCollision(2, 4);
    Frames(30);
    EXPECT_EQ(Label("UI/Gameplay/Progress/Left")->text, "1 player left");
}

TEST_F(DeathMatchUITest, TheStartBoostersShowInTheFirstSlots) {
    StartByJoystick();
    auto* boosters = scene->Find("UI/Gameplay/Boosters")->GetComponent<UnitBoostersUI>();
    ASSERT_NE(boosters, nullptr);
    ASSERT_EQ(boosters->GetPositions().size(), 2u);
    EXPECT_TRUE(scene->Find("UI/Gameplay/Boosters/Speed")->activeSelf());
    EXPECT_TRUE(scene->Find("UI/Gameplay/Boosters/Magnet")->activeSelf());
    auto timerAt = [&](const char* path) { return scene->Find(path)->GetComponent<UnitBoosterTimer>(); };
    // Slots are compared by owner, not only by visibility: speed must hold slot 0 and magnet slot
    // 1, so a swapped order fails even though both timers are shown.
    EXPECT_EQ(boosters->GetPositions()[0].owner.get(), timerAt("UI/Gameplay/Boosters/Speed"));
    EXPECT_EQ(boosters->GetPositions()[1].owner.get(), timerAt("UI/Gameplay/Boosters/Magnet"));
    // Scale and alpha are read after 0.6 seconds, when the timer must stand at full size and full
    // opacity.
    Frames(30);
    Transform* speed = scene->Find("UI/Gameplay/Boosters/Speed")->transform();
    EXPECT_FLOAT_EQ(speed->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(speed->gameObject()->GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(speed->gameObject()->activeInHierarchy());
    Vector3 c[4];
    static_cast<RectTransform*>(speed)->GetWorldCorners(c);
    EXPECT_GT(c[0].x, 0.0f);
    EXPECT_GT(c[0].y, 0.0f);
    EXPECT_LT(c[2].y, 960.0f);
}

class GameplayScreenContentTest : public ArenaSceneFixture {};

TEST_F(GameplayScreenContentTest, TheScreenAndMarkerTemplatesLoadCleanlyAndAreWired) {
    // The capture has to exist before the templates load, or errors logged while loading would not
    // be counted.
    LogCapture capture;
    GameObject* screenTemplate = Assets::LoadPrefab("GameplayScreen");
    GameObject* markerTemplate = Assets::LoadPrefab("AgentMarker");
    EXPECT_EQ(capture.ErrorCount(), 0u);
    ASSERT_NE(screenTemplate, nullptr);
    ASSERT_NE(markerTemplate, nullptr);
    auto* ui = screenTemplate->GetComponent<DeathMatchUI>();
    ASSERT_NE(ui, nullptr);
    // This compares object identity: the screen's template reference must lead to the very object
    // that loading the marker by name returns, not to a copy of it.
    EXPECT_EQ(ui->agentUITemplate->gameObject(), markerTemplate);
    EXPECT_TRUE(ui->agentsUIRoot && ui->unitsCounter && ui->controller && ui->timeOutPopoup);
    auto* marker = markerTemplate->GetComponent<DeathMatchAgentUI>();
    EXPECT_TRUE(marker->back && marker->powerLabel && marker->nickLabel);
    // The plate steps grow with power, in ascending order.
    ASSERT_FALSE(marker->backSettings.empty());
    // Both steps are strict, so two plates with the same power cap or the same width fail as well.
    for (size_t i = 1; i < marker->backSettings.size(); ++i) {
        EXPECT_GT(marker->backSettings[i].powerCap, marker->backSettings[i - 1].powerCap);
        EXPECT_GT(marker->backSettings[i].backWidth, marker->backSettings[i - 1].backWidth);
    }
}

TEST(LevelProgressUIShare, TheBarFillsAsOpponentsGo) {
    struct Case {
        int left, atStart;
        float share;
    };
    // The share is the part of the starting opponents that is gone: 2 left of 3 gives 1/3.
    // Starting with none counts as full instead of dividing by zero, and more left than at the
    // start, 5 of 3, is held at empty.
    const Case cases[] = {{3, 3, 0.0f}, {2, 3, 1.0f / 3.0f}, {0, 3, 1.0f}, {0, 0, 1.0f}, {-1, 0, 1.0f}, {5, 3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " of " + std::to_string(c.atStart));
        EXPECT_FLOAT_EQ(LevelProgressUI::FillShare(c.left, c.atStart), c.share);
    }
}

}  // namespace
