/*
 * Checks how a skin is put on a unit's model and how skin, colour and progress tables are read,
 * first on small hand-made data and then on the shipped assets. Applying a skin hangs a copy of
 * its model under the bone the skin names, so the tests read the outcome from the object tree:
 * children of the two bones, and whether the head is active. The behaviour looks ids up in a
 * catalogue and dresses the body, while the player's controller takes the id from the profile and
 * passes it to each registered behaviour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/ShippedContent.h"
#include "match/DMSkinsController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/MaterialsCollection.h"
#include "progress/NewSkinsProgress.h"
#include "progress/PlayerData.h"
#include "progress/PlayerSkinController.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"
#include "progress/UnitSkinBody.h"
#include "services/LocalizationManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// A duck with a head (that carries the hat bone) and a head bone beside it,
// on its own layer, and a small catalogue: a hat, a head piece, a skin
// without a model and one that brings its own colour.
class SkinBodyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        duck = GameObject::Create("Duck");
        duck->SetLayer(5);
        head = GameObject::Create("Head");
        head->transform()->SetParent(duck->transform(), false);
        hatBone = GameObject::Create("HatBone");
        // The hat bone hangs under the head, so hiding the head would hide a hat too. The head
        // bone is a sibling of the head and stays visible when the head is switched off.
        hatBone->transform()->SetParent(head->transform(), false);
        headBone = GameObject::Create("HeadBone");
        headBone->transform()->SetParent(duck->transform(), false);
        body = duck->AddComponent<UnitSkinBody>();
        // Only these two bones are mapped, and the body finds the place for an accessory through
        // this list.
        body->bones = {{UnitBone::Hat, Ref<Transform>(hatBone->transform())},
                       {UnitBone::Head, Ref<Transform>(headBone->transform())}};
        body->defaultHead = Ref<GameObject>(head);
        behaviour = duck->AddComponent<UnitSkinBehaviour>();
        behaviour->skinBody = Ref<UnitSkinBody>(body);

        hatModel = GameObject::CreateDetached("HatModel");
        // The brim gives the hat a child, which lets the layer test check that the layer reaches
        // below the root of the copy.
        GameObject* brim = GameObject::CreateDetached("Brim");
        brim->transform()->SetParent(hatModel->transform(), false);
        headModel = GameObject::CreateDetached("HeadModel");
        hat = Skin(2, UnitBone::Hat, hatModel);
        headPiece = Skin(3, UnitBone::Head, headModel);
        bare = Skin(4, UnitBone::Hat, nullptr);
    }

    // The type follows from the bone: Hat gives a hat and any other bone a head piece. A null
    // model leaves the template reference empty, which is how `bare` is made.
    static UnitSkinData Skin(int id, UnitBone bone, GameObject* model) {
        UnitSkinData skin;
        skin.id = id;
        skin.attachBone = bone;
        skin.skinType = bone == UnitBone::Hat ? SkinType::Hat : SkinType::Head;
        skin.objectTemplate = Ref<GameObject>(model);
        return skin;
    }

    GameObject* duck = nullptr;
    GameObject* head = nullptr;
    GameObject* hatBone = nullptr;
    GameObject* headBone = nullptr;
    UnitSkinBody* body = nullptr;
    UnitSkinBehaviour* behaviour = nullptr;
    GameObject* hatModel = nullptr;
    GameObject* headModel = nullptr;
    UnitSkinData hat, headPiece, bare;
};

}  // namespace

TEST_F(SkinBodyTest, TheSameSkinTwiceMakesTheAccessoryOnceAndAnotherSkinDestroysIt) {
    behaviour->ApplySkin(hat);
    ASSERT_EQ(hatBone->transform()->childCount(), 1);
    // A Ref turns false once its object is destroyed, so it shows whether the first accessory
    // survived or was replaced by an equal one.
    Ref<GameObject> first(hatBone->transform()->GetChild(0)->gameObject());
    behaviour->ApplySkin(hat);
    body->ApplySkin(hat);  // the body remembers it too
    // Lets a frame pass, so that an accessory marked for destruction by the repeated calls would
    // be gone by now.
    Frames(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(hatBone->transform()->childCount(), 1);
    EXPECT_EQ(hatBone->transform()->GetChild(0)->gameObject(), first.get());
    EXPECT_EQ(body->GetCurrentSkinId(), 2);

    behaviour->ApplySkin(bare);  // no model: the hat comes off, nothing goes on
    // The bone is empty at once, but the old object is checked for destruction only after the next
    // frame.
    EXPECT_EQ(hatBone->transform()->childCount(), 0);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(headBone->transform()->childCount(), 0);
}

TEST_F(SkinBodyTest, AHeadPieceHidesTheHeadAndAHatShowsItAgain) {
    behaviour->ApplySkin(headPiece);
    EXPECT_FALSE(head->activeSelf());
    ASSERT_EQ(headBone->transform()->childCount(), 1);
    // The change has to undo both effects of the head piece: its model leaves the head bone and
    // the duck's own head, which carries the hat bone, becomes active again.
    behaviour->ApplySkin(hat);
    EXPECT_TRUE(head->activeSelf());
    EXPECT_EQ(headBone->transform()->childCount(), 0);
    ASSERT_EQ(hatBone->transform()->childCount(), 1);
}

TEST_F(SkinBodyTest, TheAccessorySitsAtTheBoneOnTheModelsLayer) {
    // An offset on the template must not carry over: the copy is expected at zero, exactly on the
    // bone.
    hatModel->transform()->SetLocalPosition({1, 2, 3});
    behaviour->ApplySkin(hat);
    Transform* copy = hatBone->transform()->GetChild(0);
    EXPECT_EQ(copy->localPosition(), Vector3::zero());
    EXPECT_EQ(copy->localRotation(), Quaternion::identity());
    // The layer expected is the duck's 5, set in SetUp; neither the hat nor its brim was given one
    // here.
    EXPECT_EQ(copy->gameObject()->layer(), 5);
    EXPECT_EQ(copy->GetChild(0)->gameObject()->layer(), 5);
}

TEST_F(SkinBodyTest, AnUnknownIdIsLoggedAndLeavesTheModelAlone) {
    // The behaviour only refers to the catalogue, so the local must live until the last lookup.
    auto catalogue = std::make_unique<SkinsCollection>();
    catalogue->skins = {hat};
    behaviour->skinsCollection = Ref<SkinsCollection>(catalogue.get());
    // 0 is what the profile's skin id reads before the profile is loaded.
    for (int id : {0, 99}) {
        LogCapture log;
        behaviour->ApplySkinById(id);
        EXPECT_TRUE(log.ContainsError("no skin with id " + std::to_string(id)));
        // A failed lookup leaves the id at -1, meaning no skin was applied, yet the behaviour
        // still counts as initialised.
        EXPECT_EQ(behaviour->GetCurrentSkinId(), -1);
        EXPECT_TRUE(behaviour->IsInited());
    }
    // An earlier failure does not block a later valid id.
    behaviour->ApplySkinById(2);
    EXPECT_EQ(hatBone->transform()->childCount(), 1);
}

TEST_F(SkinBodyTest, ThePlayerSkinControllerDressesEachInstanceOnceAndSkipsTheGone) {
    auto catalogue = std::make_unique<SkinsCollection>();
    catalogue->skins = {hat, headPiece};
    behaviour->skinsCollection = Ref<SkinsCollection>(catalogue.get());
    auto profile = std::make_unique<PlayerData>();
    profile->CurrentSkinId = 2;
    auto controller = std::make_unique<PlayerSkinController>();
    controller->playerData = Ref<PlayerData>(profile.get());
    controller->RegisterPlayerInstance(behaviour);
    // Registering dresses the instance at once, as the id 2 below shows without a call to
    // ApplyCurrentSkin. The second call finds the instance already listed and adds nothing.
    controller->RegisterPlayerInstance(behaviour);
    EXPECT_EQ(controller->playerInstances.size(), 1u);
    EXPECT_EQ(behaviour->GetCurrentSkinId(), 2);
    profile->CurrentSkinId = 3;
    // A change in the profile does not reach the units by itself; this call reads the id again.
    // Skin 3 is the head piece, so the head goes inactive.
    controller->ApplyCurrentSkin();
    EXPECT_FALSE(head->activeSelf());
    // The controller is not told of the destruction, so its list still has an entry whose object
    // is gone.
    Object::DestroyImmediate(duck);
    controller->ApplyCurrentSkin();  // the gone instance is skipped
    controller->Clear();
    EXPECT_TRUE(controller->playerInstances.empty());
}

// A skin with a colour of its own keeps it whatever colour is chosen; other
// skins take the chosen colour.
TEST(SkinColourTest, ASkinsOwnMaterialWinsOverTheChosenColour) {
    auto red = std::make_unique<UnitMaterialData>();
    auto blue = std::make_unique<UnitMaterialData>();
    auto frog = std::make_unique<UnitMaterialData>();
    MaterialsCollection colours;
    colours.materials = {Ref<UnitMaterialData>(red.get()), Ref<UnitMaterialData>(blue.get())};
    UnitSkinData plain, own;
    own.unitMaterialData = Ref<UnitMaterialData>(frog.get());
    // The chosen colour is an index into `materials`, and both entries are tried so that a fixed
    // answer could not pass.
    for (int chosen : {0, 1}) {
        EXPECT_EQ(DMSkinsController::PlayerColour(&own, &colours, chosen), frog.get());
        EXPECT_EQ(DMSkinsController::PlayerColour(&plain, &colours, chosen), colours.materials[chosen].get());
    }
}

TEST(NewSkinsProgressTest, TheFirstTableOnceThenTheCycledOneForEver) {
    NewSkinsProgress progress;
    progress.firstProgress = {10, 20};
    progress.cycledProgress = {30, 40, 50};
    // Levels 1 and 2 use the first table. From level 3 on the position in the second is (level -
    // 3) % 3, so level 6 is back at 30 and level 7 gives 40.
    const int expected[] = {10, 20, 30, 40, 50, 30, 40};
    for (int level = 1; level <= 7; ++level) EXPECT_EQ(progress.GetNewSkinProgressForLevel(level), expected[level - 1]);
    // A level of 0 or less reads as the first.
    EXPECT_EQ(progress.GetNewSkinProgressForLevel(0), 10);
    EXPECT_EQ(progress.GetNewSkinProgressForLevel(-5), 10);

    struct Case {
        std::vector<int> first, cycled;
        int level, want;
    };
    // With no table left to read the answer is 0, as for level 5 after a first table of one entry.
    // Without a first table the cycle starts at level 1, so level 3 over {7, 8} is 7 again.
    const Case cases[] = {{{}, {}, 1, 0}, {{}, {}, 0, 0}, {{}, {}, -3, 0}, {{10}, {}, 5, 0}, {{}, {7, 8}, 3, 7}};
    for (const Case& c : cases) {
        progress.firstProgress = c.first;
        progress.cycledProgress = c.cycled;
        EXPECT_EQ(progress.GetNewSkinProgressForLevel(c.level), c.want) << c.level;
    }
}

// The shipped catalogue: at least 16 models on the two bones, every skin
// named, priced and with its icon, ids unique; colours distinct from each
// other and from grey.
class ShippedCatalogueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        store = ShippedContent::Install(true, 3);
    }
    void TearDown() override {
        // Goes down in the reverse order of SetUp, so the content stays installed while the scene
        // is taken apart.
        EngineFixture::TearDown();
        ShippedContent::Uninstall();
    }
    std::shared_ptr<MemoryKeyValueStore> store;
};

TEST_F(ShippedCatalogueTest, SkinsAreRealModelsWithNamesPricesAndIcons) {
    // Opened before the catalogue is loaded, so that errors logged during loading also count in
    // the check below.
    LogCapture log;
    auto* skins = Assets::Load<SkinsCollection>("SkinsCollection");
    ASSERT_NE(skins, nullptr);
    int models = 0, heads = 0, locked = 0;
    std::set<int> ids;
    for (const UnitSkinData& skin : skins->GetAllSkins()) {
        SCOPED_TRACE(skin.localizationKey);
        EXPECT_TRUE(ids.insert(skin.GetId()).second);
        // A name that reads the same as its key is taken as a missing text.
        EXPECT_NE(LocalizationManager::GetText(skin.localizationKey), skin.localizationKey);
        EXPECT_FALSE(skin.GetIcon().empty());
        EXPECT_TRUE(std::filesystem::exists(std::string(SPLASHFIN_ASSET_DIR) + "/" + skin.GetIcon()));
        // The default skin needs no price and is left out of the three counts, but its id, name
        // and icon have been checked by now.
        if (skin.GetId() == skins->GetDefaultSkinId()) continue;
        EXPECT_GT(skin.GetUnlockCoins(), 0);
        if (skin.GetObjectTemplate()) {
            ++models;
            // A real model is expected to have at least two parts under its root.
            EXPECT_GT(skin.GetObjectTemplate()->transform()->childCount(), 1);
        }
        if (skin.GetUnitBone() == UnitBone::Head) ++heads;
        if (skin.GetUnlockLevel() > 1) ++locked;
    }
    EXPECT_GE(models, 16);
    EXPECT_GE(heads, 3);
    EXPECT_GE(locked, 5);
    EXPECT_EQ(log.ErrorCount(), 0u);

    auto* colours = Assets::Load<MaterialsCollection>("MaterialsCollection");
    ASSERT_NE(colours, nullptr);
    ASSERT_EQ(colours->GetMaterials().size(), 14u);
    std::vector<Color> seen = {Color(0.5f, 0.5f, 0.5f, 1)};  // grey, the free toys' colour
    std::set<int> families;
    for (const Ref<UnitMaterialData>& c : colours->GetMaterials()) {
        ASSERT_TRUE(c);
        EXPECT_TRUE(families.insert(c->GetColorId()).second);
        const Color ui = c->GetUIColor();
        for (const Color& other : seen) {
            // The distance is the sum of the three channel differences, without alpha. A colour of
            // (0.5, 0.5, 0.6) is 0.1 from grey and would fail.
            const float d = std::abs(ui.r - other.r) + std::abs(ui.g - other.g) + std::abs(ui.b - other.b);
            EXPECT_GT(d, 0.15f) << c->name();
        }
        // Added only after the comparison, since a colour is at distance 0 from itself.
        seen.push_back(ui);
    }
}

TEST_F(ShippedCatalogueTest, AdvertsPastTheUnlockCountNeverListTheSkinTwice) {
    auto* profile = Assets::Load<PlayerData>("PlayerData");
    ASSERT_NE(profile, nullptr);
    profile->LoadData();
    const UnitSkinData& skin = Assets::Load<SkinsCollection>("SkinsCollection")->GetAllSkins()[1];
    // The skin becomes owned when the count is reached; the three further adverts must neither add
    // it again nor take it off as the current skin.
    for (int i = 0; i < skin.GetUnlockAdsCount() + 3; ++i) profile->OnAdsForSkinWatched(skin.GetId());
    EXPECT_EQ(std::count(profile->OwnedSkins.begin(), profile->OwnedSkins.end(), skin.GetId()), 1);
    EXPECT_EQ(profile->CurrentSkinId, skin.GetId());
}
