/*
 * Checks an upgrade ladder: the price of each level, the parameters gathered up to a level, and
 * the speed it gives a unit.
 */
#include <gtest/gtest.h>

#include <map>

#include "match/MoveableBody.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "progress/UnitLevelups.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Type = UnitLevelups::UnitParameterType;

class UnitLevelupsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ladder.startSpeed = 3.0f;
        // Three steps make four levels, since level 1 is the start without a step. The speed is
        // carried under SpeedPowerupDuration.
        ladder.levels = {{100, {Type::SpeedPowerupDuration, 3.5f}},
                         {200, {Type::MagnetDuration, 2.0f}},
                         {400, {Type::SpeedPowerupDuration, 4.5f}}};
    }
    UnitLevelups ladder;
};

TEST_F(UnitLevelupsTest, PricesAndTopLevel) {
    EXPECT_EQ(ladder.GetUnitMaxLevel(), 4);
    // The price is for leaving a level: 3 to 4 costs 400, while the top level and those outside
    // the ladder give 0.
    for (const auto& [level, price] : {std::pair{0, 0}, std::pair{1, 100}, std::pair{3, 400}, std::pair{4, 0},
                                       std::pair{-3, 0}, std::pair{99, 0}})
        EXPECT_EQ(ladder.GetUnitUpgradePrice(level), price) << level;
}

TEST_F(UnitLevelupsTest, ParametersTakeEachStepInTurn) {
    std::map<Type, float> p{{Type::MagnetDuration, 9.0f}};
    ladder.GetUnitParameters(p, 1);
    EXPECT_EQ(p, (std::map<Type, float>{{Type::SpeedPowerupDuration, 3.0f}})) << "cleared, only the start speed";
    // Level 3 takes the first two steps, so 3.5 replaces the start speed and 4.5 is not reached
    // yet.
    ladder.GetUnitParameters(p, 3);
    EXPECT_EQ(p, (std::map<Type, float>{{Type::SpeedPowerupDuration, 3.5f}, {Type::MagnetDuration, 2.0f}}));
    ladder.GetUnitParameters(p, 40);  // past the top: every step, nothing read past the ladder
    EXPECT_FLOAT_EQ(p[Type::SpeedPowerupDuration], 4.5f);

    GameObject* unit = GameObject::Create("Unit");
    auto* body = unit->AddComponent<MoveableBody>();
    ladder.ApplyLevel(unit, 2);
    EXPECT_FLOAT_EQ(body->GetMaxSpeed(), 3.5f);
}

}  // namespace
