#include <gtest/gtest.h>

#include "app/Application.h"
#include "match/DMScaleByPower.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchAgentPowerData.h"
#include "match/MoveableBody.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Log.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/VornholtGrowBone.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class PowerAndGrowthTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::RegisterTypes();
        Frames(1);
    }

    // An agent body with one part that scales from 1 to 3 and a marker
    // anchor that rises from 0 to 10 with the size.
    void MakeBody() {
        GameObject* go = GameObject::Create("Duck");
        go->SetActive(false);
        power = go->AddComponent<DeathMatchAgentPower>();
        scale = go->AddComponent<DMScaleByPower>();
        bone = go->AddComponent<VornholtGrowBone>();
        body = GameObject::Create("Body")->transform();
        body->SetParent(go->transform(), false);
        marker = GameObject::Create("Marker")->transform();
        marker->SetParent(go->transform(), false);
        DMScaleByPower::ScalableTransform part;
        part.target = body;
        part.modifyY = false;
        part.minScale = {1, 1, 1};
        part.maxScale = {3, 3, 3};
        scale->targets = {part};
        scale->uiTransform = marker;
        scale->uiY = {0, 10};
        scale->agentPower = power;
        scale->growBone = bone;
        scale->onScaleChange.AddListener([this] { ++scaleChanges; });
        go->SetActive(true);
    }

    // Power set, one physics step for the check, then the size animation
    // played to its end.
    void SetPowerAndSettle(int value) {
        power->ChangePower(value - power->GetPower());
        Frames(20);
    }

    DeathMatchAgentPower* power = nullptr;
    DMScaleByPower* scale = nullptr;
    VornholtGrowBone* bone = nullptr;
    Transform* body = nullptr;
    Transform* marker = nullptr;
    int scaleChanges = 0;
};

TEST_F(PowerAndGrowthTest, PowerNeverFallsBelowOne) {
    MakeBody();
    power->ChangePower(-3);
    EXPECT_EQ(power->GetPower(), 1);
    power->ChangePower(4);
    power->ChangePower(-4);
    EXPECT_EQ(power->GetPower(), 1);
}

// The size grows in whole steps of the period: 9 keeps the template's
// size, 10 heads for a tenth of full size, 19 changes nothing, 20 a fifth;
// 130 is capped at full size; a fall from 25 to 15 shrinks back to 10.
TEST_F(PowerAndGrowthTest, SizeGrowsInStepsOfTheGrowPeriod) {
    MakeBody();
    struct Step {
        int power;
        int stepped;
        float size;  // the blend of the scaling part
        int changes;  // size steps started so far
    };
    const Step steps[] = {
        {9, -1, 0.0f, 0},  {10, 10, 0.1f, 1}, {19, 10, 0.1f, 1}, {20, 20, 0.2f, 2},
        {130, 130, 1.0f, 3}, {25, 20, 0.2f, 4}, {15, 10, 0.1f, 5},
    };
    const Vector3 startScale = body->localScale();
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "power " << s.power);
        SetPowerAndSettle(s.power);
        EXPECT_EQ(scale->GetSteppedPower(), s.stepped);
        EXPECT_EQ(scaleChanges, s.changes);
        EXPECT_FALSE(scale->IsAnimating());
        if (s.stepped < 0) {
            EXPECT_EQ(body->localScale(), startScale);
            continue;
        }
        EXPECT_EQ(bone->GetLastPower(), s.stepped);
        EXPECT_NEAR(body->localScale().x, 1.0f + 2.0f * s.size, 1e-4f);
        EXPECT_NEAR(marker->localPosition().y, 10.0f * s.size, 1e-3f);
    }
}

TEST_F(PowerAndGrowthTest, TheSizeAnimationOvershootsBeforeSettling) {
    MakeBody();
    power->ChangePower(99);  // power 100: full size
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, body->localScale().x);
    }
    EXPECT_GT(largest, 3.0f);
    EXPECT_NEAR(body->localScale().x, 3.0f, 1e-4f);
}

TEST_F(PowerAndGrowthTest, SpeedAndSearchRadiusFollowPowerInFloatingPoint) {
    auto data = std::make_unique<DeathMatchAgentPowerData>();
    data->changeSpeed = true;
    DeathMatchAgentPowerData* d = data.get();
    Assets::Register("PowerData", std::move(data));
    MakeBody();
    auto* body = power->gameObject()->AddComponent<MoveableBody>();
    power->moveableBody = body;
    power->powerData = d;

    struct Case {
        int power;
        float speed;
        float radius;
    };
    for (Case c : {Case{1, 4.525f, 10.9f}, Case{50, 5.75f, 55.0f}, Case{100, 7.0f, 100.0f}, Case{130, 7.0f, 100.0f}}) {
        SCOPED_TRACE(c.power);
        EXPECT_NEAR(d->GetSpeedByPower(c.power), c.speed, 1e-4f);
        EXPECT_NEAR(d->GetFOVRadiusByPower(c.power), c.radius, 1e-3f);
    }
    power->ChangePower(49);
    EXPECT_NEAR(body->movementSpeed, 5.75f, 1e-4f);

    d->changeSpeed = false;
    body->movementSpeed = 3.0f;
    power->ChangePower(30);
    EXPECT_EQ(body->movementSpeed, 3.0f);
}

// Content with a period or a full-size power of 0 or less is refused when it
// loads; the defaults stand and nothing divides by zero.
TEST_F(PowerAndGrowthTest, NonPositivePeriodsAreRefusedWhenTheDataLoads) {
    LogCapture capture;
    auto* data = Assets::Load<DeathMatchAgentPowerData>("BadPowerData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->maxPower, DeathMatchAgentPowerData::kDefaultMaxPower);
    EXPECT_TRUE(capture.ContainsError("maxPower must be above 0"));
    EXPECT_NEAR(data->GetSpeedByPower(50), 5.75f, 1e-4f);

    GameObject* prefab = Assets::LoadPrefab("BadGrowth");
    ASSERT_NE(prefab, nullptr);
    GameObject* copy = Instantiate(prefab, nullptr);
    auto* growth = copy->GetComponent<DMScaleByPower>();
    ASSERT_NE(growth, nullptr);
    EXPECT_EQ(growth->growPeriod, DMScaleByPower::kDefaultGrowPeriod);
    EXPECT_EQ(growth->maxPower, DMScaleByPower::kDefaultMaxPower);
    EXPECT_TRUE(capture.ContainsError("growPeriod must be above 0"));
    EXPECT_TRUE(capture.ContainsError("maxPower must be above 0 (-5)"));

    copy->GetComponent<DeathMatchAgentPower>()->ChangePower(11);
    Frames(20);
    EXPECT_EQ(growth->GetSteppedPower(), 10);
}

}  // namespace
