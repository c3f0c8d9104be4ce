#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainSceneShot.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/JoystickGameStarter.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/Transform.h"
#include "world/FoamController.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The first arena with its foam, two seconds into a match, drawn from the
// match camera at phone size.
class FoamTrailShot : public MainSceneShot {
protected:
    FoamTrailShot() : MainSceneShot(23) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        store->SetInt("current_win", 1);
    }

    // Light and nearly grey: the foam's shade under the arena's light.
    static bool IsFoam(const Color& c) {
        return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f && std::fabs(c.r - c.b) < 0.12f;
    }
    static bool IsWater(const Color& c) { return c.b > c.r + 0.2f && c.r < 0.6f; }
};

// The player swims straight ahead from its spawn point: behind it lies a
// lane of open water through the foam, while the foam stands white around
// it. The frame is written to the temporary folder (foam_trail.png).
TEST_F(FoamTrailShot, TheEatenTrailBehindThePlayerShowsTheWater) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(30);
    auto* grid = Assets::Load<FoamController>("FoamController");
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->width(), 0) << "the arena has no foam";
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    DeathMatchAgent* player = registry->GetAgent(0);
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->transform()->position();

    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(100);
    auto* driver = scene->Find("GameController")->GetComponent<DMGameController>();
    ASSERT_TRUE(driver->IsGameStarted());
    ASSERT_TRUE(registry->GetAgent(0)) << "the player was knocked out";
    const Vector3 end = player->transform()->position();
    ASSERT_GT(Vector3::Distance(start, end), 4.0f) << "the player did not swim";
    Read();
    Save("foam_trail.png");

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The first stretch of the lane, from the spawn point to above the
    // player's marker, shows the water: most samples (a toy lying in the
    // lane covers a few).
    const Vector3 path = end - start;
    const Vector3 side = Vector3::Cross(Vector3::up(), path.normalized());
    int open = 0, samples = 0;
    for (float t = 0.05f; t <= 0.3f; t += 0.025f)
        for (float s : {-0.3f, 0.0f, 0.3f}) {
            const Vector3 p = start + path * t + side * s;
            ++samples;
            if (IsWater(At(camera->WorldToScreenPoint({p.x, 0.0f, p.z})))) ++open;
        }
    EXPECT_GE(open * 10, samples * 6) << "no open water along the player's trail (" << open << " of " << samples
                                      << ")";
    // Three units to the side of the trail the foam is unbroken (toys lie on
    // it here and there).
    int foam = 0;
    samples = 0;
    for (float t = 0.1f; t <= 0.9f; t += 0.1f)
        for (float s : {-3.0f, 3.0f}) {
            const Vector3 p = start + path * t + side * s;
            ++samples;
            if (IsFoam(At(camera->WorldToScreenPoint({p.x, 0.1f, p.z})))) ++foam;
        }
    EXPECT_GE(foam * 2, samples) << "the foam beside the trail does not show (" << foam << " of " << samples << ")";
}

}  // namespace
