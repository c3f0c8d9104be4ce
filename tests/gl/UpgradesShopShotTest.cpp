#include <gtest/gtest.h>

#include <string>

#include "MainSceneShot.h"
#include "platform/anim/AnimationModule.h"
#include "platform/assets/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Text.h"
#include "progress/PlayerLevelups.h"
#include "progress/UnitLevelups.h"
#include "services/LocalizationManager.h"
#include "ui/GameMessagesManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

using Param = PlayerLevelups::PlayerParameterType;

// The lobby's upgrade panel and the unit-upgrade screen drawn with the real
// renderer: a profile past the first level with the boost time at its top.
class UpgradesShopShotTest : public MainSceneShot {
protected:
    UpgradesShopShotTest() : MainSceneShot(13) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        AnimationModule::Install(false);
        LocalizationManager::SetLanguage("EN");
        levelups = Assets::Load<PlayerLevelups>("PlayerLevelups");
        ASSERT_NE(levelups, nullptr);
        top = static_cast<int>(levelups->GetParameterByType(Param::SpeedPowerupDuration).levels.size());
        store->SetInt("current_win", 6);
        store->SetInt("coins", 1250);
        store->SetInt("upgrades_lvl_0", top);
        store->SetInt("upgrades_lvl_3", 2);
    }
    GameObject* Find(const std::string& path) const { return SceneManager::GetActiveScene()->Find(path); }

    PlayerLevelups* levelups = nullptr;
    int top = 0;
};

// The four buttons read their levels and prices (the top one its max mark);
// the unit-upgrade screen its level and price. Frames are written to the
// temporary folder (lobby_upgrades.png, unit_upgrade.png) for a look.
TEST_F(UpgradesShopShotTest, PanelAndUnitScreenShowLevelsPricesAndTheMaxMark) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(60);  // the fader has faded in and the buttons have popped in
    Read();
    Save("lobby_upgrades.png");
    const std::string panel = "UI/Lobby/MainMenu/Upgrades/Upgrade";
    const int levels[4] = {top, 1, 1, 2};
    for (int type = 0; type < 4; ++type) {
        const std::string button = panel + std::to_string(type);
        Text* title = Label(button + "/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, Formatter::Format(LocalizationManager::GetText("upgrade_title_" + std::to_string(type)),
                                                 {levels[type]}));
        ExpectInk(title, "title " + std::to_string(type));
        const bool atTop = type == 0;
        EXPECT_EQ(Find(button + "/Max")->activeInHierarchy(), atTop) << type;
        EXPECT_EQ(Find(button + "/Price/Plate")->activeInHierarchy(), !atTop) << type;
        if (atTop) {
            ExpectInk(Label(button + "/Max/Label"), "max mark");
        } else {
            Text* price = Label(button + "/Price/Plate/Amount");
            EXPECT_EQ(price->text,
                      std::to_string(levelups->GetLevelBalance(static_cast<Param>(type), levels[type]).nextLevelPrice));
            ExpectInk(price, "price " + std::to_string(type));
        }
    }

    Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowUnitUpgradeUI();
    Frames(40);
    Read();
    Save("unit_upgrade.png");
    auto* ladder = Assets::Load<UnitLevelups>("UnitLevelups");
    Text* level = Label("UI/UnitUpgrade/Card/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text, LocalizationManager::GetText("skill_speed_lvl") + "1");
    Text* price = Label("UI/UnitUpgrade/Buy/Amount");
    EXPECT_EQ(price->text, std::to_string(ladder->GetUnitUpgradePrice(1)));
    ExpectInk(price, "unit price");
    ExpectInk(Label("UI/UnitUpgrade/Card/Title"), "unit screen title");
    EXPECT_TRUE(Find("UI/UnitUpgrade/Buy/Mark")->activeInHierarchy()) << "affordable: marked";
}

}  // namespace
