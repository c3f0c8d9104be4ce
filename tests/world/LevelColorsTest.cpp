/*
 * Checks how a level gets its water and foam colours, from the list of colour sets down to the
 * materials. The fixture registers the render and world types and builds sets and materials as
 * named assets, so the tests work on plain pointers into Assets. The first tests cover the choice
 * of a set, the choice of a variant inside it and the writing into materials, with empty lists and
 * a null entry among the cases. The last one loads the shipped content and walks levels 1 to 40,
 * comparing the water of neighbours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/Application.h"
#include "match/GameBalance.h"
#include "match/GameLevelMono.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "world/LevelColorSet.h"
#include "world/LevelColorSetCollection.h"
#include "world/UnitFoamColor.h"
#include "world/WorldModule.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class LevelColorsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RenderModule::Register();
        WorldModule::Register();
    }
    // Ownership moves to Assets, so the raw pointer is taken before the move and the caller must
    // not delete it.
    template <class T>
    T* Make(const std::string& name) {
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        Assets::Register(name, std::move(asset));
        return raw;
    }
    // Variants differ only in the red of the water and the blue of the foam: variant 2 has water
    // (0.2, 0.5, 0.9) and foam (1, 1, 0.2). A wrong pick therefore shows up in either colour. With
    // variants at 0 the list stays empty.
    LevelColorSet* SetWithVariants(const std::string& name, int variants) {
        auto* set = Make<LevelColorSet>(name);
        for (int v = 0; v < variants; ++v)
            set->waterColors.push_back({Color(0.1f * static_cast<float>(v), 0.5f, 0.9f), Color(1, 1, 0.1f * v)});
        return set;
    }
};

TEST_F(LevelColorsTest, SetsComeInTurnAndByClampedIndex) {
    auto* sets = Make<LevelColorSetCollection>("Sets");
    LevelColorSet* a = SetWithVariants("A", 1);
    LevelColorSet* b = SetWithVariants("B", 1);
    LevelColorSet* c = SetWithVariants("C", 1);
    sets->colors = {a, b, c};
    EXPECT_EQ(sets->GetColorSet(), a);
    EXPECT_EQ(sets->GetColorSet(), b);
    EXPECT_EQ(sets->GetColorSet(), c);
    // The fourth call wraps round to the first of the three sets.
    EXPECT_EQ(sets->GetColorSet(), a);
    // Lookup by index clamps where the turn order wraps: -4 gives entry 0 and 99 gives entry 2,
    // the last.
    EXPECT_EQ(sets->GetColorSetByIndex(-4), a);
    EXPECT_EQ(sets->GetColorSetByIndex(1), b);
    EXPECT_EQ(sets->GetColorSetByIndex(99), c);

    // Random order starts with the current set and stays inside the list.
    auto* shuffled = Make<LevelColorSetCollection>("Shuffled");
    shuffled->colors = {a, b, c};
    shuffled->randomOrder = true;
    EXPECT_EQ(shuffled->GetColorSet(), a);
    for (int k = 0; k < 20; ++k) EXPECT_NE(shuffled->GetColorSet(), nullptr);
}

TEST_F(LevelColorsTest, AnEmptyCollectionGivesNothingWithItsLogLine) {
    auto* sets = Make<LevelColorSetCollection>("LevelColorSetCollection");
    LogCapture log;
    EXPECT_EQ(sets->GetColorSet(), nullptr);
    EXPECT_TRUE(log.ContainsError("LevelColorSetCollection not initialized!"));
    EXPECT_EQ(sets->GetColorSetByIndex(0), nullptr);
    // The failed calls leave the turn counter at its start.
    EXPECT_EQ(sets->currentIndex(), 0);
}

TEST_F(LevelColorsTest, WaterVariantsGoByTheLevelNumber) {
    LevelColorSet* set = SetWithVariants("Set", 3);
    auto* water = Make<Material>("Water");
    water->SetShader("Water");
    struct Case {
        int level;
        int variant;
    };
    // The variant is the level modulo 3, counted so that it is not negative: 5 gives 2, 3 gives 0,
    // and -4 gives 2 because -4 + 6 = 2. The plain C++ remainder of -4 is -1, which would be no
    // valid index.
    for (const Case& c : {Case{5, 2}, Case{0, 0}, Case{3, 0}, Case{-1, 2}, Case{-4, 2}}) {
        set->ApplyWater(c.level, water);
        EXPECT_EQ(water->GetColor("_WaterColor"), set->waterColors[static_cast<size_t>(c.variant)].waterColor)
            << "level " << c.level;
        EXPECT_EQ(water->GetColor("_FoamColor"), set->waterColors[static_cast<size_t>(c.variant)].foamColor)
            << "level " << c.level;
    }

    // A material with a water colour but no foam colour gets only the former.
    auto* plain = Make<Material>("Plain");
    plain->SetShader("Lit");
    // Setting the colour gives this material the water property; the foam property stays absent,
    // and ApplyWater must not create it.
    plain->SetColor("_WaterColor", Color::black());
    set->ApplyWater(1, plain);
    EXPECT_EQ(plain->GetColor("_WaterColor"), set->waterColors[1].waterColor);
    EXPECT_FALSE(plain->HasProperty("_FoamColor"));

    // No variants: the material keeps its colours.
    LevelColorSet* bare = SetWithVariants("Bare", 0);
    // The water still wears variant 2 from the last case above, level -4. With an empty list there
    // is no count to take the level modulo of, so ApplyWater has to leave before that step.
    const Color before = water->GetColor("_WaterColor");
    LogCapture log;
    bare->ApplyWater(4, water);
    EXPECT_EQ(water->GetColor("_WaterColor"), before);
}

TEST_F(LevelColorsTest, TheUnitFoamColourTintsEveryFoamMaterial) {
    LevelColorSet* set = SetWithVariants("Set", 1);
    set->unitFoamColor = Color(0.9f, 0.8f, 0.7f);
    auto* foam = Make<UnitFoamColor>("UnitFoamColor");
    auto* m1 = Make<Material>("Foam1");
    auto* m2 = Make<Material>("Foam2");
    m1->SetShader("Foam");
    m2->SetShader("Foam");
    // The null in the middle checks that a gap in the list is skipped and does not end the loop
    // before m2.
    foam->foamMaterials = {m1, nullptr, m2};
    set->SetUnitFoamColor(foam);
    EXPECT_EQ(m1->color(), Color(0.9f, 0.8f, 0.7f));
    EXPECT_EQ(m2->color(), Color(0.9f, 0.8f, 0.7f));
}

// The shipped content: at least six sets, every level template names one,
// and two levels in a row never show the same water.
TEST_F(LevelColorsTest, ConsecutiveShippedLevelsLookDifferent) {
    Application::RegisterTypes();
    Assets::SetRoot(SPLASHFIN_ASSET_DIR);
    auto* sets = Assets::Load<LevelColorSetCollection>("LevelColorSetCollection");
    ASSERT_NE(sets, nullptr);
    EXPECT_GE(sets->colors.size(), 6u);
    // A set listed twice would collapse here and make the count smaller than the list.
    std::set<const LevelColorSet*> distinct;
    for (const auto& s : sets->colors) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->waterColors.empty()) << s->name();
        distinct.insert(s.get());
    }
    EXPECT_EQ(distinct.size(), sets->colors.size());

    auto* balance = Assets::Load<GameBalance>("GameBalance");
    ASSERT_NE(balance, nullptr);
    // Starts at a value outside the normal colour range, so level 1 has no neighbour it could
    // match by accident.
    Color previous(-1, -1, -1, -1);
    for (int level = 1; level <= 40; ++level) {
        const GameBalance::LevelBalance* entry = balance->GetLevelByIndex(level);
        ASSERT_NE(entry, nullptr) << level;
        ASSERT_TRUE(entry->levelTemplate) << level;
        const auto* mono = entry->levelTemplate->GetComponent<GameLevelMono>();
        ASSERT_NE(mono, nullptr) << level;
        ASSERT_TRUE(mono->colorSet) << entry->levelTemplate->name();
        ASSERT_TRUE(mono->waterMaterial) << entry->levelTemplate->name();
        ASSERT_TRUE(mono->unitFoamColor) << entry->levelTemplate->name();
        const auto& variants = mono->colorSet->waterColors;
        // Same rule as ApplyWater for positive levels: with 3 variants, level 7 would take variant
        // 1. Only the water colour is compared, so two neighbours that differ in foam alone would
        // fail.
        const Color water = variants[static_cast<size_t>(level % static_cast<int>(variants.size()))].waterColor;
        EXPECT_NE(water, previous) << "levels " << level - 1 << " and " << level;
        previous = water;
    }
}

}  // namespace
