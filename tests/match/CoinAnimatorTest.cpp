#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "match/CoinAnimator.h"
#include "match/CoinAnimatorSettings.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "platform/tween/Tweens.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class CoinAnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TweenModule::Install(true);
    }
};

// The rise stays between its two heights whatever the collector's power.
TEST_F(CoinAnimatorTest, RiseIsClampedToItsHeights) {
    CoinAnimatorSettings settings;
    settings.minMaxY = {5.0f, 12.0f};
    settings.maxUnitPower = 100;
    for (const auto& [power, y] : {std::pair{-50, 5.0f}, std::pair{0, 5.0f}, std::pair{50, 8.5f},
                                   std::pair{200, 12.0f}})
        EXPECT_FLOAT_EQ(settings.GetTargetY(power), y) << power;
}

TEST_F(CoinAnimatorTest, ATopPowerOfZeroOrLessIsRejectedAtLoad) {
    for (int bad : {0, -3}) {
        CoinAnimatorSettings settings;
        settings.maxUnitPower = bad;
        LogCapture capture;
        settings.OnLoaded();
        EXPECT_EQ(settings.maxUnitPower, 100) << bad;
        EXPECT_TRUE(capture.ContainsError("maxUnitPower " + std::to_string(bad))) << bad;
    }
}

// A win while the pop-in is still running: the pop-in is stopped, so it
// cannot pull the body back up while the win shrinks it.
TEST_F(CoinAnimatorTest, AWinStopsThePopInFirst) {
    auto settings = std::make_unique<CoinAnimatorSettings>();
    settings->appearDuration = 2.0f;  // a pop-in slower than the win
    settings->disappearDuration = 0.5f;
    CoinAnimatorSettings* raw = settings.get();
    Assets::Register("SlowPopIn", std::move(settings));
    GameObject* coin = GameObject::Create("Coin");
    auto* animator = coin->AddComponent<CoinAnimator>();
    animator->settings = Ref<CoinAnimatorSettings>(raw);
    animator->animationType = CoinAnimator::CoinAnimationType::Obstacle;
    animator->Appear();
    Frames(2);
    animator->Win(10, false);
    Frames(40);  // 0.8 s: the win (0.5 s) is over, the pop-in would still run
    EXPECT_NEAR(coin->transform()->localScale().x, CoinAnimator::kSmallScale, 1e-4f);
    animator->Disappear(false);
    Frames(30);
    EXPECT_NEAR(coin->transform()->localScale().x, CoinAnimator::kSmallScale, 1e-4f) << "shrunk, still in the scene";
    EXPECT_FALSE(coin->IsDestroyRequested());
}

}  // namespace
