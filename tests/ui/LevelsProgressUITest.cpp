/*
 * Checks how the level strip turns the profile's current level and the balance table into icon
 * states, a label and the places of two world pictures. SetUp builds the strip by hand from bare
 * objects and wires the table and the profile into it. Each test then sets CurrentWin before it
 * calls Init, and reads the results straight from the objects without running a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/GameBalance.h"
#include "platform/assets/Assets.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "progress/PlayerData.h"
#include "services/LocalizationManager.h"
#include "ui/LevelIcon.h"
#include "ui/LevelsProgressUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// A level strip with seven icons over a table of two worlds: levels 1-9 and
// 10-14.
class LevelsProgressUITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UiModule::Install(true);
        LocalizationManager::Reset();
        auto table = std::make_unique<GameBalance>();
        for (auto [first, last] : {std::pair{1, 9}, std::pair{10, 14}}) {
            GameBalance::WorldBalance w;
            w.firstLevelIndex = first;
            w.lastLevelIndex = last;
            // Both ends of the range belong to the world, hence the + 1: 1-9 gives nine levels and
            // 10-14 gives five.
            w.levels.resize(static_cast<size_t>(last - first + 1));
            table->worlds.push_back(w);
        }
        // The plain pointer is taken before the move, because the unique_ptr is empty once Assets
        // has taken ownership.
        balance = table.get();
        Assets::Register("TestStripBalance", std::move(table));
        auto data = std::make_unique<PlayerData>();
        profile = data.get();
        Assets::Register("TestStripProfile", std::move(data));

        GameObject* root = GameObject::Create("Strip");
        root->AddComponent<RectTransform>();
        strip = root->AddComponent<LevelsProgressUI>();
        GameObject* gridObject = Child("Grid", root);
        grid = gridObject->AddComponent<GridLayoutGroup>();
        // A 64 wide cell and a gap of 12 put neighbouring icons 76 apart, the step behind the
        // expected positions below.
        grid->cellSize = {64, 64};
        grid->spacing = {12, 0};
        for (int i = 0; i < 7; ++i) {
            GameObject* icon = Child("Level", gridObject);
            auto* li = icon->AddComponent<LevelIcon>();
            for (size_t s = 0; s < li->states.size(); ++s) li->states[s] = Child("State", icon);
            li->bonusLevelMark = Child("Bonus", icon);
            icons.push_back(li);
        }
        icons[6]->gameObject()->SetActive(false);  // inactive icons count too
        strip->grid = grid;
        strip->levelLabel = Child("Label", root)->AddComponent<Text>();
        strip->currentPoolObject = Child("Current", root);
        strip->currentPoolObject->transform()->SetLocalPosition({0, -40, 0});
        strip->nextPoolObject = Child("Next", root);
        strip->currentPoolWidth = 110;
        strip->nextPoolWidth = 90;
        strip->gameBalance = balance;
        strip->playerData = profile;
    }
    GameObject* Child(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->SetParent(parent->transform(), false);
        return go;
    }
    // The index of the one active state object, or -1.
    static int ShownState(LevelIcon* icon) {
        // A second active state turns the result into -2, and it stays -2 however many follow, so
        // an icon showing two states at once can't match an expected index.
        int shown = -1;
        for (size_t s = 0; s < icon->states.size(); ++s)
            if (icon->states[s]->activeSelf()) shown = shown == -1 ? static_cast<int>(s) : -2;
        return shown;
    }

    GameBalance* balance = nullptr;
    PlayerData* profile = nullptr;
    LevelsProgressUI* strip = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<LevelIcon*> icons;
};

// Level 12 of the world 10-14: 10 and 11 done, 12 current, 13 and 14 to
// come, the two spare icons hidden; the world pictures sit at the strip's
// ends.
TEST_F(LevelsProgressUITest, IconsShowTheWorldsLevels) {
    profile->CurrentWin = 12;
    strip->Init();
    // State 2 marks a finished level, 1 the current one and 0 one still to come.
    const int expected[] = {2, 2, 1, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(icons[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(ShownState(icons[static_cast<size_t>(i)]), expected[i]) << i;
        EXPECT_FALSE(icons[static_cast<size_t>(i)]->bonusLevelMark->activeSelf()) << i;
    }
    // Five levels use icons 0 to 4. Icon 5 has to be hidden by Init, while icon 6 was already
    // inactive and must stay so.
    EXPECT_FALSE(icons[5]->gameObject()->activeSelf());
    EXPECT_FALSE(icons[6]->gameObject()->activeSelf());
    EXPECT_EQ(strip->levelLabel->text, LocalizationManager::GetText("level") + " 12");

    // Four levels apart: a = 4, h = (64 + 12) * 0.5 * 4 = 152.
    const Vector3 current = strip->currentPoolObject->transform()->localPosition();
    const Vector3 next = strip->nextPoolObject->transform()->localPosition();
    // The current picture lies its full width of 110 beyond the first icon's centre, at -262; the
    // next one lies half of both widths beyond the last, at 252.
    EXPECT_FLOAT_EQ(current.x, -152.0f - 110.0f);
    EXPECT_FLOAT_EQ(next.x, 152.0f + (110.0f + 90.0f) * 0.5f);
    EXPECT_FLOAT_EQ(current.y, -40.0f);
    // SetUp gives a height to the current picture only, so -40 here means that Init placed the
    // next one level with it.
    EXPECT_FLOAT_EQ(next.y, -40.0f);
}

// The first level of the first world: only the first icon is current.
TEST_F(LevelsProgressUITest, FirstLevelIsCurrentAndTheRestToCome) {
    profile->CurrentWin = 1;
    strip->Init();
    EXPECT_EQ(ShownState(icons[0]), 1);
    // The world has nine levels but the strip seven icons, so all are in use, including the last
    // one, which SetUp switched off and Init must switch on again.
    for (size_t i = 1; i < icons.size(); ++i) {
        EXPECT_TRUE(icons[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(ShownState(icons[i]), 0) << i;
    }
}

}  // namespace
