#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "match/DMSkinsController.h"
#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchUnitsSpawner.h"
#include "match/TemplatesList.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Material.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/UnitMaterialData.h"
#include "services/ColourBlindMode.h"
#include "services/TextKeys.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// --- Colour-vision simulation -------------------------------------------
// Full-severity dichromacy (Machado, Oliveira and Fernandes 2009) applied in
// linear RGB, then compared in CIELAB (D65) with the 1976 distance.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
const std::array<Vision, 4> kVisions = {{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// The colour-blind palette keeps at least this distance between any two of
// its colours under every simulation (a ΔE of about 10 reads as a clearly
// different colour side by side; 20 holds on a small toy across the arena).
constexpr double kMinPaletteDistance = 20.0;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

std::array<double, 3> Lab(const Color& srgb, const Matrix& m) {
    const double in[3] = {Linear(srgb.r), Linear(srgb.g), Linear(srgb.b)};
    double s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2]) / 0.95047;
    const double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
    const double z = (0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The smallest distance between two of the colours as one vision sees them,
// and the pair.
struct Closest {
    double distance = 1e9;
    std::string pair;
};
Closest ClosestPair(const std::vector<std::pair<std::string, Color>>& colours, const Matrix& m) {
    Closest best;
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const auto a = Lab(colours[i].second, m);
            const auto b = Lab(colours[j].second, m);
            const double d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                       (a[2] - b[2]) * (a[2] - b[2]));
            if (d < best.distance) best = {d, colours[i].first + "/" + colours[j].first};
        }
    return best;
}

std::vector<std::pair<std::string, Color>> BodyColours(const MaterialsCollection& c) {
    std::vector<std::pair<std::string, Color>> out;
    for (const Ref<UnitMaterialData>& m : c.GetMaterials())
        if (m) out.emplace_back(m->name(), m->GetUIColor());
    return out;
}

class ColourBlindTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::Install();
        Application::RegisterTypes();
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
        KeyValueStore::SetCurrent(nullptr);
    }
    // Spawns `count` ducks of the shipped templates in a row, then runs a frame.
    void SpawnDucks(int count) {
        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);
        auto* spawner = level->AddComponent<DeathMatchUnitsSpawner>();
        spawner->spawnOnStart = false;
        spawner->unitTemplates = Assets::Load<TemplatesList>("UnitTemplates");
        spawner->settings.spawnZones.clear();
        for (int i = 0; i < count; ++i) spawner->settings.spawnZones.push_back({{3.0f * i, 7.0f, 0.0f}, 1.0f});
        level->SetActive(true);
        spawner->Spawn(count);
        Frames(1);
    }

    std::shared_ptr<MemoryKeyValueStore> store;
};

// The shipped catalogue runs together under deuteranopia and protanopia; the
// colour-blind palette keeps its colours (body, toys and interface alike)
// apart under all three dichromacies, and every catalogue colour has a
// counterpart in it. Both sets' figures are printed side by side.
TEST_F(ColourBlindTest, ThePaletteStaysDistinctUnderEverySimulatedDeficiency) {
    LogCapture log;
    auto* catalogue = Assets::Load<MaterialsCollection>("MaterialsCollection");
    auto* palette = Assets::Load<MaterialsCollection>("ColourBlindMaterials");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(palette, nullptr);
    // A match has at most seven ducks: each needs a colour of its own.
    ASSERT_GE(palette->GetMaterials().size(), 7u);

    std::vector<std::pair<std::string, Color>> toys;
    std::set<int> families;
    for (const Ref<UnitMaterialData>& m : palette->GetMaterials()) {
        ASSERT_TRUE(m);
        SCOPED_TRACE(m->name());
        EXPECT_TRUE(families.insert(m->GetColorId()).second);
        ASSERT_NE(m->GetMaterial(), nullptr);
        ASSERT_NE(m->GetOrbMaterial(), nullptr);
        // The duck wears what the interface shows of it.
        const Color body = m->GetMaterial()->GetColor("_MainColor");
        EXPECT_NEAR(body.r, m->GetUIColor().r, 0.01f);
        EXPECT_NEAR(body.g, m->GetUIColor().g, 0.01f);
        EXPECT_NEAR(body.b, m->GetUIColor().b, 0.01f);
        toys.emplace_back(m->name(), m->GetOrbMaterial()->GetColor("_MainColor"));
    }
    for (const Ref<UnitMaterialData>& m : catalogue->GetMaterials()) {
        ASSERT_TRUE(m);
        ASSERT_NE(m->colourBlindColour.get(), nullptr) << m->name();
        bool inPalette = false;
        for (const Ref<UnitMaterialData>& p : palette->GetMaterials()) inPalette |= p.get() == m->colourBlindColour.get();
        EXPECT_TRUE(inPalette) << m->name();
        EXPECT_TRUE(families.count(m->GetColorId()) == 0) << m->name();
    }

    const auto before = BodyColours(*catalogue);
    const auto after = BodyColours(*palette);
    for (const Vision& v : kVisions) {
        const Closest b = ClosestPair(before, v.m);
        const Closest a = ClosestPair(after, v.m);
        const Closest t = ClosestPair(toys, v.m);
        std::printf("min dE76 %-12s catalogue %5.1f (%s)  colour-blind palette %5.1f (%s)\n", v.name, b.distance,
                    b.pair.c_str(), a.distance, a.pair.c_str());
        EXPECT_GE(a.distance, kMinPaletteDistance) << v.name << " " << a.pair;
        EXPECT_GE(t.distance, kMinPaletteDistance) << v.name << " toys " << t.pair;
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// Seven ducks dressed by the shipped dresser with the aid on: every one in a
// palette colour of its own, the player in its chosen colour's counterpart,
// the stored choice untouched; with the aid off the player wears the
// catalogue colour again.
TEST_F(ColourBlindTest, TheMatchDressesEveryDuckFromThePaletteAndKeepsTheStoredChoice) {
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    auto* dresser = Assets::Load<DMSkinsController>("DMSkinsController");
    auto* catalogue = Assets::Load<MaterialsCollection>("MaterialsCollection");
    auto* palette = Assets::Load<MaterialsCollection>("ColourBlindMaterials");
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(dresser, nullptr);
    ASSERT_NE(palette, nullptr);
    registry->OnAwake();
    LogCapture log;

    SpawnDucks(7);
    ASSERT_EQ(registry->GetAgentsCount(), 7);

    PlayerData* profile = registry->playerData.get();
    ASSERT_NE(profile, nullptr);
    profile->CurrentSkinId = 0;
    profile->TorsoMaterialId = 2;  // red
    UnitMaterialData* chosen = catalogue->GetMaterials()[2].get();

    ColourBlindMode::Enable(true);
    EXPECT_EQ(store->GetInt(TextKeys::COLOUR_BLIND), 1);
    for (int round = 0; round < 5; ++round) {
        dresser->ApplySkins();
        std::set<const UnitMaterialData*> worn;
        for (int id = 0; id < 7; ++id) {
            const UnitMaterialData* colour = registry->GetAgent(id)->GetAgentMaterial()->GetMaterialData();
            ASSERT_NE(colour, nullptr);
            bool inPalette = false;
            for (const Ref<UnitMaterialData>& p : palette->GetMaterials()) inPalette |= p.get() == colour;
            EXPECT_TRUE(inPalette) << id << " " << colour->name();
            worn.insert(colour);
        }
        EXPECT_EQ(worn.size(), 7u);
        EXPECT_EQ(registry->GetAgent(0)->GetAgentMaterial()->GetMaterialData(), chosen->colourBlindColour.get());
    }
    EXPECT_EQ(profile->TorsoMaterialId, 2);

    ColourBlindMode::Enable(false);
    dresser->ApplySkins();
    EXPECT_EQ(registry->GetAgent(0)->GetAgentMaterial()->GetMaterialData(), chosen);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// The ring marks the player's own toys only, only with the aid on, and goes
// when the toy turns grey; a stored value other than 1 reads as off.
TEST_F(ColourBlindTest, OnlyThePlayersToysWearTheRingWhileTheAidIsOn) {
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    ASSERT_NE(registry, nullptr);
    registry->OnAwake();
    SpawnDucks(2);
    DeathMatchAgent* player = registry->GetAgent(0);
    DeathMatchAgent* bot = registry->GetAgent(1);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(bot, nullptr);

    auto* toys = Assets::Load<TemplatesList>("ToysList");
    ASSERT_NE(toys, nullptr);
    for (const auto& entry : toys->templates) {
        SCOPED_TRACE(entry.templateObject->name());
        GameObject* go = Instantiate(entry.templateObject.get());
        auto* toy = go->GetComponent<DMToy>();
        ASSERT_NE(toy, nullptr);
        ASSERT_NE(toy->ownMark.get(), nullptr);
        EXPECT_FALSE(toy->IsMarked());

        store->SetInt(TextKeys::COLOUR_BLIND, 0);
        toy->SetOwner(player);
        EXPECT_FALSE(toy->IsMarked());

        ColourBlindMode::Enable(true);
        toy->SetOwner(player);
        EXPECT_TRUE(toy->IsMarked());
        toy->SetOwner(bot);
        EXPECT_FALSE(toy->IsMarked());
        toy->SetOwner(player);
        toy->SetNeutral();
        EXPECT_FALSE(toy->IsMarked());

        store->SetInt(TextKeys::COLOUR_BLIND, 7);
        toy->SetOwner(player);
        EXPECT_FALSE(toy->IsMarked());
    }
}

}  // namespace
