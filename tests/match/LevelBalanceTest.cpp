/*
 * Tests how a level number turns into match settings and how agents are given skins and colours,
 * using small tables built in memory. The balance tests start from one well-formed table of three
 * worlds and change a field or two before asking it for levels, coins or problems. The look tests
 * call the static functions of DMSkinsController with hand-made skins and colours, and compare the
 * pointers that come back. Objects made through the fixture belong to the Assets registry, so the
 * tests hold plain pointers to them. Where an error is expected, the LogCapture has to exist
 * before the call that logs it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "app/Application.h"
#include "match/BotsDifficulty.h"
#include "match/DMSkinsController.h"
#include "match/GameBalance.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/EngineFixture.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinData.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class LevelBalanceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::RegisterTypes();
        // A fixed seed makes the random draws repeat from run to run, so a failing round can be
        // reproduced.
        Random::InitState(99);
    }

    // Registers a new asset under the given name and returns a plain pointer to it. The registry
    // owns the object, so the pointer must not be deleted and is good only as long as the registry
    // keeps the asset.
    template <class T>
    T* Make(const std::string& name) {
        auto asset = std::make_unique<T>();
        // Taken before the move, because the unique_ptr is empty afterwards.
        T* raw = asset.get();
        Assets::Register(name, std::move(asset));
        return raw;
    }

    // Worlds 1 … 10, 11 … 20 and 21 … 30, looping from the second world; a
    // level's agent count is its own level number, so lookups can be told
    // apart.
    GameBalance* ThreeWorlds() {
        auto* balance = Make<GameBalance>("Balance");
        for (int w = 0; w < 3; ++w) {
            GameBalance::WorldBalance world;
            world.firstLevelIndex = w * 10 + 1;
            world.lastLevelIndex = w * 10 + 10;
            for (int level = world.firstLevelIndex; level <= world.lastLevelIndex; ++level) {
                GameBalance::LevelBalance entry;
                entry.playersCount = level;
                world.levels.push_back(entry);
            }
            balance->worlds.push_back(world);
        }
        // A zero-based index: world 1 is levels 11 … 20, so the loop runs over the 20 levels 11 …
        // 30.
        balance->cycledWorldIndex = 1;
        return balance;
    }

    // `count` colours with colour families 0 … count − 1.
    std::vector<Ref<UnitMaterialData>> Colours(int count) {
        std::vector<Ref<UnitMaterialData>> out;
        for (int i = 0; i < count; ++i) {
            auto* c = Make<UnitMaterialData>("Colour" + std::to_string(i));
            c->colorId = i;
            out.emplace_back(c);
        }
        return out;
    }

    // Skins with ids from 1 and no colour of their own. The looks point at elements of this
    // vector, so the caller has to keep it alive, and unchanged in size, while it uses them.
    static std::vector<UnitSkinData> PlainSkins(int count) {
        std::vector<UnitSkinData> skins(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) skins[static_cast<size_t>(i)].id = i + 1;
        return skins;
    }
};

TEST_F(LevelBalanceTest, LevelNumbersMapToTheTableAndLoopOverTheCycledWorlds) {
    GameBalance* balance = ThreeWorlds();
    EXPECT_TRUE(balance->ValidateTable().empty());
    struct Case {
        int level, cycled;
    };
    // Up to 30 a level maps to itself. Beyond that it is 11 + (level − 31) % 20: for 1000, 969 %
    // 20 is 9, which gives 20. Zero and negative numbers read as level 1.
    for (Case c : {Case{1, 1}, Case{10, 10}, Case{11, 11}, Case{30, 30}, Case{31, 11}, Case{50, 30}, Case{51, 11},
                   Case{1000, 20}, Case{0, 1}, Case{-7, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(balance->GetCycledLevelIndex(c.level), c.cycled);
        const GameBalance::LevelBalance* level = balance->GetLevelByIndex(c.level);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->playersCount, c.cycled);
        const GameBalance::WorldBalance* world = balance->GetWorldByLevelIndex(c.level);
        ASSERT_NE(world, nullptr);
        // Integer division finds the start of the world: for level 20, 19 / 10 * 10 + 1 is 11.
        EXPECT_EQ(world->firstLevelIndex, (c.cycled - 1) / 10 * 10 + 1);
    }
}

TEST_F(LevelBalanceTest, TheTablesShapeIsCheckedAndABadTableNeverCrashes) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, which lets the cases sit in
        // a simple constant array.
        void (*spoil)(GameBalance&);
        const char* problem;
    };
    const Case cases[] = {
        {"gap", [](GameBalance& b) { b.worlds[1].firstLevelIndex = 12; }, "starts at level 12, expected 11"},
        {"short world", [](GameBalance& b) { b.worlds[2].levels.pop_back(); }, "covers 10 levels but lists 9"},
        {"reversed range", [](GameBalance& b) { b.worlds[2].lastLevelIndex = 20; }, "ends (20) before it starts (21)"},
        {"no agents", [](GameBalance& b) { b.worlds[0].levels[3].playersCount = 0; }, "levels[3] has 0 agents"},
        {"cycled world", [](GameBalance& b) { b.cycledWorldIndex = 7; }, "cycledWorldIndex 7 names no world"},
        {"empty", [](GameBalance& b) { b.worlds.clear(); }, "the table has no worlds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ThreeWorlds registers under the same name each time, so the registry is emptied first
        // and every case spoils a whole table.
        Assets::Reset();
        GameBalance* balance = ThreeWorlds();
        c.spoil(*balance);
        LogCapture capture;
        // Called by hand, since a table built in memory is not loaded from a file. This is the
        // call expected to log the problem.
        balance->OnLoaded();
        EXPECT_TRUE(capture.ContainsError(c.problem));
        // The numbers sit below the table, at the edges of its worlds and far past its end. Level
        // 11 falls into the gap of the first case and level 30 has lost its entry in the short
        // world. The results are dropped because surviving the lookup is all that is asked.
        for (int level : {-1, 0, 1, 9, 11, 20, 29, 30, 31, 60, 100000}) {
            balance->GetLevelByIndex(level);
            balance->GetWorldByLevelIndex(level);
        }
    }
}

// The coins a match pays: the final power times the level's factor, to the
// nearest coin; a level the table does not cover, or a factor that is not a
// sensible positive number, pays one coin per point, and the table's check
// names the bad factor.
TEST_F(LevelBalanceTest, ALevelPaysItsCoinsPerPowerAndABadFactorPaysOne) {
    GameBalance* balance = ThreeWorlds();
    balance->worlds[0].levels[1].coinsPerPower = 1.25f;                                   // level 2
    balance->worlds[2].levels[9].coinsPerPower = 2.0f;                                    // level 30
    balance->worlds[1].levels[0].coinsPerPower = 0.0f;                                    // level 11
    balance->worlds[1].levels[1].coinsPerPower = std::numeric_limits<float>::quiet_NaN();  // level 12
    struct Case {
        int level, power, coins;
    };
    // Level 2 pays 3 * 1.25 = 3.75, rounded to 4. Level 50 loops to level 30 and its factor 2, so
    // 7 points pay 14. A negative power pays nothing, and the largest int doubled stays at the
    // largest int instead of overflowing.
    for (Case c : {Case{1, 200, 200}, Case{2, 200, 250}, Case{2, 3, 4}, Case{30, 7, 14}, Case{50, 7, 14},
                   Case{11, 40, 40}, Case{12, 40, 40}, Case{2, 0, 0}, Case{2, -5, 0},
                   Case{30, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(balance->GetCoinsReward(c.level, c.power), c.coins) << c.power;
    }
    const std::vector<std::string> problems = balance->ValidateTable();
    // An assert, because the next lines index both entries. The problems come in table order,
    // level 11 before level 12.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("worlds[1].levels[0] pays 0"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("worlds[1].levels[1] pays nan"), std::string::npos) << problems[1];
    // A table that nothing was added to still pays one coin per point.
    EXPECT_EQ(GameBalance().GetCoinsReward(3, 9), 9);
}

TEST_F(LevelBalanceTest, ABadCycledWorldLoopsFromTheFirstWorld) {
    GameBalance* balance = ThreeWorlds();
    // With no valid world to loop from, the loop covers all 30 levels: 31 goes to 1 and 60 to 30,
    // where a valid index of 1 would send 31 to 11.
    balance->cycledWorldIndex = -2;
    EXPECT_EQ(balance->GetCycledLevelIndex(31), 1);
    EXPECT_EQ(balance->GetCycledLevelIndex(60), 30);
}

TEST_F(LevelBalanceTest, BotSettingsFollowTheLevelNumberAndKeepTheirLastValue) {
    auto* profile = Make<PlayerData>("PlayerData");
    auto* difficulty = Make<BotsDifficulty>("Difficulty");
    difficulty->playerData = profile;
    // The entry read is CurrentWin − 1, held within the list: win 2 reads 2.0, wins 0 and −4 read
    // the first entry and win 500 the last.
    difficulty->botsActivationTimeByPlayerWins = {3.0f, 2.0f, 1.0f};
    difficulty->botsUseBoostersOnStart = {0, 0, 1};
    struct Case {
        int level;
        float time;
        bool boosters;
    };
    for (Case c : {Case{1, 3.0f, false}, Case{2, 2.0f, false}, Case{3, 1.0f, true}, Case{4, 1.0f, true},
                   Case{500, 1.0f, true}, Case{0, 3.0f, false}, Case{-4, 3.0f, false}}) {
        SCOPED_TRACE(c.level);
        profile->CurrentWin = c.level;
        // Exact float comparison is fine here, as the values are stored and read back without
        // arithmetic.
        EXPECT_EQ(difficulty->GetBotsActivationTime(), c.time);
        EXPECT_EQ(difficulty->GetUseBotsBoostersOnStart(), c.boosters);
    }
    LogCapture capture;
    difficulty->botsActivationTimeByPlayerWins.clear();
    // An empty list has no last value to keep, so the answer is 0 together with an error.
    EXPECT_EQ(difficulty->GetBotsActivationTime(), 0.0f);
    EXPECT_TRUE(capture.ContainsError("botsActivationTimeByPlayerWins is empty"));
}

TEST_F(LevelBalanceTest, AStoredColourIdOutsideTheCatalogueReadsAsZero) {
    auto* materials = Make<MaterialsCollection>("Materials");
    materials->materials = Colours(4);
    // The four colours have indices 0 … 3, so −1 and 4 are the nearest values outside on either
    // side.
    for (int stored : {-1, 4, 1000}) {
        SCOPED_TRACE(stored);
        // A new capture for each value, so an error logged for one cannot satisfy the check for
        // the next.
        LogCapture capture;
        EXPECT_EQ(DMSkinsController::PlayerColour(nullptr, materials, stored), materials->materials[0].get());
        EXPECT_TRUE(capture.ContainsError("outside the colour catalogue"));
    }
    EXPECT_EQ(DMSkinsController::PlayerColour(nullptr, materials, 3), materials->materials[3].get());

    // A skin with its own colour wins over the stored choice.
    UnitSkinData skin;
    skin.unitMaterialData = materials->materials[2];
    EXPECT_EQ(DMSkinsController::PlayerColour(&skin, materials, 1), materials->materials[2].get());

    LogCapture capture;
    materials->materials.clear();
    // Id 0 is the usual fallback, but with no colours there is nothing to fall back to and the
    // result is null.
    EXPECT_EQ(DMSkinsController::PlayerColour(nullptr, materials, 0), nullptr);
    EXPECT_TRUE(capture.ContainsError("colour catalogue is empty"));
}

TEST_F(LevelBalanceTest, EveryAgentGetsADistinctColourWhileTheCatalogueLasts) {
    const auto colours = Colours(12);
    const auto skins = PlainSkins(3);
    const std::vector<int> ids = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    DMSkinsController::AgentLook player{&skins[0], colours[3].get()};
    // The looks are drawn at random, so a single draw could be right by luck; twenty rounds make
    // that unlikely.
    for (int round = 0; round < 20; ++round) {
        LogCapture capture;
        const auto looks = DMSkinsController::ChooseLooks(ids, player, skins, colours);
        ASSERT_EQ(looks.size(), ids.size());
        EXPECT_EQ(looks[0].colour, player.colour);
        EXPECT_EQ(looks[0].skin, player.skin);
        std::set<int> families;
        for (const auto& look : looks) {
            ASSERT_NE(look.colour, nullptr);
            ASSERT_NE(look.skin, nullptr);
            families.insert(look.colour->colorId);
        }
        // Ten agents draw from twelve families, so there is no need for a repeat and no error may
        // be logged.
        EXPECT_EQ(families.size(), ids.size());
        EXPECT_EQ(capture.ErrorCount(), 0u);
    }
}

TEST_F(LevelBalanceTest, AColourFamilyCountsOnceAndASkinsOwnColourIsHonoured) {
    auto colours = Colours(3);
    colours[2]->colorId = 0;  // the same family as colour 0
    auto* skinColour = Make<UnitMaterialData>("SkinColour");
    skinColour->colorId = 7;
    auto skins = PlainSkins(1);
    skins.push_back(UnitSkinData{});
    skins[1].id = 50;
    skins[1].unitMaterialData = skinColour;
    // Taken after the push_back above, which may move the vector's elements and leave an earlier
    // pointer dangling.
    DMSkinsController::AgentLook player{&skins[0], colours[1].get()};
    for (int round = 0; round < 20; ++round) {
        const auto looks = DMSkinsController::ChooseLooks({0, 1, 2}, player, skins, colours);
        // Families 1 (player), 0 and 7 are all there is: one bot wears the
        // skin with its own colour, the other a colour of family 0.
        std::multiset<int> families;
        for (const auto& look : looks) families.insert(look.colour->colorId);
        // The multiset keeps repeats, so a draw that gave both bots family 0 would show as {0, 0,
        // 1}.
        EXPECT_EQ(families, (std::multiset<int>{0, 1, 7}));
        for (const auto& look : looks) {
            if (look.colour == skinColour) {
                EXPECT_EQ(look.skin, &skins[1]);
            }
        }
    }
}

// With fewer colours than agents the draw starts over on the catalogue (the
// player's own colour last of all): colours repeat, logged once, and nobody
// is left without one.
TEST_F(LevelBalanceTest, FewerColoursThanAgentsRepeatColoursInsteadOfRunningOut) {
    const auto colours = Colours(3);
    const auto skins = PlainSkins(2);
    DMSkinsController::AgentLook player{&skins[0], colours[0].get()};
    LogCapture capture;
    const auto looks = DMSkinsController::ChooseLooks({0, 1, 2, 3, 4, 5, 6}, player, skins, colours);
    ASSERT_EQ(looks.size(), 7u);
    // Starts at 1 to skip the player, who wears family 0. The six bots have to share families 1
    // and 2.
    for (size_t i = 1; i < looks.size(); ++i) {
        ASSERT_NE(looks[i].colour, nullptr) << i;
        EXPECT_NE(looks[i].colour->colorId, 0) << i;
    }
    // Two colours for six bots means going through them three times, yet the shortage is reported
    // once.
    EXPECT_EQ(capture.ErrorCount(), 1u);
    EXPECT_TRUE(capture.ContainsError("fewer distinct colours than agents"));

    // A single colour, the player's: the bots share it.
    const auto one = Colours(1);
    const auto shared = DMSkinsController::ChooseLooks({0, 1, 2}, {&skins[0], one[0].get()}, skins, one);
    for (const auto& look : shared) EXPECT_EQ(look.colour, one[0].get());

    // An empty catalogue leaves the bots' template colours alone.
    const auto bare = DMSkinsController::ChooseLooks({0, 1}, {}, {}, {});
    EXPECT_EQ(bare[1].colour, nullptr);
    EXPECT_EQ(bare[1].skin, nullptr);
}

}  // namespace
