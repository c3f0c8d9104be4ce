/*
 * Checks in the shipped main scene where the camera rig looks and when it changes over. Build()
 * creates level 1, finds the rig, the observer and the first agent, and subscribes a counter to
 * the fade-out event; each test calls it first. Two tests then take the two possible orders,
 * fade-out before match start and match start before fade-out, and compare the follower's target,
 * offset and smooth time with the observer's own settings. The last one raises the shake event and
 * watches the main camera leave its rest pose and return.
 */
#include <gtest/gtest.h>

#include "core/ScriptableEvent.h"
#include "match/ArenaSceneFixture.h"
#include "match/DeathMatchAgentPower.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/CameraShaker.h"
#include "world/CameraSmoothFollowDMPower.h"
#include "world/SceneCameraObserver.h"
#include "world/SmoothFollow.h"
#include "world/SmoothRotate.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The shipped main scene: the rig looks at the level in the lobby, moves to
// the player switchTime after the fader has uncovered the scene, and follows
// the player tightly once the match starts.
class SceneCameraObserverTest : public ArenaSceneFixture {
protected:
    // A failed ASSERT leaves only this function and not the test that called it. The subscription
    // comes last, so fadeOut stays null if an earlier check stops the build.
    void Build() {
        BuildLevel(1);
        rig = scene->Find("CameraRig");
        ASSERT_NE(rig, nullptr);
        follow = rig->GetComponent<SmoothFollow>();
        observer = scene->Find("GameController")->GetComponent<SceneCameraObserver>();
        ASSERT_NE(observer, nullptr);
        level = scene->Find("GameLevelRoot")->transform();
        player = AgentOf(0)->transform();
        fadeOut = Assets::Load<ScriptableEvent>("OnSceneFadeOut");
        fadeOut->Subscribe(&fadeOuts);
    }

    void TearDown() override {
        // The event holds a pointer to a counter inside this fixture, so it must be released
        // before the fixture is destroyed. The null check covers a Build that stopped early.
        if (fadeOut) fadeOut->Unsubscribe(&fadeOuts);
        ArenaSceneFixture::TearDown();
    }

    // Runs frames until the fader has raised its fade-out (at most 5 s).
    void UntilFadeOut() {
        for (int i = 0; i < 250 && fadeOuts.raises == 0; ++i) Frames(1);
        ASSERT_EQ(fadeOuts.raises, 1);
    }

    GameObject* rig = nullptr;
    SmoothFollow* follow = nullptr;
    SceneCameraObserver* observer = nullptr;
    Transform* level = nullptr;
    Transform* player = nullptr;
    ScriptableEvent* fadeOut = nullptr;
    RaiseCounter fadeOuts;
};

TEST_F(SceneCameraObserverTest, LobbyLooksAtTheLevelThenSwitchesToThePlayerAfterTheFadeOut) {
    Build();
    EXPECT_EQ(follow->target.get(), level);
    EXPECT_EQ(follow->GetOffset(), observer->levelOffset);
    EXPECT_EQ(rig->transform()->position(), level->position() + observer->levelOffset);  // stuck there

    UntilFadeOut();
    // The switch time is turned into frames and approached from both sides: a value of 1 s would
    // give 50 frames, checked at 45 and again at 55. The margin also absorbs the fraction lost in
    // the cast.
    Frames(static_cast<int>(observer->switchTime / 0.02f) - 5);  // just before the switch
    EXPECT_EQ(follow->target.get(), level);
    EXPECT_FALSE(observer->IsOnPlayer());
    Frames(10);
    EXPECT_EQ(follow->target.get(), player);
    EXPECT_EQ(follow->GetOffset(), observer->playerOffset);
    EXPECT_FLOAT_EQ(follow->smoothTime, observer->focusSmoothTime);
    EXPECT_EQ(rig->GetComponent<SmoothRotate>()->GetTargetEulers(), observer->playerEulers);

    // The rig settles over the player.
    Frames(150);
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), player->position() + follow->GetOffset()), 0.1f);
    // Exact equality is possible because the rotation smoother ends on the target itself and not
    // merely near it.
    EXPECT_EQ(rig->transform()->localRotation(), Quaternion::Euler(observer->playerEulers));

    // Starting the match exchanges the slower focus time for the follow time and gives the rig the
    // player's power as the source for its offset.
    StartByJoystick();
    EXPECT_FLOAT_EQ(follow->smoothTime, observer->followSmoothTime);
    EXPECT_TRUE(observer->IsFollowingPlayer());
    EXPECT_EQ(rig->GetComponent<CameraSmoothFollowDMPower>()->GetUnitPower(),
              AgentOf(0)->GetComponent<DeathMatchAgentPower>());
}

TEST_F(SceneCameraObserverTest, AMatchStartedBeforeTheSwitchFollowsThePlayerAtOnceAndForGood) {
    Build();
    StartByJoystick();  // well before the fader is done
    // Confirms the order this test depends on: the match is running and no fade-out has come yet.
    EXPECT_EQ(fadeOuts.raises, 0);
    EXPECT_EQ(follow->target.get(), player);
    EXPECT_FLOAT_EQ(follow->smoothTime, observer->followSmoothTime);

    UntilFadeOut();  // the late fade-out must not bring the slower focus back
    // Runs 10 frames beyond the moment at which the delayed switch would have happened.
    Frames(static_cast<int>(observer->switchTime / 0.02f) + 10);
    EXPECT_EQ(follow->target.get(), player);
    EXPECT_FLOAT_EQ(follow->smoothTime, observer->followSmoothTime);
}

TEST_F(SceneCameraObserverTest, TheShakeEventShakesTheMainCameraAndItComesBackToRest) {
    Build();
    CameraShaker* shaker = CameraShaker::Instance();
    ASSERT_NE(shaker, nullptr);
    Transform* camera = shaker->transform();
    // The rest pose is taken in local space, so movement of a parent does not count as shake.
    const Vector3 rest = camera->localPosition();
    const Quaternion restRotation = camera->localRotation();
    Assets::Load<ScriptableEvent>("CameraShakeEvent")->Invoke();
    EXPECT_EQ(shaker->ActiveShakes(), 1);
    float moved = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        // The largest distance is kept, since a shake can pass through the rest position on a
        // given frame.
        moved = std::max(moved, Vector3::Distance(camera->localPosition(), rest));
    }
    EXPECT_GT(moved, 0.01f);
    Frames(40);  // past fade-in + fade-out
    EXPECT_EQ(shaker->ActiveShakes(), 0);
    EXPECT_LT(Vector3::Distance(camera->localPosition(), rest), 1e-4f);
    EXPECT_LT(Quaternion::Angle(camera->localRotation(), restRotation), 1e-2f);
}

}  // namespace
