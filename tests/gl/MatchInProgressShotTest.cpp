#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainSceneShot.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/JoystickGameStarter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "services/LocalizationManager.h"
#include "ui/DeathMatchAgentUI.h"
#include "ui/DeathMatchUI.h"
#include "ui/TextParent.h"
#include "world/FxManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped main scene two seconds into a match against bots, drawn with
// the real renderer.
class MatchInProgressShot : public MainSceneShot {
protected:
    MatchInProgressShot() : MainSceneShot(19) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        LocalizationManager::SetLanguage("EN");
        store->SetInt("current_win", 4);
        store->SetString("player_name", "Quackers");
    }

    // Pixels inside the label's rectangle close to its own colour: a
    // coloured label (a marker's name) is on screen where it should be.
    int PixelsOfItsColour(Text* label) const {
        Vector3 corners[4];
        label->rectTransform()->GetWorldCorners(corners);
        int count = 0;
        for (int y = static_cast<int>(corners[0].y); y <= static_cast<int>(corners[2].y); ++y)
            for (int x = static_cast<int>(corners[0].x); x <= static_cast<int>(corners[2].x); ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                const float dr = p[0] / 255.0f - label->color.r, dg = p[1] / 255.0f - label->color.g,
                            db = p[2] / 255.0f - label->color.b;
                if (std::sqrt(dr * dr + dg * dg + db * db) < 0.12f) ++count;
            }
        return count;
    }
};

// The countdown, the kill counter and the level strip read glyph by glyph,
// and the player's marker shows its name in its colour over the duck. The
// frame is written to the temporary folder (match_in_progress.png).
TEST_F(MatchInProgressShot, TheDisplayShowsCountdownCountersAndMarkers) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(60);
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(120);
    auto* driver = scene->Find("GameController")->GetComponent<DMGameController>();
    ASSERT_TRUE(driver->IsGameStarted());
    ASSERT_FALSE(driver->IsLevelEnded());
    Read();
    Save("match_in_progress.png");

    Text* timer = Label("UI/Gameplay/Timer/Label");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->text == "01:58" || timer->text == "01:59") << timer->text;
    ExpectInk(timer, "countdown");
    ExpectInk(Label("UI/Gameplay/Kills/Count"), "kill counter");
    ExpectInk(Label("UI/Gameplay/Progress/NextLevel/Number"), "next level number");

    auto* display = scene->Find("UI/Gameplay")->GetComponent<DeathMatchUI>();
    ASSERT_GE(display->AgentUICount(), 3u);
    DeathMatchAgentUI* mine = display->GetAgentUI(0);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->nickLabel);
    EXPECT_EQ(mine->nickLabel->text, "Quackers");
    EXPECT_GE(PixelsOfItsColour(mine->nickLabel.get()), 30) << "the player's name is not drawn over the duck";
}

namespace {
Rect ScreenBox(RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                            std::max(c[0].y, c[2].y));
}

// The drawn extent of a label's text (its lines, not its whole box).
Rect InkBox(Text* label) {
    const TextLayoutResult& l = label->layout();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const TextLine& line : l.lines) {
        x0 = std::min(x0, line.x);
        x1 = std::max(x1, line.x + line.width);
        y1 = std::max(y1, line.top);
        y0 = std::min(y0, line.top - line.height);
    }
    Vector3 a = label->transform()->TransformPoint({x0, y0, 0});
    Vector3 b = label->transform()->TransformPoint({x1, y1, 0});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
}  // namespace

// Readability at phone size: with the longest name, the "+n" label and the
// praise stay clear of the player's name and marker through their whole
// rise (until it fades), and a duck far off screen puts its marker on the border with an
// arrow pointing towards it. The frame is written as match_labels.png.
TEST_F(MatchInProgressShot, FloatingLabelsKeepClearOfTheMarkerAndEdgeMarkersPoint) {
    store->SetString("player_name", "Sir Quackington the Third");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(10);
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(90);  // the camera has settled behind the duck, the fader is gone
    auto* driver = scene->Find("GameController")->GetComponent<DMGameController>();
    ASSERT_TRUE(driver->IsGameStarted());
    DeathMatchAgent* player = driver->dmController->GetAgent(0);
    DeathMatchAgent* bot = driver->dmController->GetAgent(1);
    ASSERT_TRUE(player && bot);
    auto* display = scene->Find("UI/Gameplay")->GetComponent<DeathMatchUI>();
    DeathMatchAgentUI* mine = display->GetAgentUI(0);
    DeathMatchAgentUI* theirs = display->GetAgentUI(1);
    ASSERT_TRUE(mine && theirs && theirs->edgeArrow);

    GameObject* plus = FxManager::Instance()->SpawnGameUIEffect(FxManager::FxType::PowerPlusLabel,
                                                                player->GetUIPosition(), Quaternion::identity());
    ASSERT_NE(plus, nullptr);
    plus->GetComponentInChildren<TextParent>(true)->SetText("+12");
    GameObject* great = FxManager::Instance()->SpawnGameUIEffect(FxManager::FxType::GreatLabel,
                                                                 player->GetUIPosition(), Quaternion::identity());
    ASSERT_NE(great, nullptr);
    // Both show over the player's duck, wherever the duck is on the screen.
    const Vector3 duckOnScreen = Camera::main()->WorldToScreenPoint(player->GetUIPosition());
    EXPECT_NEAR(plus->transform()->position().x, duckOnScreen.x, 1.0f);
    EXPECT_NEAR(plus->transform()->position().y, duckOnScreen.y, 1.0f);
    Text* plusLabel = plus->GetComponentInChildren<Text>(true);
    Text* greatLabel = great->GetComponentInChildren<Text>(true);
    for (int frame = 0; frame < 36; ++frame) {
        // The bot is held far to the player's left and behind it, off screen.
        bot->transform()->SetPosition(player->transform()->position() + Vector3(-60.0f, 0.0f, -25.0f));
        Frames(1);
        const Rect name = InkBox(mine->nickLabel.get());
        const Rect plate = ScreenBox(mine->back->rectTransform());
        for (Text* label : {plusLabel, greatLabel}) {
            if (!label->isActiveAndEnabled()) continue;
            const Rect ink = InkBox(label);
            EXPECT_FALSE(ink.Overlaps(name)) << "'" << label->text << "' over the name, frame " << frame;
            EXPECT_FALSE(ink.Overlaps(plate)) << "'" << label->text << "' over the marker, frame " << frame;
        }
        if (frame == 8) {
            Read();
            Save("match_labels.png");
        }
    }
    // The bot's marker waits on the left border; its arrow is shown and
    // points left, away from the screen's middle, towards the duck.
    ASSERT_TRUE(theirs->edgeArrow->gameObject()->activeInHierarchy());
    EXPECT_FALSE(theirs->nickLabel->gameObject()->activeSelf());
    const Vector3 arrowAt = theirs->edgeArrow->position();
    const Vector3 markerAt = theirs->transform()->position();
    EXPECT_LT(arrowAt.x, markerAt.x - 10.0f);
    EXPECT_FALSE(mine->edgeArrow->gameObject()->activeInHierarchy()) << "the player's own duck is on screen";
}

}  // namespace
