/*
 * Plays through the shipped main scene and checks the ducks' skins and colours both in the objects
 * and in the drawn picture. The fixture stores a profile first; each test then loads the scene,
 * acts on it through buttons or components, lets frames pass and calls Read(). Colour checks
 * project an object or tile to the screen and look up the pixel there, so the scene must not
 * advance between Read() and those lookups. One test covers the two tabs of the shop, the other a
 * running match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "../MainSceneShot.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchController.h"
#include "match/JoystickGameStarter.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"
#include "progress/UnitSkinBody.h"
#include "services/LocalizationManager.h"
#include "ui/SkinButton.h"
#include "ui/UnitColorsUI.h"
#include "ui/UnitSkinsUI.h"
#include "world/VornholtGrowBone.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class SkinsShot : public MainSceneShot {
protected:
    SkinsShot() : MainSceneShot(23) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        LocalizationManager::SetLanguage("EN");
        // The profile is stored before a test loads the scene, so that the scene comes up with
        // these wins and coins.
        store->SetInt("current_win", 4);
        store->SetInt("coins", 300);
    }
    GameObject* Find(const std::string& path) const { return SceneManager::GetActiveScene()->Find(path); }
    // The path must name an object with a Button, since neither lookup is checked.
    void Press(const std::string& path) { Find(path)->GetComponent<Button>()->Press(); }

    // Share of the pixels in an image's rectangle that differ from `base`.
    float ShareUnlike(Image* image, const Color& base) const {
        // Corner 0 is used as the lower left and corner 2 as the upper right, in screen pixels.
        Vector3 c[4];
        image->rectTransform()->GetWorldCorners(c);
        int total = 0, unlike = 0;
        // Two pixels are left out on each side, so blended edges do not count as part of the icon.
        for (int y = static_cast<int>(c[0].y) + 2; y < static_cast<int>(c[2].y) - 2; ++y)
            for (int x = static_cast<int>(c[0].x) + 2; x < static_cast<int>(c[2].x) - 2; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                ++total;
                // The three channel differences are added up, so d runs from 0 to 3 and a pixel
                // that is off by 0.1 in every channel (0.3) already counts as unlike.
                const float d = std::abs(p[0] / 255.0f - base.r) + std::abs(p[1] / 255.0f - base.g) + std::abs(p[2] / 255.0f - base.b);
                if (d > 0.25f) ++unlike;
            }
        // An image that is wholly off screen gives 0, which the caller treats as blank.
        return total ? static_cast<float>(unlike) / static_cast<float>(total) : 0.0f;
    }
    // Sums the channel differences and ignores alpha. For example, (1, 0.5, 0) and (0.9, 0.5, 0.2)
    // are 0.3 apart.
    static float Distance(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

// Both tabs of the shop: the duck close up above the panel, wearing the
// skin tapped; the skin tiles show their icons (drawn, not blank), prices
// and level locks; the colour tiles show their colours. Frames are written
// to the temporary folder (skins_shop.png, skins_shop_colours.png).
TEST_F(SkinsShot, TheShopShowsTheDuckTheIconsAndTheColours) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(10);
    Press("UI/Lobby/MainMenu/SkinsShop");
    Frames(2);
    auto* shop = Find("UI/UnitSkins")->GetComponent<UnitSkinsUI>();
    ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
    // The list can hold empty references, so each one is tested before its id is read.
    SkinButton* cap = nullptr;
    for (const Ref<SkinButton>& b : shop->GetSkinButtons())
        if (b && b->GetSkinId() == 4) cap = b.get();
    ASSERT_NE(cap, nullptr);
    cap->gameObject()->GetComponent<Button>()->Press();  // the red cap, tried on
    Frames(50);
    Read();
    Save("skins_shop.png");

    // The duck's head, with the cap on it, is in view above the panel.
    GameObject* player = Assets::Load<DeathMatchController>("DeathMatchController")->GetAgent(0)->gameObject();
    auto* body = player->GetComponent<UnitSkinBody>();
    ASSERT_NE(body, nullptr);
    Transform* hat = body->GetBone(UnitBone::Hat);
    // Exactly one child means that trying on the cap left a single accessory on the bone. It also
    // guards GetChild(0) below.
    ASSERT_EQ(hat->childCount(), 1);
    const Vector3 onScreen = Camera::main()->WorldToScreenPoint(hat->GetChild(0)->position());
    // Screen y counts up from the bottom, so the hat must lie between 55% and 98% of the height:
    // above the panel but not cut off at the top edge.
    EXPECT_GT(onScreen.y, height * 0.55f) << "the duck is hidden behind the panel";
    EXPECT_LT(onScreen.y, height * 0.98f);
    const Color capColour = At(onScreen);
    // Red is judged by ratio as well as brightness, which leaves room for shading: with red at
    // 0.8, green must stay below 0.56.
    EXPECT_GT(capColour.r, 0.45f) << "no red cap on the duck";
    EXPECT_LT(capColour.g, capColour.r * 0.7f);

    int drawn = 0;
    for (const Ref<SkinButton>& b : shop->GetSkinButtons()) {
        if (!b || b->GetSkinId() == 1) continue;
        // An icon counts as drawn when over 8% of its rectangle differs from near white. The tile
        // with id 1 is left out of the count.
        if (ShareUnlike(b->icons[0].get(), Color(0.95f, 0.95f, 0.95f)) > 0.08f) ++drawn;
    }
    EXPECT_GE(drawn, 12) << "skin icons are blank";
    ExpectInk(cap->unlockForCoinsLabel.get(), "the cap's price");
    EXPECT_TRUE(Find("UI/UnitSkins/SkinPrice")->activeSelf());

    Press("UI/UnitSkins/Panel/Tabs/Colors");
    Frames(10);
    // The pixels still show the skins tab, so they are read again before the colour tiles are
    // sampled.
    Read();
    Save("skins_shop_colours.png");
    UnitColorsUI* colours = shop->GetColorsUI();
    // The loop below indexes fourteen buttons, so a wrong number has to stop the test here.
    ASSERT_EQ(colours->GetColorButtons().size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        SkinButton* tile = colours->GetColorButtons()[i].get();
        Vector3 c[4];
        tile->icons[0]->rectTransform()->GetWorldCorners(c);
        const Color seen = At({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0});
        // Button i must show the colour of material i, so a change of order on one side only fails
        // too. The sample is taken at the middle of the tile, halfway between two opposite
        // corners.
        EXPECT_LT(Distance(seen, colours->MaterialAt(static_cast<int>(i))->GetUIColor()), 0.2f) << i;
    }
    // Opening the colours tab must have hidden the skin tiles.
    EXPECT_FALSE(cap->gameObject()->activeInHierarchy());
}

// A match in which the ducks wear different skins and a grown duck is
// longer than a small one: its body chain reaches further back on screen
// and is drawn in its body colour all along. The frame is written to the
// temporary folder (skins_in_match.png).
TEST_F(SkinsShot, DucksWearDifferentSkinsAndAGrownDuckIsLonger) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(10);
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(5);
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    DeathMatchAgent* player = registry->GetAgent(0);
    ASSERT_NE(player, nullptr);
    // The value is added to the power the player already has. The frames that follow give its body
    // time to grow before the picture is read.
    player->power->ChangePower(100);
    Frames(45);
    Read();
    Save("skins_in_match.png");

    std::set<int> worn;
    int withAccessory = 0;
    for (const auto& [id, agent] : registry->GetAgents()) {
        if (!agent) continue;
        auto* skin = agent->gameObject()->GetComponentInChildren<UnitSkinBehaviour>(true);
        worn.insert(skin->GetCurrentSkinId());
        auto* body = agent->gameObject()->GetComponent<UnitSkinBody>();
        // An accessory may hang on either bone, so the children of both are added up.
        if (body->GetBone(UnitBone::Hat)->childCount() + body->GetBone(UnitBone::Head)->childCount() > 0) ++withAccessory;
    }
    EXPECT_GE(worn.size(), 3u) << "the ducks are dressed alike";
    EXPECT_GE(withAccessory, 2);

    auto* grow = player->gameObject()->GetComponent<VornholtGrowBone>();
    ASSERT_GE(grow->GetMemberCount(), 6);
    DeathMatchAgent* small = nullptr;
    // Picks a bot still below 20 power, leaving out the player (id 0). If several qualify, the
    // last one visited is used.
    for (const auto& [id, agent] : registry->GetAgents())
        if (agent && id != 0 && agent->GetPower() < 20) small = agent.get();
    ASSERT_NE(small, nullptr);
    // This is the straight distance between the two end bones, so a bent body measures shorter
    // than it is.
    auto chainLength = [](DeathMatchAgent* a) {
        auto* g = a->gameObject()->GetComponent<VornholtGrowBone>();
        return (g->topBone->position() - g->bottomBone->position()).magnitude();
    };
    EXPECT_GT(chainLength(player), chainLength(small) * 3.0f);
    // Seen on screen, the chain is body-coloured from front to back.
    const Color bodyColour = player->GetAgentMaterial()->GetAgentUIColor();
    int coloured = 0;
    for (const Ref<Transform>& member : grow->GetMembers()) {
        // The point is raised by 0.3 from the member's position before it is projected, and the
        // pixel there is compared with the agent's colour.
        const Vector3 p = Camera::main()->WorldToScreenPoint(member->position() + Vector3(0, 0.3f, 0));
        // The limit is wider than the 0.2 used for the flat shop tiles, because the body is drawn
        // in the scene with its shading.
        if (Distance(At(p), bodyColour) < 0.45f) ++coloured;
    }
    // One member may miss, so a chain of 6 needs at least 5 matches.
    EXPECT_GE(coloured, grow->GetMemberCount() - 1) << "the grown body is not drawn along its chain";
}

}  // namespace
