/*
 * Checks the sine-driven pulses for colour and rotation. Pulse() builds an image with a colour
 * animation, and the tests run frames and record the extremes that are reached. They cover the
 * start phase, fixed or random, the range of the swing and its limits. The rotation test builds
 * its own object but follows the same pattern.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/SinColorAnimation.h"
#include "world/SinRotationAnimation.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The sine pulses (colour and rotation) share their phase rule. One frame is
// 0.02 s.
class SinColorAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WorldModule::Register();
        Random::InitState(11);
    }

    // The object stays inactive until the fields are set, so the animation first becomes active
    // with its final values. The image member points to the latest pulse only.
    SinColorAnimation* Pulse(bool randomStart, float speed) {
        GameObject* go = GameObject::Create("Pulse");
        go->SetActive(false);
        go->AddComponent<RectTransform>();
        image = go->AddComponent<Image>();
        auto* a = go->AddComponent<SinColorAnimation>();
        a->minColor = Color(0, 0, 0, 1);
        // Green runs to half of red, so one blend value must explain both channels.
        a->maxColor = Color(1, 0.5f, 0, 1);
        a->speed = speed;
        a->randomizeStartTime = randomStart;
        go->SetActive(true);
        return a;
    }

    Image* image = nullptr;
};

TEST_F(SinColorAnimationTest, StartsMidwayAndSwingsBetweenBothColoursEachCycle) {
    SinColorAnimation* a = Pulse(false, 2.0f);  // picks up the image on its object
    Frames(1);
    // One frame at speed 2 is 0.04 of a cycle: 0.5 + 0.5 * sin(2 * pi * 0.04) is about 0.624, just
    // inside the tolerance.
    EXPECT_NEAR(image->color.r, 0.5f, 0.13f);  // phase 0 plus one small step
    EXPECT_NEAR(image->color.g, image->color.r * 0.5f, 1e-5f);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 60; ++i) {  // more than two cycles at 2 a second
        Frames(1);
        lowest = std::min(lowest, image->color.r);
        highest = std::max(highest, image->color.r);
        EXPECT_GE(a->GetCurrentTime(), 0.0f);
        EXPECT_LE(a->GetCurrentTime(), 1.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST_F(SinColorAnimationTest, RandomStartPhasesDiffer) {
    // Speed 0 freezes the phase, so a difference can come only from the random start.
    SinColorAnimation* a = Pulse(true, 0.0f);
    SinColorAnimation* b = Pulse(true, 0.0f);
    Frames(1);
    EXPECT_NE(a->GetCurrentTime(), b->GetCurrentTime());
    for (SinColorAnimation* p : {a, b}) {
        EXPECT_GE(p->GetCurrentTime(), 0.0f);
        EXPECT_LE(p->GetCurrentTime(), 1.0f);
    }
}

TEST_F(SinColorAnimationTest, RotationWobblesWithinItsAmplitude) {
    GameObject* go = GameObject::Create("Wobble");
    go->SetActive(false);
    auto* a = go->AddComponent<SinRotationAnimation>();
    a->amplitude = {0, 0, 30};
    a->randomizeStartTime = false;
    go->SetActive(true);
    float most = -180, least = 180;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float z = go->transform()->localEulerAngles().z;
        // Angles can be reported from 0 to 360, so 330 is turned back into -30 before the extremes
        // are compared.
        if (z > 180) z -= 360;
        most = std::max(most, z);
        least = std::min(least, z);
    }
    EXPECT_NEAR(most, 30.0f, 0.1f);
    EXPECT_NEAR(least, -30.0f, 0.1f);
}

}  // namespace
