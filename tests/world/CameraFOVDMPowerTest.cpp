/*
 * Checks three components that drive a camera's field of view: from a unit's power, from joystick
 * input and from an object's yaw. Each test adds one driver to the inactive driverObject, sets its
 * fields and then activates it. Frames then carry the input to a target or to the camera itself,
 * and the tests read whichever of the two shows the rule.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Application.h"
#include "match/DeathMatchAgentPower.h"
#include "match/InputControls.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/CameraFOVByObjectRotation.h"
#include "world/CameraFOVDMPower.h"
#include "world/CameraFieldOfViewUpdate.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The field-of-view drivers around the main camera (field of view 60).
class CameraFOVDMPowerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderModule::Register();
        Application::RegisterTypes();
        GameObject* go = GameObject::Create("Main Camera");
        // The power test hands its driver no camera and relies on this one being the scene's main
        // camera.
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60.0f;
        driverObject = GameObject::Create("Drivers");
        driverObject->SetActive(false);
    }

    Camera* camera = nullptr;
    GameObject* driverObject = nullptr;
};

TEST_F(CameraFOVDMPowerTest, PowerTargetIsUnclampedAndTheViewEasesTowardsIt) {
    auto* fov = driverObject->AddComponent<CameraFOVDMPower>();
    GameObject* duck = GameObject::Create("Duck");
    auto* power = duck->AddComponent<DeathMatchAgentPower>();
    driverObject->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(fov->GetFieldOfViewTarget(), 50.0f);  // no source yet: the narrow end

    fov->SetUnitPower(power);
    struct Case {
        int power;
        float target;
    };
    // The targets follow 50 + 0.4 * power, so 150 gives 110, beyond the 90 reached at 100.
    for (const Case& c : {Case{50, 70.0f}, Case{100, 90.0f}, Case{150, 110.0f}}) {
        // ChangePower adds a difference, so the current power is subtracted to land on c.power.
        power->ChangePower(c.power - power->GetPower());
        Frames(1);
        EXPECT_FLOAT_EQ(fov->GetFieldOfViewTarget(), c.target) << c.power;
    }
    // Each step moves valueSpeed x step of the remaining way: slowly, never past.
    const float before = camera->fieldOfView;
    // With the view still near 60, one step is about 50 * 0.3 * 0.02 = 0.3 degrees.
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView - before, (110.0f - before) * 0.3f * 0.02f, 1e-3f);
    // Each frame keeps 0.994 of the gap, so 5000 frames leave next to nothing. The upper bound
    // checks that the view comes from below without overshooting.
    Frames(5000);
    EXPECT_NEAR(camera->fieldOfView, 110.0f, 0.5f);
    EXPECT_LE(camera->fieldOfView, 110.0f);
}

TEST_F(CameraFOVDMPowerTest, MaxPowerOfZeroIsRejectedWhenItWakes) {
    // The error is logged on waking, so the capture has to be open before SetActive. The rejected
    // value is also replaced by the default.
    LogCapture capture;
    auto* fov = driverObject->AddComponent<CameraFOVDMPower>();
    fov->maxPower = 0;
    driverObject->SetActive(true);
    EXPECT_TRUE(capture.ContainsError("maxPower must be above 0"));
    EXPECT_EQ(fov->maxPower, CameraFOVDMPower::kDefaultMaxPower);
}

TEST_F(CameraFOVDMPowerTest, JoystickInputWidensTheViewUpToItsMaximumOnly) {
    auto input = std::make_unique<InputControls>();
    InputControls* controls = input.get();
    Assets::Register("TestInput", std::move(input));
    auto* fov = driverObject->AddComponent<CameraFieldOfViewUpdate>();
    fov->inputControls = Ref<InputControls>(controls);
    driverObject->SetActive(true);
    struct Case {
        float x, y;
        float target;
    };
    // Keys held on a diagonal give an input of length 1.41: held at the maximum.
    for (const Case& c : {Case{0, 0, 40.0f}, Case{0.6f, 0.8f, 60.0f}, Case{0, 0.5f, 50.0f}, Case{1, 1, 60.0f},
                          Case{-3, 0, 60.0f}}) {
        // The target is 40 + 20 * the input's length, with the length held at 1: (0, 0.5) gives
        // 50, while (-3, 0) gives 60 and not 100.
        controls->SetAxis(c.x, c.y);
        Frames(1);
        EXPECT_NEAR(fov->GetFieldOfViewTarget(), c.target, 1e-4f) << c.x << "," << c.y;
    }
}

TEST_F(CameraFOVDMPowerTest, ObjectYawFoldsAroundHalfATurn) {
    GameObject* turner = GameObject::Create("Turner");
    auto* fov = driverObject->AddComponent<CameraFOVByObjectRotation>();
    fov->cam = Ref<Camera>(camera);
    fov->target = Ref<Transform>(turner->transform());
    // A straight line from 0 to 1 makes the change proportional to the turn. A yaw of 315 is 45
    // degrees from rest, so the view is 60 - 5 * 45 / 180 = 58.75. That case follows the one at
    // 55, so the result must come from the resting view and not from the current one.
    fov->curve = AnimationCurve::Linear(0, 0, 1, 1);
    driverObject->SetActive(true);
    struct Case {
        float yaw;
        float fov;
    };
    // 60 at rest, 55 when turned right round.
    for (const Case& c : {Case{0, 60.0f}, Case{90, 57.5f}, Case{270, 57.5f}, Case{180, 55.0f}, Case{315, 58.75f}}) {
        turner->transform()->SetLocalEulerAngles({0, c.yaw, 0});
        Frames(1);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f) << c.yaw;
    }
}

}  // namespace
