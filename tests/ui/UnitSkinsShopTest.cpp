/*
 * Plays the skin shop in the shipped main scene and checks it against the player's profile and the
 * skin catalogue. Open loads the scene, goes from the lobby to the shop and fills `shop` and
 * `skins`, so it must run before the tile helpers. A tap on a tile tries a skin on agent 0, a
 * press on the price button buys it, and leaving or changing the tab takes an unbought one off.
 * Worn reads the figure while the profile holds the player's own choice, so comparing them tells a
 * preview from a purchase. The last test sets up the new-skin offer by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "LobbyUIFixture.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchController.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/MaterialsCollection.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitSkinBehaviour.h"
#include "ui/NewSkinUI.h"
#include "ui/SkinButton.h"
#include "ui/SpriteButton.h"
#include "ui/UnitColorsUI.h"
#include "ui/UnitSkinsUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped main scene with the shop opened through the lobby's button.
class UnitSkinsShopTest : public LobbyUIFixture {
protected:
    void Open(int currentWin, int coins) {
        LoadMain(currentWin, coins);
        Press("UI/Lobby/MainMenu/SkinsShop");
        // The switch from lobby to shop is not finished within the click, so frames must run
        // before the shop is expected to be active.
        Frames(2);
        shop = Find("UI/UnitSkins")->GetComponent<UnitSkinsUI>();
        ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
        skins = Assets::Load<SkinsCollection>("SkinsCollection");
    }
    // Fails on a button that is missing or hidden, so a test can press only what is on the screen
    // at that moment.
    void Press(const std::string& path) {
        GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        go->GetComponent<Button>()->Press();
    }
    // Searches by skin id, because a tile's place in the list need not equal its id. Empty entries
    // are skipped, and an unknown id gives null.
    SkinButton* TileOf(int skinId) const {
        for (const Ref<SkinButton>& b : shop->GetSkinButtons())
            if (b && b->GetSkinId() == skinId) return b.get();
        return nullptr;
    }
    void Tap(int skinId) {
        SkinButton* tile = TileOf(skinId);
        ASSERT_NE(tile, nullptr);
        tile->gameObject()->GetComponent<Button>()->Press();
    }
    // The lookup result is dereferenced unchecked, so the id must be in the catalogue and Open
    // must have run.
    const UnitSkinData& Skin(int id) const { return *skins->GetSkinById(id); }
    // Looks at the skin on agent 0's figure, not at the profile, and so also sees a skin that is
    // merely tried on.
    int Worn() const {
        return dm()->GetAgent(0)->gameObject()->GetComponentInChildren<UnitSkinBehaviour>(true)->GetCurrentSkinId();
    }
    DeathMatchController* dm() const { return Assets::Load<DeathMatchController>("DeathMatchController"); }
    SpriteButton::ButtonState PriceLook() const { return Find("UI/UnitSkins/SkinPrice")->GetComponent<SpriteButton>()->GetState(); }

    UnitSkinsUI* shop = nullptr;
    SkinsCollection* skins = nullptr;
};

}  // namespace

TEST_F(UnitSkinsShopTest, TilesShowOwnedCurrentPricedAndLevelLockedSkins) {
    Open(3, 0);
    const auto& tiles = shop->GetSkinButtons();
    ASSERT_EQ(tiles.size(), skins->GetAllSkins().size());
    for (const UnitSkinData& skin : skins->GetAllSkins()) {
        SCOPED_TRACE(skin.GetId());
        SkinButton* tile = TileOf(skin.GetId());
        ASSERT_NE(tile, nullptr);
        // The order of the cases matters: the skin in use shows that mark whatever its level. The
        // lock needs a level above 3, so a skin that unlocks at exactly 3 already shows its price.
        if (skin.GetId() == profile->CurrentSkinId) {
            EXPECT_TRUE(tile->inUseButton->activeSelf());
        } else if (skin.GetUnlockLevel() > 3) {
            EXPECT_TRUE(tile->lockedByLevelButton->activeSelf());
            EXPECT_EQ(tile->lockedByLevelLabel->text, "Level " + std::to_string(skin.GetUnlockLevel()));
        } else {
            EXPECT_TRUE(tile->coinsUnlockButton->activeSelf());
            EXPECT_EQ(tile->unlockForCoinsLabel->text, std::to_string(skin.GetUnlockCoins()));
        }
    }
}

TEST_F(UnitSkinsShopTest, ALevelLockedSkinIgnoresTapsAndAPricedOneIsTriedOn) {
    Open(3, 0);
    int locked = 0, priced = 0;
    // Takes the first fitting skin of each kind from the catalogue instead of fixed ids. 0 means
    // none found yet, which the ASSERT below relies on.
    for (const UnitSkinData& s : skins->GetAllSkins()) {
        if (!locked && s.GetUnlockLevel() > 3) locked = s.GetId();
        if (!priced && s.GetUnlockLevel() == 3) priced = s.GetId();
    }
    ASSERT_TRUE(locked && priced);
    Tap(locked);
    EXPECT_EQ(shop->GetCurrentSkinId(), profile->CurrentSkinId);
    EXPECT_FALSE(Find("UI/UnitSkins/SkinPrice")->activeSelf());
    Tap(priced);
    EXPECT_EQ(Worn(), priced);
    // With 0 coins the price still appears, but in its disabled look: trying on is free, buying is
    // not.
    EXPECT_TRUE(Find("UI/UnitSkins/SkinPrice")->activeSelf());
    EXPECT_EQ(PriceLook(), SpriteButton::ButtonState::Disabled);
}

TEST_F(UnitSkinsShopTest, APurchaseAtExactlyThePriceSucceedsAndOneCoinLessDoesNot) {
    const int id = 2;
    // The round that is one coin short comes first, so the refused purchase is tested before any
    // round has bought the skin.
    for (int shortBy : {1, 0}) {
        SCOPED_TRACE(shortBy);
        Open(3, 0);
        // Set after opening and before the tap, so the look of the price button must follow the
        // coins held at the tap.
        profile->Coins = Skin(id).GetUnlockCoins() - shortBy;
        Tap(id);
        EXPECT_EQ(PriceLook(), shortBy ? SpriteButton::ButtonState::Disabled : SpriteButton::ButtonState::Normal);
        // Pressed in the disabled look too: one coin short, the press must leave both the
        // ownership and the coins as they were.
        Press("UI/UnitSkins/SkinPrice");
        EXPECT_EQ(profile->IsSkinOwned(id), shortBy == 0);
        EXPECT_EQ(profile->Coins, shortBy ? Skin(id).GetUnlockCoins() - 1 : 0);
        if (!shortBy) {
            EXPECT_EQ(profile->CurrentSkinId, id);
            EXPECT_TRUE(TileOf(id)->inUseButton->activeSelf());
            EXPECT_FALSE(Find("UI/UnitSkins/SkinPrice")->activeSelf());
        }
    }
}

TEST_F(UnitSkinsShopTest, APreviewTakenOffOnLeavingRestoresTheOwnedSkinAndReportsOnce) {
    Open(3, 0);
    const int owned = profile->CurrentSkinId;
    Tap(4);
    EXPECT_EQ(Worn(), 4);
    // Created after the tap, so the count below covers only what is logged on leaving.
    LogCapture log;
    Press("UI/UnitSkins/Back");
    Frames(2);
    EXPECT_EQ(Worn(), owned);
    EXPECT_EQ(profile->CurrentSkinId, owned);
    size_t reports = 0;
    for (const Log::Entry& e : log.Entries())
        if (e.text.find("skin_set") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1u);
    EXPECT_TRUE(lobby->gameObject()->activeInHierarchy());
}

TEST_F(UnitSkinsShopTest, TheColoursTabTakesThePreviewOffAndABoughtColourIsInUse) {
    Open(3, 600);
    Tap(4);
    Press("UI/UnitSkins/Panel/Tabs/Colors");
    // No frame runs after the tab press, so the preview must come off within the click.
    EXPECT_EQ(Worn(), profile->CurrentSkinId);
    UnitColorsUI* colours = shop->GetColorsUI();
    // 14 colours have the ids 0 to 13, which makes 14 and -1 below the nearest ids outside on
    // either side.
    ASSERT_EQ(colours->GetColorButtons().size(), 14u);
    SkinButton* tile = colours->GetColorButtons()[5].get();
    EXPECT_TRUE(tile->coinsUnlockButton->activeSelf());
    tile->gameObject()->GetComponent<Button>()->Press();
    auto* material = dm()->GetAgent(0)->GetAgentMaterial();
    // The colour is on the figure before it is paid for, as with skins.
    EXPECT_EQ(material->GetMaterialData(), colours->MaterialAt(5));
    Press("UI/UnitSkins/ColorPrice");
    EXPECT_EQ(profile->TorsoMaterialId, 5);
    // 600 coins less the colour's price of 500.
    EXPECT_EQ(profile->Coins, 100);
    EXPECT_TRUE(tile->inUseButton->activeSelf());
    // Ids outside the catalogue are refused wherever they come from.
    LogCapture log;
    colours->OnColorButtonClick(14);
    colours->UpdateUnitColor(-1);
    EXPECT_EQ(profile->TorsoMaterialId, 5);
    EXPECT_TRUE(log.ContainsError("outside the colour catalogue"));
}

TEST_F(UnitSkinsShopTest, TheNewSkinOfferNeedsASkinAndLeavesOnlyOnce) {
    LoadMain(3, 0);
    GameObject* go = GameObject::Create("NewSkin");
    // Added to a bare object, so the offer has only the references that are set here.
    auto* offer = go->AddComponent<NewSkinUI>();
    offer->playerData = Ref<PlayerData>(profile);
    offer->skinsCollection = Ref<SkinsCollection>(Assets::Load<SkinsCollection>("SkinsCollection"));
    GameObject* watch = GameObject::Create("Watch");
    offer->watchAdsButton = Ref<GameObject>(watch);
    const int stored = profile->CurrentSkinId;
    offer->Show();  // nothing generated yet: no offer, nothing tried on
    EXPECT_FALSE(watch->activeSelf());
    EXPECT_EQ(profile->CurrentSkinId, stored);
    // Picks a skin the player does not own yet; Show needs this result before it can offer
    // anything.
    ASSERT_TRUE(offer->GenerateSkin());
    EXPECT_FALSE(profile->IsSkinOwned(offer->GetSkinIdToUnlock()));
    offer->Show();
    EXPECT_TRUE(watch->activeSelf());
    // Showing the offer writes the skin into the profile as the current one, although it was not
    // owned when it was picked.
    EXPECT_EQ(profile->CurrentSkinId, offer->GetSkinIdToUnlock());
    offer->OnSkipAdsClick();
    EXPECT_TRUE(offer->IsLeaving());
    offer->OnRewardedSkipped();  // a late callback cannot reopen the offer
    EXPECT_TRUE(offer->IsBusy());
    // Once the offer is leaving, neither another skip nor the next-level button may bring it out
    // of that state.
    offer->OnSkipAdsClick();
    offer->OnNextLevelClick();
    EXPECT_TRUE(offer->IsLeaving());
    // Adds just the missing ids, so none is listed twice. With every skin owned there is nothing
    // left to offer, and GenerateSkin reports false.
    for (const UnitSkinData& s : offer->skinsCollection->GetAllSkins())
        if (!profile->IsSkinOwned(s.GetId())) profile->OwnedSkins.push_back(s.GetId());
    EXPECT_FALSE(offer->GenerateSkin());
}
