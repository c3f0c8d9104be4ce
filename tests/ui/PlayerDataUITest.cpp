#include <gtest/gtest.h>

#include "LobbyUIFixture.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "ui/PlayerDataUI.h"
#include "ui/SmoothValueLabel.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class PlayerDataUITest : public LobbyUIFixture {
protected:
    PlayerDataUI* Counter() const { return Find("UI/Lobby/MainMenu/Coins")->GetComponent<PlayerDataUI>(); }
    std::string Shown(PlayerDataUI* counter) const { return counter->coinsLabel->GetComponent<Text>()->text; }
};

// The lobby's counter listens only while it is enabled: hidden, a coin change
// neither counts nor bounces it; shown again, it listens and reads the coins.
TEST_F(PlayerDataUITest, ListensOnlyWhileEnabled) {
    LoadMain(5, 300);
    PlayerDataUI* counter = Counter();
    ASSERT_TRUE(profile->HasListener(counter));
    EXPECT_EQ(Shown(counter), "300");

    counter->gameObject()->SetActive(false);
    EXPECT_FALSE(profile->HasListener(counter));
    profile->AddCoins(40, false);
    Frames(60);
    EXPECT_EQ(Shown(counter), "300");
    EXPECT_FALSE(counter->IsBouncing());

    counter->gameObject()->SetActive(true);
    EXPECT_TRUE(profile->HasListener(counter));
    EXPECT_EQ(Shown(counter), "340");
    profile->SpendCoins(40);
    EXPECT_TRUE(counter->IsBouncing());
    Frames(60);
    EXPECT_EQ(Shown(counter), "300");
}

// After the main scene is loaded again (as after every match) the profile
// holds only the new scene's counter: coin changes reach it and nothing of
// the old scene.
TEST_F(PlayerDataUITest, SceneReloadLeavesOnlyTheNewCounterListening) {
    LoadMain(5, 100);
    Ref<PlayerDataUI> old(Counter());
    PlayerData::IPlayerDataListener* oldListener = old.get();
    ASSERT_TRUE(profile->HasListener(oldListener));

    SceneManager::LoadScene("Main");
    Frames(3);
    FindLobby();
    EXPECT_FALSE(old);
    PlayerDataUI* fresh = Counter();
    ASSERT_NE(fresh, oldListener);
    EXPECT_TRUE(profile->HasListener(fresh));

    profile->AddCoins(25, false);
    Frames(60);
    EXPECT_EQ(Shown(fresh), "125");
}

// A gain waits 0.75 s before the counter bounces; a purchase bounces at once.
TEST_F(PlayerDataUITest, GainBouncesLatePurchaseAtOnce) {
    struct Case {
        int change;
        bool scaledWithinHalfSecond;
    };
    const Case cases[] = {{+50, false}, {-50, true}};
    for (const Case& c : cases) {
        LoadMain(5, 200);
        PlayerDataUI* counter = Counter();
        Transform* body = counter->coinsObject->transform();
        if (c.change > 0) profile->AddCoins(c.change, false);
        else profile->SpendCoins(-c.change);
        bool scaled = false;
        for (int i = 0; i < 25 && !scaled; ++i) {  // half a second at 50 frames a second
            Frames(1);
            scaled = body->localScale() != Vector3(1, 1, 1);
        }
        EXPECT_EQ(scaled, c.scaledWithinHalfSecond) << "change " << c.change;
        Frames(60);
        EXPECT_EQ(body->localScale(), Vector3(1, 1, 1)) << "change " << c.change;
        EXPECT_EQ(Shown(counter), std::to_string(200 + c.change));
    }
}

}  // namespace
