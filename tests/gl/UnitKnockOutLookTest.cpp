#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainSceneShot.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/InputControls.h"
#include "match/JoystickHandler.h"
#include "world/UnitWinEffect.h"
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Transform.h"
#include "services/LocalizationManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped arena drawn with the real renderer while the player knocks a
// bot out right beside it.
class UnitKnockOutLookTest : public MainSceneShot {
protected:
    UnitKnockOutLookTest() : MainSceneShot(5) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        store->SetInt("current_win", 2);
    }

    // Pixels within `radius` of a screen point whose colour is within
    // `tolerance` (per channel) of `colour`.
    int CountNear(const Vector3& screen, float radius, const Color& colour, float tolerance) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float sx = static_cast<float>(x), sy = static_cast<float>(height - 1 - y);
                if ((sx - screen.x) * (sx - screen.x) + (sy - screen.y) * (sy - screen.y) > radius * radius) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                if (std::fabs(p[0] / 255.0f - colour.r) < tolerance && std::fabs(p[1] / 255.0f - colour.g) < tolerance &&
                    std::fabs(p[2] / 255.0f - colour.b) < tolerance)
                    ++count;
            }
        return count;
    }
};

// The knocked-out bot bursts into pieces that fly around where it was, and
// the praise label pops up over the player in the accent colour; when the
// player then wins, its golden ring shows. The frames
// are written to the temporary folder (knockout_burst.png,
// knockout_after.png, knockout_win.png) for a look.
TEST_F(UnitKnockOutLookTest, TheBurstAndThePraiseShowOnScreen) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Scene* scene = SceneManager::GetActiveScene();
    Frames(1);
    Input::InjectKey(KeyCode::UpArrow, true);
    Frames(2);
    Input::InjectKey(KeyCode::UpArrow, false);
    Frames(1);
    scene->Find("UI/Joystick")->GetComponent<JoystickHandler>()->SetEnabled(false);
    Assets::Load<InputControls>("PlayerInputControls")->SetAxis(0, 0);  // the player floats still

    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    DeathMatchAgent* player = registry->GetAgent(0);
    DeathMatchAgent* bot = registry->GetAgent(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    const Vector3 at = player->transform()->position();
    bot->transform()->SetPosition(at + Vector3(2.2f, 0, 1.2f));
    Frames(3);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 botScreen = camera->WorldToScreenPoint(bot->transform()->position() + Vector3(0, 0.5f, 0));
    const Vector3 playerScreen = camera->WorldToScreenPoint(player->GetUIPosition());

    registry->OnHeadCollision(0, 1);
    Frames(8);  // the kill is resolved in the next physics step; 0.14 s of burst
    Read();
    Save("knockout_burst.png");
    // The bot's body colour is still on screen around where it fell: the
    // pieces, the splash and the splat.
    const Color body = bot->GetUIColor();
    EXPECT_GT(CountNear(botScreen, 160.0f, body, 0.25f), 40) << "no pieces near the bot";

    Frames(10);
    Read();
    Save("knockout_after.png");
    // The praise label in the accent colour near the player's marker.
    EXPECT_GT(CountNear(playerScreen + Vector3(0, 120, 0), 260.0f, Color(1.0f, 0.784f, 0.239f, 1.0f), 0.12f), 150)
        << "no praise label";

    // The player wins: it turns to the camera and its golden ring shows over
    // its head (the praise label has gone by then).
    player->transform()->SetPosition(at + Vector3(0, 0, 5));
    player->OnWinMatch();
    Frames(80);
    Read();
    Save("knockout_win.png");
    auto* win = player->GetComponent<UnitWinEffect>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->winEffect);
    EXPECT_TRUE(win->winEffect->activeInHierarchy());
}

}  // namespace
