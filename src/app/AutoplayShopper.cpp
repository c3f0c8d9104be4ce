/*
 * Walks one shop visit as a state machine driven by the frame loop: Begin presses the lobby's shop
 * button, and each later Step does at most one stage's work, from opening through choosing, buying
 * and leaving to closing. Every stage finds its objects by path in the scene given to Begin, so
 * that scene has to outlive the visit. A stage that finds nothing to press moves on towards the
 * exit instead of retrying. The visit is over when the stage is back at Idle, which is what Busy
 * reports.
 */
#include "app/AutoplayShopper.h"

#include <climits>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "ui/SkinButton.h"
#include "ui/UnitColorsUI.h"
#include "ui/UnitSkinsUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// These paths must match the object names in the scene: PressAt treats a path that finds nothing
// as a button that cannot be pressed, without logging it.
constexpr const char* kShopButton = "UI/Lobby/MainMenu/SkinsShop";
constexpr const char* kShopScreen = "UI/UnitSkins";
constexpr const char* kSkinPrice = "UI/UnitSkins/SkinPrice";
constexpr const char* kColourPrice = "UI/UnitSkins/ColorPrice";
constexpr const char* kColoursTab = "UI/UnitSkins/Panel/Tabs/Colors";
constexpr const char* kSkinsTab = "UI/UnitSkins/Panel/Tabs/Skins";
constexpr const char* kBack = "UI/UnitSkins/Back";
// A screen that does not answer within this many frames ends the visit.
constexpr int kPatience = 120;

PlayerData* Profile() { return Assets::Load<PlayerData>("PlayerData"); }

// The price a tile asks, or -1 when it is not on sale for coins.
int TilePrice(const SkinButton& tile) {
    if (!tile.coinsUnlockButton || !tile.coinsUnlockButton->activeSelf() || !tile.unlockForCoinsLabel) return -1;
    try {
        // stoi reads the leading number and throws when there is none or it does not fit an int;
        // either way the tile counts as not for sale.
        return std::stoi(tile.unlockForCoinsLabel->text);
    } catch (...) {
        return -1;
    }
}

// Presses the cheapest tile on sale that `coins` pays for.
bool PressCheapest(const std::vector<Ref<SkinButton>>& tiles, int coins) {
    SkinButton* best = nullptr;
    int bestPrice = INT_MAX;
    for (const Ref<SkinButton>& tile : tiles) {
        if (!tile || !tile->gameObject()->activeInHierarchy()) continue;
        const int price = TilePrice(*tile);
        // With 300 coins and prices 250, 100, 400, 100, the 250 is taken first, the first 100
        // replaces it, 400 is too dear, and the second 100 loses the tie, so the earlier tile
        // wins.
        if (price < 0 || price > coins || price >= bestPrice) continue;
        best = tile.get();
        bestPrice = price;
    }
    if (!best) return false;
    if (auto* button = best->gameObject()->GetComponent<Button>()) button->Press();
    return true;
}
}  // namespace

bool AutoplayShopper::PressAt(const char* path) const {
    GameObject* go = _scene ? _scene->Find(path) : nullptr;
    Button* button = go && go->activeInHierarchy() ? go->GetComponent<Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
}

bool AutoplayShopper::Begin(Scene* scene, bool preferColour) {
    _scene = scene;
    _preferColour = preferColour;
    _triedColours = false;
    _frames = 0;
    // The stage changes only after a successful press, so a failed Begin on an idle shopper leaves
    // it idle and the caller can start the match at once.
    if (!PressAt(kShopButton)) return false;
    _stage = Stage::Opening;
    return true;
}

bool AutoplayShopper::ChooseSkin() {
    PlayerData* profile = Profile();
    if (!_shop || !profile) return false;
    PressAt(kSkinsTab);
    return PressCheapest(_shop->GetSkinButtons(), profile->Coins);
}

bool AutoplayShopper::ChooseColour() {
    PlayerData* profile = Profile();
    UnitColorsUI* colours = _shop ? _shop->GetColorsUI() : nullptr;
    if (!colours || !profile) return false;
    PressAt(kColoursTab);
    _triedColours = true;
    return PressCheapest(colours->GetColorButtons(), profile->Coins);
}

bool AutoplayShopper::Step() {
    ++_frames;
    switch (_stage) {
        case Stage::Idle:
            return false;
        case Stage::Opening: {
            GameObject* screen = _scene ? _scene->Find(kShopScreen) : nullptr;
            if (screen && screen->activeInHierarchy()) {
                _shop = Ref<UnitSkinsUI>(screen->GetComponent<UnitSkinsUI>());
                _stage = Stage::Choosing;
                _frames = 0;
            } else if (_frames > kPatience) {
                _stage = Stage::Idle;
            }
            return Busy();
        }
        case Stage::Choosing: {
            // The colours tab is filled when shown, so a colour is chosen a
            // frame after the tab is pressed.
            const bool chosen = _preferColour ? ChooseColour() || ChooseSkin() : ChooseSkin() || ChooseColour();
            // Taken before the buy button is pressed, as the Buying stage compares against it to
            // tell whether the press cost anything.
            if (PlayerData* profile = Profile()) _coinsBefore = profile->Coins;
            _stage = chosen ? Stage::Buying : Stage::Leaving;
            return true;
        }
        case Stage::Buying: {
            // The active price button decides which kind is bought, since the choice may have
            // fallen back from skins to colours or the other way round.
            const bool colour = _scene && _scene->Find(kColourPrice) && _scene->Find(kColourPrice)->activeInHierarchy();
            if (PressAt(colour ? kColourPrice : kSkinPrice)) {
                PlayerData* profile = Profile();
                // A press alone is no proof of a purchase; only a drop in coins counts. From 500
                // down to 380, one purchase is added and 120 is logged.
                if (profile && profile->Coins < _coinsBefore) {
                    ++_purchases;
                    Log::Info("autoplay: bought " + std::string(colour ? "colour " : "skin ") +
                              std::to_string(colour ? profile->TorsoMaterialId : profile->CurrentSkinId) + " for " +
                              std::to_string(_coinsBefore - profile->Coins) + " coins and wears it");
                }
            }
            _stage = Stage::Leaving;
            return true;
        }
        case Stage::Leaving:
            PressAt(kBack);
            _stage = Stage::Closing;
            // Restarts the count so that closing gets its own full patience, however long the
            // earlier stages took.
            _frames = 0;
            return true;
        case Stage::Closing: {
            GameObject* screen = _scene ? _scene->Find(kShopScreen) : nullptr;
            // Running out of patience also ends the visit, so a screen that stays open cannot hold
            // up the match.
            if (!screen || !screen->activeInHierarchy() || _frames > kPatience) _stage = Stage::Idle;
            return Busy();
        }
    }
    return false;
}

}  // namespace Pellmoor::Splashfin
