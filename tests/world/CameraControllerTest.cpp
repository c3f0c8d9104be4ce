/*
 * Checks that invoking an event shakes the camera and that the shake leaves no trace on its
 * transform. Control runs from Invoke through the controller's list of events to the scene's
 * enabled CameraShaker, whose count of active shakes and camera position the tests read. The
 * fixture must create the events before the controller's list can refer to them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreModule.h"
#include "core/ScriptableEvent.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/CameraController.h"
#include "world/CameraShaker.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// Shakes on chosen events through the scene's shaker (0.1 s in, 0.5 s out).
class CameraControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CoreModule::Register();
        WorldModule::Register();
        shakeA = Event("ShakeA");
        shakeB = Event("ShakeB");
        other = Event("Other");
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetLocalPosition({0, 10, -5});
        cam->transform()->SetLocalRotation(Quaternion::Euler(50, 0, 0));
        shaker = cam->AddComponent<CameraShaker>();
        GameObject* rig = GameObject::Create("Rig");
        // The rig stays inactive until shakeEvents is filled, so that the controller wakes with
        // its complete list.
        rig->SetActive(false);
        controller = rig->AddComponent<CameraController>();
        controller->shakeEvents = {Ref<ScriptableEvent>(shakeA), Ref<ScriptableEvent>(shakeB),
                                   Ref<ScriptableEvent>(shakeA)};
        rig->SetActive(true);
    }

    ScriptableEvent* Event(const std::string& name) {
        auto e = std::make_unique<ScriptableEvent>();
        // Taken before the move, because e is null once Assets owns the event.
        ScriptableEvent* raw = e.get();
        Assets::Register(name, std::move(e));
        return raw;
    }

    ScriptableEvent* shakeA = nullptr;
    ScriptableEvent* shakeB = nullptr;
    ScriptableEvent* other = nullptr;
    CameraShaker* shaker = nullptr;
    CameraController* controller = nullptr;
};

// No frame runs in this test, so no shake can expire and the count changes only when an event is
// accepted.
TEST_F(CameraControllerTest, EachListedEventShakesOnceOthersAndDisabledDoNot) {
    EXPECT_EQ(CameraShaker::Instance(), shaker);
    shakeA->Invoke();  // listed twice, shakes once
    EXPECT_EQ(shaker->ActiveShakes(), 1);
    shakeB->Invoke();
    EXPECT_EQ(shaker->ActiveShakes(), 2);
    other->Invoke();
    EXPECT_EQ(shaker->ActiveShakes(), 2);
    controller->SetEnabled(false);
    shakeA->Invoke();
    EXPECT_EQ(shaker->ActiveShakes(), 2);
}

TEST_F(CameraControllerTest, AShakeSwellsDiesAndLeavesTheCameraExactlyAtRest) {
    Transform* t = shaker->transform();
    const Vector3 rest = t->localPosition();
    const Quaternion restRotation = t->localRotation();
    shakeA->Invoke();
    float early = 0, peak = 0;
    // 30 frames of 0.02 s cover the whole 0.6 s shake; the first frame is only a fifth of the way
    // into the fade-in.
    for (int i = 1; i <= 30; ++i) {
        Frames(1);
        const float d = Vector3::Distance(t->localPosition(), rest);
        if (i == 1) early = d;
        peak = std::max(peak, d);
    }
    EXPECT_GT(peak, 0.02f);
    EXPECT_LT(early, peak);  // it fades in
    // Something else moving the camera meanwhile is kept.
    t->SetLocalPosition(t->localPosition() + Vector3(1, 0, 0));
    // The expected position is rest plus the shift of 1 in x, so the shake may take back only its
    // own offset.
    Frames(30);
    EXPECT_EQ(shaker->ActiveShakes(), 0);
    EXPECT_LT(Vector3::Distance(t->localPosition(), rest + Vector3(1, 0, 0)), 1e-4f);
    EXPECT_LT(Quaternion::Angle(t->localRotation(), restRotation), 1e-2f);
}

TEST_F(CameraControllerTest, WithoutAShakerTheShakeIsSkippedAndReportedOnce) {
    // Disabling the shaker clears Instance, while the controller goes on listening.
    shaker->SetEnabled(false);
    EXPECT_EQ(CameraShaker::Instance(), nullptr);
    LogCapture capture;
    shakeA->Invoke();
    shakeB->Invoke();
    EXPECT_TRUE(capture.ContainsError("no CameraShaker"));
    // Two different events went unanswered, so the report is limited across all events and not
    // once for each.
    EXPECT_EQ(capture.ErrorCount(), 1u);
}

}  // namespace
