#include <gtest/gtest.h>

#include <chrono>

#include "LobbyUIFixture.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/JoystickGameStarter.h"
#include "platform/anim/AnimationModule.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/DateTimeUtils.h"
#include "progress/PlayerLevelups.h"
#include "progress/PlayerOfflineCoins.h"
#include "progress/UnitLevelups.h"
#include "ui/CoinsEffect.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"
#include "ui/OfflineCoinsButton.h"
#include "ui/PlayerUpgradeButton.h"
#include "ui/PlayerUprgadesUI.h"
#include "ui/SpriteButton.h"
#include "ui/UnitUpgrade3dView.h"
#include "ui/UnitUprgadeUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Param = PlayerLevelups::PlayerParameterType;
constexpr const char* kPanel = "UI/Lobby/MainMenu/Upgrades";

// The shipped main scene with a hand-set UTC clock, in English.
class UpgradesShopTest : public LobbyUIFixture {
protected:
    void SetUp() override {
        LobbyUIFixture::SetUp();
        AnimationModule::Install(true);  // the buttons' state machines run, as in the program
        LocalizationManager::SetLanguage("EN");
        Device::SetUtcClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(nowUnixMs)); });
        PlayerOfflineCoins::ResetRun();
        levelups = Assets::Load<PlayerLevelups>("PlayerLevelups");
        ASSERT_NE(levelups, nullptr);
    }
    void TearDown() override {
        PlayerOfflineCoins::ResetRun();
        Device::Reset();
        LobbyUIFixture::TearDown();
    }
    // The lobby after its panel's entrance (the buttons pop in one by one).
    void LoadLobby(int currentWin, int coins) {
        LoadMain(currentWin, coins);
        Frames(40);
    }
    std::string UpgradePath(int type) const { return std::string(kPanel) + "/Upgrade" + std::to_string(type); }
    PlayerUpgradeButton* UpgradeButton(int type) const {
        return Find(UpgradePath(type))->GetComponent<PlayerUpgradeButton>();
    }
    void Tap(const std::string& path) const { Find(path)->GetComponent<Button>()->onClick.Invoke(); }
    std::string LabelText(const std::string& path) const { return Find(path)->GetComponent<Text>()->text; }
    int Price(Param type, int level) const { return levelups->GetLevelBalance(type, level).nextLevelPrice; }
    int64_t NowSeconds() const { return nowUnixMs / 1000 + DateTimeUtils::UNIX_EPOCH_MILLIS / 1000; }

    int64_t nowUnixMs = 1'750'000'000'000;
    PlayerLevelups* levelups = nullptr;
};

// A purchase at exactly the price takes the coins, raises and saves the
// level, counts the purchase, and refreshes every button (now unaffordable).
TEST_F(UpgradesShopTest, APurchaseAtExactlyThePriceRefreshesEveryButton) {
    const int price = Price(Param::StartPower, 1);
    LoadLobby(3, price);
    for (int type = 0; type < 4; ++type) {
        EXPECT_EQ(LabelText(UpgradePath(type) + "/Title"),
                  Formatter::Format(LocalizationManager::GetText("upgrade_title_" + std::to_string(type)), {1}));
        EXPECT_FALSE(Find(UpgradePath(type) + "/Max")->activeSelf());
    }
    EXPECT_EQ(LabelText(UpgradePath(3) + "/Price/Plate/Amount"), std::to_string(price));
    EXPECT_TRUE(UpgradeButton(3)->spriteButton->IsEnabled());

    Tap(UpgradePath(3));
    EXPECT_EQ(profile->Coins, 0);
    EXPECT_EQ(profile->GetUpgradesLevels()[3], 2);
    EXPECT_EQ(store->GetInt("upgrades_lvl_3"), 2);
    EXPECT_EQ(store->GetInt("soft_spent_count"), 1);
    EXPECT_EQ(LabelText(UpgradePath(3) + "/Title"),
              Formatter::Format(LocalizationManager::GetText("upgrade_title_3"), {2}));
    EXPECT_EQ(LabelText(UpgradePath(3) + "/Description"),
              PlayerUpgradeButton::Describe(Param::StartPower, levelups->GetLevelBalance(Param::StartPower, 2).levelPower));
    for (int type = 0; type < 4; ++type) EXPECT_FALSE(UpgradeButton(type)->spriteButton->IsEnabled()) << type;
    Frames(3);
    EXPECT_TRUE(UpgradeButton(3)->buttonAnimator->IsInState(PlayerUpgradeButton::kBounceTrigger))
        << UpgradeButton(3)->buttonAnimator->GetCurrentStateName();

    Tap(UpgradePath(0));  // disabled look, too few coins: nothing
    EXPECT_EQ(profile->GetUpgradesLevels()[0], 1);
    EXPECT_EQ(profile->Coins, 0);
}

TEST_F(UpgradesShopTest, TheTopLevelShowsTheMaxMarkAndCannotBeBought) {
    const int top = static_cast<int>(levelups->GetParameterByType(Param::SpeedPowerupDuration).levels.size());
    store->SetInt("upgrades_lvl_0", top);
    LoadLobby(3, 1'000'000);
    EXPECT_TRUE(Find(UpgradePath(0) + "/Max")->activeSelf());
    EXPECT_FALSE(Find(UpgradePath(0) + "/Price/Plate")->activeSelf());
    EXPECT_FALSE(UpgradeButton(0)->spriteButton->IsEnabled());
    Tap(UpgradePath(0));
    auto* panel = Find(kPanel)->GetComponent<PlayerUprgadesUI>();
    panel->PerformUpgrade(Param::SpeedPowerupDuration);  // the advert path checks the top too
    EXPECT_EQ(profile->GetUpgradesLevels()[0], top);
    EXPECT_EQ(profile->Coins, 1'000'000);
}

// Durations are stored in milliseconds and shown in seconds in their
// shortest form; the other values as they stand.
TEST_F(UpgradesShopTest, DescriptionsShowTheValueInItsShortestForm) {
    LoadMain(3, 0);
    EXPECT_EQ(PlayerUpgradeButton::Describe(Param::SpeedPowerupDuration, 2500), "2.5 s");
    EXPECT_EQ(PlayerUpgradeButton::Describe(Param::MagnetDuration, 1500), "1.5 s");
    EXPECT_EQ(PlayerUpgradeButton::Describe(Param::SpeedPowerupDuration, 4000), "4 s");
    EXPECT_EQ(PlayerUpgradeButton::Describe(Param::OfflineCoins, 40), "40 coins/hour");
    EXPECT_EQ(PlayerUpgradeButton::Describe(Param::StartPower, 5), "+5 power");
}

// Two hours away: the claim button takes the offline-coins upgrade's place;
// one tap adds exactly its amount, hides it at once, and the coins fly.
TEST_F(UpgradesShopTest, OfflineCoinsAreClaimedOnceThroughTheButton) {
    store->SetString("game_start_time", std::to_string(NowSeconds() - 2 * 3600));
    LoadLobby(3, 100);
    const int perHour = levelups->GetLevelBalance(Param::OfflineCoins, 1).levelPower;
    const int reward = 2 * perHour;
    ASSERT_GE(reward, 10);
    GameObject* claim = Find(std::string(kPanel) + "/OfflineClaim");
    ASSERT_TRUE(claim->activeSelf());
    EXPECT_FALSE(Find(UpgradePath(2))->activeSelf());
    EXPECT_EQ(LabelText(std::string(kPanel) + "/OfflineClaim/Label"),
              Formatter::Format(LocalizationManager::GetText("claim_offline_coins"), {reward}));

    LogCapture capture;
    Tap(std::string(kPanel) + "/OfflineClaim");
    EXPECT_EQ(profile->Coins, 100 + reward);
    EXPECT_FALSE(claim->activeSelf()) << "hidden in the same frame";
    EXPECT_TRUE(Find(UpgradePath(2))->activeSelf());
    EXPECT_TRUE(capture.Contains("offline coins claimed: " + std::to_string(reward)));
    EXPECT_EQ(store->GetString("game_start_time"), std::to_string(NowSeconds()));
    EXPECT_GT(Find("UI/Lobby/CoinsEffect")->GetComponent<CoinsEffect>()->ActiveCoins(), 0);

    claim->GetComponent<OfflineCoinsButton>()->OnButtonClick();  // a second tap can never claim again
    EXPECT_EQ(profile->Coins, 100 + reward);
}

TEST_F(UpgradesShopTest, NoOfflineCoinsKeepsTheUpgradeButton) {
    LoadLobby(3, 100);  // the first ask starts accrual: nothing to claim
    EXPECT_FALSE(Find(std::string(kPanel) + "/OfflineClaim")->activeSelf());
    EXPECT_TRUE(Find(UpgradePath(2))->activeSelf());
}

// The unit-upgrade screen: three quick purchases play three effect copies
// at once; at the top the button goes and the level reads max.
TEST_F(UpgradesShopTest, UnitUpgradeScreenSellsTheLadder) {
    auto* ladder = Assets::Load<UnitLevelups>("UnitLevelups");
    ASSERT_NE(ladder, nullptr);
    ASSERT_GE(ladder->GetUnitMaxLevel(), 4);
    LoadLobby(3, 1'000'000);
    Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowUnitUpgradeUI();
    Frames(3);
    auto* screen = Find("UI/UnitUpgrade")->GetComponent<UnitUprgadeUI>();
    ASSERT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(LabelText("UI/UnitUpgrade/Card/Level"), LocalizationManager::GetText("skill_speed_lvl") + "1");
    EXPECT_EQ(LabelText("UI/UnitUpgrade/Buy/Amount"), std::to_string(ladder->GetUnitUpgradePrice(1)));
    EXPECT_TRUE(Find("UI/UnitUpgrade/Buy/Mark")->activeSelf());

    auto* view = Find("UI/UnitUpgrade/View")->GetComponent<UnitUpgrade3dView>();
    for (int i = 0; i < 3; ++i) Tap("UI/UnitUpgrade/Buy");
    EXPECT_EQ(profile->UnitLevel, 4);
    EXPECT_EQ(view->ActiveEffects(), 3);
    EXPECT_EQ(view->PoolSize(), 3u);
    Frames(100);  // 2 s: every copy has run its life
    EXPECT_EQ(view->ActiveEffects(), 0);

    while (profile->UnitLevel < ladder->GetUnitMaxLevel()) Tap("UI/UnitUpgrade/Buy");
    const int coins = profile->Coins;
    EXPECT_EQ(LabelText("UI/UnitUpgrade/Card/Level"),
              LocalizationManager::GetText("skill_speed_lvl") + LocalizationManager::GetText("lvl_max"));
    EXPECT_FALSE(Find("UI/UnitUpgrade/Buy")->activeSelf());
    screen->OnUpgradeButtonClick();  // at the top: the price reads 0, and still nothing is bought
    EXPECT_EQ(profile->UnitLevel, ladder->GetUnitMaxLevel());
    EXPECT_EQ(profile->Coins, coins);

    // Leaving and coming back does not list the effect in its pool again.
    Assets::Load<GameMessagesManager>("GameMessagesManager")->OnSingleScreenBackButtonClick();
    Frames(3);
    Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowUnitUpgradeUI();
    Frames(3);
    EXPECT_EQ(view->PoolSize(), 3u);
}

// The start-power upgrade bought in the lobby acts in the match that follows.
TEST_F(UpgradesShopTest, AStartPowerBoughtBeforeTheMatchRaisesTheStartPower) {
    auto startPower = [&](bool buy) {
        LoadLobby(3, Price(Param::StartPower, 1));
        if (buy) Tap(UpgradePath(3));
        Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
        Frames(1);
        auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
        return registry->GetAgent(0)->GetPower();
    };
    const int before = startPower(false);
    store->SetInt("upgrades_lvl_3", 1);
    const int after = startPower(true);
    EXPECT_EQ(after - before, levelups->GetLevelBalance(Param::StartPower, 2).levelPower -
                                  levelups->GetLevelBalance(Param::StartPower, 1).levelPower);
    EXPECT_GT(after, before);
}

}  // namespace
