#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "core/TimerBehaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui/CoinsEffect.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// A burst effect on a 1080x1920 canvas with a coin template, a start at the
// lower left and a target at the upper right.
class CoinsEffectTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        Transform* canvas = MakeCanvas();
        effect = MakeRect("Effect", canvas, {540, 960}, {1080, 1920})->gameObject()->AddComponent<CoinsEffect>();
        RectTransform* coin = MakeRect("Coin", canvas, {0, 0}, {80, 80});
        coin->gameObject()->AddComponent<TimerBehaviour>();
        coin->gameObject()->SetActive(false);
        effect->coinTemplate = Ref<Transform>(coin);
        effect->dispersionRadius = 100.0f;
        from = MakeRect("From", canvas, {200, 300}, {10, 10});
        to = MakeRect("To", canvas, {900, 1800}, {10, 10});
    }
    CoinsEffect* effect = nullptr;
    Transform* from = nullptr;
    Transform* to = nullptr;
};

TEST_F(CoinsEffectTest, FirstBurstSizesThePoolForGood) {
    effect->ShowEffect(from, to, 3);
    EXPECT_EQ(effect->PoolSize(), 3u);
    EXPECT_EQ(effect->ActiveCoins(), 3);
    Frames(110);  // 2.2 s: every coin has landed and been put away
    EXPECT_EQ(effect->ActiveCoins(), 0);
    effect->ShowEffect(from, to, 50);
    EXPECT_EQ(effect->PoolSize(), 3u) << "a later burst flies the pool it finds";

    CoinsEffect* other = MakeRect("Other", effect->transform()->parent(), {540, 960}, {10, 10})
                             ->gameObject()->AddComponent<CoinsEffect>();
    other->coinTemplate = effect->coinTemplate;
    other->ShowEffect(from, to, 0);
    EXPECT_EQ(other->PoolSize(), 10u) << "count 0: coinsCount coins";
}

TEST_F(CoinsEffectTest, CoinsSpringOutThenFlyToWhereTheTargetWas) {
    effect->ShowEffect(from, to, 4);
    to->SetPosition(Vector3(0, 0, 0));  // the counter moves on: the coins do not follow
    Frames(25);                          // 0.5 s: sprung out around the start
    for (size_t i = 0; i < effect->PoolSize(); ++i) {
        Transform* coin = effect->transform()->GetChild(static_cast<int>(i));
        EXPECT_LE((coin->position() - from->position()).magnitude(), 100.0f + 1e-3f);
    }
    // A second burst while the first is in flight restarts every coin from
    // the new start; none keeps its old flight.
    effect->ShowEffect(to, from, 4);
    for (size_t i = 0; i < effect->PoolSize(); ++i)
        EXPECT_EQ(effect->transform()->GetChild(static_cast<int>(i))->position(), to->position());
    Frames(45);  // 0.9 s after the second burst: all coins are still flying (d >= 0.5, flight 1 s)
    EXPECT_EQ(effect->ActiveCoins(), 4);
    Frames(60);
    EXPECT_EQ(effect->ActiveCoins(), 0);
}

TEST_F(CoinsEffectTest, DisablingStopsTheCoins) {
    effect->ShowEffect(from, to, 2);
    Frames(1);
    EXPECT_TRUE(Tweens::IsTweening(effect->transform()->GetChild(0)));
    effect->gameObject()->SetActive(false);
    EXPECT_FALSE(Tweens::IsTweening(effect->transform()->GetChild(0)));
    effect->gameObject()->SetActive(true);
    EXPECT_EQ(effect->ActiveCoins(), 0);
}

}  // namespace
