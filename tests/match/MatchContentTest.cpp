#include <gtest/gtest.h>

#include <set>

#include "bots/DMBotBrain.h"
#include "match/BotsDifficulty.h"
#include "match/DMSkinsController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/DeathMatchAgentPowerData.h"
#include "match/DeathMatchController.h"
#include "match/GameBalance.h"
#include "match/MatchModule.h"
#include "match/NicksCollection.h"
#include "match/TemplatesList.h"
#include "core/CoreModule.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// The game's own content under assets/.
class MatchContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CoreModule::Register();
        MatchModule::Register();
        PhysicsModule::Install();
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
    }
};

TEST_F(MatchContentTest, TheLevelTableCoversLevelsOneToThirtyAndLoops) {
    LogCapture capture;
    auto* balance = Assets::Load<GameBalance>("GameBalance");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_TRUE(balance->ValidateTable().empty());
    EXPECT_GE(balance->worlds.back().lastLevelIndex, 30);
    for (int level = 1; level <= 120; ++level) {
        const GameBalance::LevelBalance* entry = balance->GetLevelByIndex(level);
        ASSERT_NE(entry, nullptr) << level;
        EXPECT_GE(entry->playersCount, 2) << level;
        EXPECT_LE(entry->playersCount, 10) << level;
    }
    const int last = balance->worlds.back().lastLevelIndex;
    EXPECT_LT(balance->GetCycledLevelIndex(last + 1), last + 1);
}

TEST_F(MatchContentTest, TheSharedMatchAssetsLoadCleanly) {
    LogCapture capture;
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->playerData && registry->uiController && registry->nicksCollection &&
                registry->dmGameStatistics && registry->onUnitKillEvent && registry->onLastPlayerKillEvent);
    auto* difficulty = Assets::Load<BotsDifficulty>("BotsDifficulty");
    ASSERT_NE(difficulty, nullptr);
    EXPECT_FALSE(difficulty->botsActivationTimeByPlayerWins.empty());
    EXPECT_FALSE(difficulty->botsUseBoostersOnStart.empty());
    EXPECT_NE(Assets::Load<DeathMatchAgentPowerData>("DeathMatchAgentPowerData"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

TEST_F(MatchContentTest, TheBotNamePoolIsLargeDistinctAndFromManyScripts) {
    auto* nicks = Assets::Load<NicksCollection>("NicksCollection");
    ASSERT_NE(nicks, nullptr);
    EXPECT_GE(nicks->nicks.size(), 200u);
    std::set<std::string> distinct(nicks->nicks.begin(), nicks->nicks.end());
    EXPECT_EQ(distinct.size(), nicks->nicks.size());
    int nonLatin = 0;
    for (const std::string& n : nicks->nicks) {
        EXPECT_FALSE(n.empty());
        EXPECT_LE(n.size(), 40u) << n;
        // A UTF-8 lead byte of 0xCE and up starts Greek, Cyrillic, Hebrew,
        // Arabic or a script beyond them (Latin names start in ASCII).
        if (static_cast<unsigned char>(n[0]) >= 0xCE) ++nonLatin;
    }
    EXPECT_GE(nonLatin, 50);
}

// The agent templates of ids 1 and 2, copied and started the way the spawner
// does it, register as the player and a bot.
TEST_F(MatchContentTest, TheAgentTemplatesSpawnAndRegister) {
    LogCapture capture;
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    auto* templates = Assets::Load<TemplatesList>("UnitTemplates");
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(templates, nullptr);
    registry->OnAwake();
    GameObject* playerTemplate = templates->GetTemplateWithId(1);
    GameObject* botTemplate = templates->GetTemplateWithId(2);
    ASSERT_NE(playerTemplate, nullptr);
    ASSERT_NE(botTemplate, nullptr);

    auto* player = Instantiate(playerTemplate)->GetComponent<DeathMatchAgent>();
    auto* bot = Instantiate(botTemplate)->GetComponent<DeathMatchAgent>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    player->OnStart();
    bot->OnStart();
    Frames(1);

    EXPECT_EQ(player->GetAgentId(), 0);
    EXPECT_EQ(player->GetAgentName(), "Player");
    EXPECT_EQ(bot->GetAgentId(), 1);
    EXPECT_FALSE(bot->GetAgentName().empty());
    EXPECT_EQ(player->brain.get(), nullptr);
    ASSERT_NE(bot->brain.get(), nullptr);
    EXPECT_FALSE(bot->brain->enabled());
    EXPECT_EQ(player->GetPower(), 1);
    EXPECT_EQ(player->gameObject()->tag(), bot->gameObject()->tag());
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

// Five agents from the shipped templates: ids 0 … 4 at their zones (height
// dropped), turned half round, the player first; dressed, they wear five
// different colours and the player keeps its own.
TEST_F(MatchContentTest, SpawningFiveAgentsPlacesThemAtTheirZonesInDistinctColours) {
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    ASSERT_NE(registry, nullptr);
    registry->OnAwake();
    LogCapture capture;

    GameObject* level = GameObject::Create("Level");
    level->transform()->setPosition({10, 0, 0});
    level->SetActive(false);
    auto* spawner = level->AddComponent<DeathMatchUnitsSpawner>();
    spawner->spawnOnStart = false;
    spawner->unitTemplates = Assets::Load<TemplatesList>("UnitTemplates");
    spawner->settings.spawnZones.clear();
    for (int i = 0; i < 5; ++i) spawner->settings.spawnZones.push_back({{3.0f * i, 7.0f, -1.0f * i}, 1.0f});
    level->SetActive(true);
    spawner->Spawn(5);
    Frames(1);

    ASSERT_EQ(registry->GetAgentsCount(), 5);
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        DeathMatchAgent* agent = registry->GetAgent(id);
        ASSERT_NE(agent, nullptr);
        const Vector3 p = agent->transform()->position();
        EXPECT_NEAR(p.x, 10.0f + 3.0f * id, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(p.z, -1.0f * id, 1e-4f);
        EXPECT_NEAR(agent->transform()->eulerAngles().y, 180.0f, 1e-3f);
        EXPECT_EQ(agent->transform()->parent(), level->transform());
        EXPECT_EQ(agent->brain.get() != nullptr, id != 0);
    }

    auto* materials = new MaterialsCollection();
    Assets::Register("TestMaterials", std::unique_ptr<Object>(materials));
    for (int i = 0; i < 12; ++i) {
        auto* colour = new UnitMaterialData();
        colour->colorId = i;
        Assets::Register("TestColour" + std::to_string(i), std::unique_ptr<Object>(colour));
        materials->materials.emplace_back(colour);
    }
    auto* skins = new SkinsCollection();
    Assets::Register("TestSkins", std::unique_ptr<Object>(skins));
    skins->skins.resize(1);
    skins->skins[0].id = 1;
    auto* dresser = new DMSkinsController();
    Assets::Register("TestDresser", std::unique_ptr<Object>(dresser));
    dresser->agentsController = registry;
    dresser->playerData = registry->playerData;
    dresser->materialsCollection = materials;
    dresser->skinsCollection = skins;
    registry->playerData->CurrentSkinId = 1;
    registry->playerData->TorsoMaterialId = 3;
    dresser->ApplySkins();

    std::set<int> colourIds;
    for (int id = 0; id < 5; ++id) {
        UnitMaterialData* worn = registry->GetAgent(id)->GetAgentMaterial()->GetMaterialData();
        ASSERT_NE(worn, nullptr);
        colourIds.insert(worn->colorId);
        if (id == 0) {
            EXPECT_EQ(worn->colorId, 3);
        }
    }
    EXPECT_EQ(colourIds.size(), 5u);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

}  // namespace
