/*
 * Loads the game's shipped assets by name and checks what the match code relies on in them: the
 * level table, bot names, colours, and the agent, toy and arena templates. Some tests read the
 * loaded assets as they are; others copy templates into a scene, run a frame and look at the
 * agents, toys and colliders that result. The fixture registers the component types and installs
 * physics before it sets the asset root, so loading comes after both. Several tests hold a
 * LogCapture around the loading, so an asset that loads but logs an error fails as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Application.h"
#include "bots/DMBotBrain.h"
#include "match/BotsDifficulty.h"
#include "match/DMSkinsController.h"
#include "match/DMScaleByPower.h"
#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/GameLevelMono.h"
#include "match/GridSpawner.h"
#include "match/MoveableBody.h"
#include "match/PickableItem.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/DeathMatchAgentPowerData.h"
#include "match/DeathMatchController.h"
#include "match/GameBalance.h"
#include "match/NicksCollection.h"
#include "match/TemplatesList.h"
#include "core/CoreModule.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Log.h"
#include "platform/anim/AnimationModule.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "match/FixedMaterial.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiModule.h"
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
    // The types have to be registered before a test loads its first asset, as the templates are
    // built from components of these modules.
    void SetUp() override {
        EngineFixture::SetUp();
        CoreModule::Register();
        Application::RegisterTypes();
        PhysicsModule::Install();
        // The templates carry renderers, animators and (the effects) labels.
        RenderModule::Register();
        AnimationModule::Register();
        UiModule::Register();
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    }
    void TearDown() override {
        // The base goes first, while physics is still installed, so whatever it destroys can still
        // reach the physics module.
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
    }
};

TEST_F(MatchContentTest, TheLevelTableCoversLevelsOneToThirtyAndLoops) {
    // Created before the load, so that errors logged while the table is read are counted too.
    LogCapture capture;
    auto* balance = Assets::Load<GameBalance>("GameBalance");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(capture.ErrorCount(), 0u);
    EXPECT_TRUE(balance->ValidateTable().empty());
    EXPECT_GE(balance->worlds.back().lastLevelIndex, 30);
    // Goes well past level 30, so the looped levels are looked up as well as the listed ones.
    for (int level = 1; level <= 120; ++level) {
        const GameBalance::LevelBalance* entry = balance->GetLevelByIndex(level);
        ASSERT_NE(entry, nullptr) << level;
        EXPECT_GE(entry->playersCount, 2) << level;
        // Ten is also the least number of spawn zones the arena test asks of an arena, so each
        // agent can have its own zone.
        EXPECT_LE(entry->playersCount, 10) << level;
    }
    const int last = balance->worlds.back().lastLevelIndex;
    // The first level past the table has to map back into it; a result equal to the input would
    // mean that the table does not loop.
    EXPECT_LT(balance->GetCycledLevelIndex(last + 1), last + 1);

    // A duck's share of the toys shrinks with the duck count; on one arena a
    // level with more ducks pays at least as much per power point, and no
    // level pays less than one coin per point.
    for (int a = 1; a <= last; ++a) {
        const GameBalance::LevelBalance* la = balance->GetLevelByIndex(a);
        EXPECT_GE(la->coinsPerPower, 1.0f) << a;
        for (int b = 1; b <= last; ++b) {
            const GameBalance::LevelBalance* lb = balance->GetLevelByIndex(b);
            // The strict comparison skips a level paired with itself and levels with equal counts,
            // and takes each remaining pair in one direction, fewer ducks first.
            if (la->levelTemplate == lb->levelTemplate && la->playersCount < lb->playersCount) {
                EXPECT_LE(la->coinsPerPower, lb->coinsPerPower) << "levels " << a << " and " << b;
            }
        }
    }
}

TEST_F(MatchContentTest, TheSharedMatchAssetsLoadCleanly) {
    LogCapture capture;
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    ASSERT_NE(registry, nullptr);
    EXPECT_TRUE(registry->playerData && registry->uiController && registry->nicksCollection &&
                registry->dmGameStatistics && registry->onUnitKillEvent && registry->onLastPlayerKillEvent);
    auto* difficulty = Assets::Load<BotsDifficulty>("BotsDifficulty");
    ASSERT_NE(difficulty, nullptr);
    // BotsDifficulty logs an error and answers 0 when this list is empty, so the shipped one needs
    // at least one entry.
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
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(distinct.size(), nicks->nicks.size());
    int nonLatin = 0;
    for (const std::string& n : nicks->nicks) {
        // The loop goes on after an empty name; n[0] below then reads the string's terminating
        // zero, which does not count as non-Latin.
        EXPECT_FALSE(n.empty());
        // size() counts bytes, not letters: a Cyrillic letter takes two bytes in UTF-8, so the
        // limit allows 20 of them.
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
    // The registry is an asset and not a scene object, so the test wakes it by hand before the
    // agents register with it.
    registry->OnAwake();
    GameObject* playerTemplate = templates->GetTemplateWithId(1);
    GameObject* botTemplate = templates->GetTemplateWithId(2);
    ASSERT_NE(playerTemplate, nullptr);
    ASSERT_NE(botTemplate, nullptr);

    auto* player = Instantiate(playerTemplate)->GetComponent<DeathMatchAgent>();
    auto* bot = Instantiate(botTemplate)->GetComponent<DeathMatchAgent>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);
    // The player is copied and started before the bot, and the ids expected below, 0 and 1, match
    // that order.
    player->OnStart();
    bot->OnStart();
    Frames(1);

    EXPECT_EQ(player->GetAgentId(), 0);
    EXPECT_EQ(player->GetAgentName(), "Player");
    EXPECT_EQ(bot->GetAgentId(), 1);
    EXPECT_FALSE(bot->GetAgentName().empty());
    // The missing brain is what sets the player apart from a bot. The bot has one, but it is still
    // switched off right after the spawn.
    EXPECT_EQ(player->brain.get(), nullptr);
    ASSERT_NE(bot->brain.get(), nullptr);
    EXPECT_FALSE(bot->brain->enabled());
    EXPECT_EQ(player->GetPower(), 1);
    // Both carry the same tag, so a tag check cannot tell the player from a bot.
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
    // Moved off the origin to show that zones are relative to the level: zone 2 has x = 6, so its
    // agent must stand at x = 16.
    level->transform()->SetPosition({10, 0, 0});
    // Kept inactive while the spawner is set up, so that it does not start with half of its
    // settings.
    level->SetActive(false);
    auto* spawner = level->AddComponent<DeathMatchUnitsSpawner>();
    // With this off, the agents come from the explicit Spawn call below and from nowhere else.
    spawner->spawnOnStart = false;
    spawner->unitTemplates = Assets::Load<TemplatesList>("UnitTemplates");
    spawner->settings.spawnZones.clear();
    // The height of 7 is there to be ignored: the agents are expected at height 0.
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
        // Id 0 is the player and has no brain; the other ids are bots and must have one.
        EXPECT_EQ(agent->brain.get() != nullptr, id != 0);
    }

    auto* materials = new MaterialsCollection();
    // The registry takes ownership here; the plain pointer stays usable while the asset is
    // registered. The colours, skins and dresser below are handed over in the same way.
    Assets::Register("TestMaterials", std::unique_ptr<Object>(materials));
    for (int i = 0; i < 12; ++i) {
        auto* colour = new UnitMaterialData();
        // The family equals the index in the catalogue, so the stored choice 3 set below must show
        // up as family 3 on the player.
        colour->colorId = i;
        Assets::Register("TestColour" + std::to_string(i), std::unique_ptr<Object>(colour));
        materials->materials.emplace_back(colour);
    }
    auto* skins = new SkinsCollection();
    Assets::Register("TestSkins", std::unique_ptr<Object>(skins));
    skins->skins.resize(1);
    // This skin has no colour of its own, which matters because such a colour would win over the
    // player's stored one.
    skins->skins[0].id = 1;
    auto* dresser = new DMSkinsController();
    Assets::Register("TestDresser", std::unique_ptr<Object>(dresser));
    dresser->agentsController = registry;
    dresser->playerData = registry->playerData;
    dresser->materialsCollection = materials;
    dresser->skinsCollection = skins;
    registry->playerData->CurrentSkinId = 1;
    registry->playerData->TorsoMaterialId = 3;
    // Runs after the spawn, because it dresses the agents that the registry already knows.
    dresser->ApplySkins();

    std::set<int> colourIds;
    for (int id = 0; id < 5; ++id) {
        UnitMaterialData* worn = registry->GetAgent(id)->GetAgentMaterial()->GetMaterialData();
        ASSERT_NE(worn, nullptr);
        // Collects the families worn; five agents must leave five entries, so a shared colour
        // shows up as a smaller set.
        colourIds.insert(worn->colorId);
        if (id == 0) {
            EXPECT_EQ(worn->colorId, 3);
        }
    }
    EXPECT_EQ(colourIds.size(), 5u);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

// The arena templates: open water on "Water", walls and obstacles on
// "Wall", at least ten spawn zones on the water, and a grid whose toys all
// lie on open water (none inside an obstacle, none under a spawn zone).
TEST_F(MatchContentTest, TheThreeArenasHaveWaterWallsZonesAndAToyGridOfTheirOwn) {
    LogCapture capture;
    // A mask is a set of layer bits for the physics queries, while layer() returns an index. That
    // is why the checks on single objects use NameToLayer instead.
    const int waterMask = LayerMask::GetMask("Water");
    const int wallMask = LayerMask::GetMask("Wall");
    std::set<int> toyCounts;
    for (const char* name : {"DMLevel_01", "DMLevel_02", "DMLevel_03"}) {
        SCOPED_TRACE(name);
        GameObject* level = Instantiate(Assets::LoadPrefab(name));
        ASSERT_NE(level, nullptr);
        auto* mono = level->GetComponent<GameLevelMono>();
        ASSERT_NE(mono, nullptr);
        ASSERT_NE(mono->GetAgentsSpawner(), nullptr);
        ASSERT_NE(mono->GetToysSpawner(), nullptr);
        // Both spawners must wait to be called. A toy spawner that ran by itself would add toys
        // beyond those counted from Spawn below.
        EXPECT_FALSE(mono->GetAgentsSpawner()->spawnOnStart);
        EXPECT_FALSE(mono->GetToysSpawner()->spawnOnStart);
        for (Transform* water : level->transform()->Find("Water")->children()) {
            EXPECT_EQ(water->gameObject()->layer(), LayerMask::NameToLayer("Water"));
            EXPECT_NE(water->gameObject()->GetComponent<MeshRenderer>(), nullptr);
        }
        EXPECT_EQ(level->transform()->Find("Walls")->childCount(), 4);
        EXPECT_GE(level->transform()->Find("Obstacles")->childCount(), 2);
        for (const char* group : {"Walls", "Obstacles"})
            for (Transform* part : level->transform()->Find(group)->children())
                EXPECT_EQ(part->gameObject()->layer(), LayerMask::NameToLayer("Wall")) << part->gameObject()->name();
        // One frame lets the copied level start before the spawn and the physics queries that
        // depend on it.
        Frames(1);

        const ToysSpawnerSettings& zones = mono->GetAgentsSpawner()->settings;
        ASSERT_GE(zones.GetSpawnZonesCount(), 10);
        // The zones are in spawn order: the first bots start across the water,
        // so in a match of up to six ducks none starts beside the player.
        for (int i = 1; i < 6; ++i) {
            const Vector3 d = zones.GetSpawnZoneByIndex(i).position - zones.GetSpawnZoneByIndex(0).position;
            // Compares squared lengths on the ground plane, which saves the square root and
            // ignores height: the bot must be more than 19 units from the player's zone.
            EXPECT_GT(d.x * d.x + d.z * d.z, 19.0f * 19.0f) << i;
        }
        const int made = mono->GetToysSpawner()->Spawn();
        toyCounts.insert(made);
        EXPECT_GT(made, 300);
        for (int i = 0; i < zones.GetSpawnZonesCount(); ++i) {
            const Vector3 z = zones.GetSpawnZoneByIndex(i).position;
            // The ray starts 50 above the zone and runs 100 down, so it finds water up to 50 below
            // the zone as well.
            EXPECT_TRUE(Physics::Raycast(z + Vector3(0, 50, 0), Vector3::down(), 100, waterMask)) << i;
            // A little wider than the duck's capsule radius of 0.5, so a duck placed on the zone
            // does not touch a wall or an obstacle.
            EXPECT_FALSE(Physics::CheckSphere(z + Vector3(0, 0.5f, 0), 0.55f, wallMask)) << i;
            for (Transform* toy : mono->GetToysSpawner()->transform()->children()) {
                const Vector3 d = toy->position() - z;
                // The distance is taken on the ground plane again, so a toy floating above a zone
                // still counts as being under the duck.
                EXPECT_GT(d.x * d.x + d.z * d.z, 1.1f * 1.1f) << i;
            }
        }
        // A small probe just above each toy's origin, looking for wall and obstacle colliders.
        for (Transform* toy : mono->GetToysSpawner()->transform()->children())
            EXPECT_FALSE(Physics::CheckSphere(toy->position() + Vector3(0, 0.3f, 0), 0.1f, wallMask))
                << toy->position().x << " " << toy->position().z;
        // Destroyed at once, so that the colliders of this arena are gone when the next one is
        // queried in the same place.
        Object::DestroyImmediate(level);
    }
    // Three different totals are needed, so two arenas with the same number of toys fail here even
    // if their layouts differ.
    EXPECT_EQ(toyCounts.size(), 3u);
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

TEST_F(MatchContentTest, TheColourCatalogueHasAtLeastTwelveDistinctColours) {
    auto* colours = Assets::Load<MaterialsCollection>("MaterialsCollection");
    ASSERT_NE(colours, nullptr);
    ASSERT_GE(colours->materials.size(), 12u);
    std::set<std::string> seen;
    for (size_t i = 0; i < colours->materials.size(); ++i) {
        const UnitMaterialData* c = colours->materials[i].get();
        ASSERT_NE(c, nullptr);
        // The player's stored colour is an index into this list, while the draw tells colours
        // apart by colorId. The two must agree for a stored choice to mean the same colour in
        // both.
        EXPECT_EQ(c->GetColorId(), static_cast<int>(i));
        ASSERT_NE(c->GetMaterial(), nullptr);
        ASSERT_NE(c->GetOrbMaterial(), nullptr);
        EXPECT_NE(c->GetMaterial(), c->GetOrbMaterial());
        // Compared as hexadecimal text with 8 bits per channel, so two colours closer than one
        // such step count as the same.
        seen.insert(Color::ToHtmlStringRGBA(c->GetUIColor()));
    }
    EXPECT_EQ(seen.size(), colours->materials.size());
    EXPECT_NE(Assets::Load<Material>("ToyGrey"), nullptr);
}

// Several toy shapes, each a grey toy with its parts wired.
TEST_F(MatchContentTest, TheToyTemplatesComeInSeveralShapes) {
    auto* list = Assets::Load<TemplatesList>("ToysList");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->templates.size(), 5u);
    std::set<std::string> shapes;
    // The templates are inspected as loaded, without making copies, so what is checked is the
    // wiring stored in the assets.
    for (const auto& entry : list->templates) {
        ASSERT_NE(entry.templateObject.get(), nullptr);
        auto* toy = entry.templateObject->GetComponent<DMToy>();
        ASSERT_NE(toy, nullptr) << entry.templateObject->name();
        ASSERT_NE(toy->toyBody.get(), nullptr);
        // A pointer comparison: it relies on Load returning the same object for the same name, and
        // fails for a separate copy of the grey material.
        EXPECT_EQ(toy->neutralMaterial.get(), Assets::Load<Material>("ToyGrey"));
        EXPECT_EQ(toy->toyBody->sharedMaterial(), toy->neutralMaterial.get());
        EXPECT_NE(toy->trail.get(), nullptr);
        EXPECT_NE(toy->trigger.get(), nullptr);
        EXPECT_NE(entry.templateObject->GetComponent<PickableItem>(), nullptr);
        // The template's name stands for its shape, so two entries with the same name or the same
        // template count as one.
        shapes.insert(entry.templateObject->name());
    }
    EXPECT_EQ(shapes.size(), list->templates.size());
}

// The ducks: a capsule, a body of primitives under the animated model (the
// paths the duck animator drives), a beak and eyes that keep their colour.
TEST_F(MatchContentTest, TheDucksHaveTheBodyTheAnimatorDrives) {
    auto* templates = Assets::Load<TemplatesList>("UnitTemplates");
    // Id 1 is the player's template and id 2 the bot's; apart from the input controls, both must
    // pass the same checks.
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        GameObject* duck = templates->GetTemplateWithId(id);
        ASSERT_NE(duck, nullptr);
        auto* controller = duck->GetComponent<CharacterController>();
        ASSERT_NE(controller, nullptr);
        // The arena test probes the spawn zones with a slightly larger sphere, so a change of this
        // radius calls for a change there too.
        EXPECT_FLOAT_EQ(controller->radius(), 0.5f);
        Transform* model = duck->transform()->Find("Model");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->gameObject()->GetComponent<Animator>(), nullptr);
        // The paths are relative to Model, the object that carries the Animator; renaming or
        // moving one of these parts would break the lookup.
        for (const char* path : {"Body", "Body/Head", "Body/WingL", "Body/WingR"})
            EXPECT_NE(model->Find(path), nullptr) << path;
        // The argument includes inactive children, so parts that are switched off count towards
        // the seven.
        EXPECT_GE(model->gameObject()->GetComponentsInChildren<MeshRenderer>(true).size(), 7u);
        Transform* beak = model->Find("Body/Head/Beak");
        ASSERT_NE(beak, nullptr);
        EXPECT_NE(beak->gameObject()->GetComponent<FixedMaterial>(), nullptr);
        auto* agent = duck->GetComponent<DeathMatchAgent>();
        ASSERT_NE(agent, nullptr);
        // The reference must point to the controller on this same duck, not just to some
        // controller. The movement component below is held to the same rule.
        EXPECT_EQ(agent->characterController.get(), controller);
        auto* body = duck->GetComponent<MoveableBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->characterController.get(), controller);
        EXPECT_NE(body->humanAnimator.get(), nullptr);
        // True for the player's template and false for the bot's, so that a bot does not answer to
        // the player's input.
        EXPECT_EQ(body->HasInputControls(), id == 1);
        // The first thing to grow with power is the model, not the duck's root object. at() throws
        // if the list is empty, which the framework reports as a failed test.
        EXPECT_EQ(duck->GetComponent<DMScaleByPower>()->targets.at(0).target.get(), model);
    }
}

}  // namespace
