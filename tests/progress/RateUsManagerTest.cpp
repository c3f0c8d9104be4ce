/*
 * Drives the rating prompt with a profile and a store that live in memory, then checks which
 * addresses may be opened. The dialog is replaced by a callback that counts in `shown`, so a test
 * raises the level through PlayTo and compares that count with the profile's flag and the stored
 * key. The last test swaps global state (opener, text root, localization) and puts it back by
 * hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/UrlOpener.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "progress/PlayerData.h"
#include "progress/RateUsManager.h"
#include "services/LocalizationManager.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class RateUsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        manager.playerData = &profile;
        manager.levelsToShow = {3, 10};
        manager.ShowRateUsDialog = [this] { ++shown; };
    }
    // The current store is global, so it is dropped here; otherwise the next test could read this
    // one's keys.
    void TearDown() override { KeyValueStore::SetCurrent(nullptr); }

    // Plays matches up to `level` started, offering the prompt after each.
    void PlayTo(int level) {
        // Counts on from the level already reached: PlayTo(3) after PlayTo(2) completes one match,
        // and a level already passed completes none.
        while (profile.CurrentLevel < level) {
            ++profile.CurrentLevel;
            manager.OnLevelComplete();
        }
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    PlayerData profile;
    RateUsManager manager;
    int shown = 0;
};

TEST_F(RateUsManagerTest, OfferedOnceAtTheFirstListedLevel) {
    PlayTo(2);
    EXPECT_EQ(shown, 0);
    PlayTo(3);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(profile.AppRated);
    EXPECT_EQ(store->GetInt("rated_app"), 1);
    PlayTo(12);
    EXPECT_EQ(shown, 1) << "not again at 10";
}

TEST_F(RateUsManagerTest, DebugShowsEveryTimeWithoutSpendingTheOffer) {
    manager.debugShowAlways = true;
    // Levels 1 to 5 give five prompts although only 3 is listed among them.
    PlayTo(5);
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(profile.AppRated);
    EXPECT_FALSE(store->HasKey("rated_app"));
}

// A scene that cannot show the dialog keeps the offer for one that can.
TEST_F(RateUsManagerTest, NoDialogKeepsTheOffer) {
    manager.ShowRateUsDialog = nullptr;
    PlayTo(3);
    EXPECT_FALSE(profile.AppRated);
    EXPECT_FALSE(store->HasKey("rated_app"));
    manager.ShowRateUsDialog = [this] { ++shown; };
    // The offer missed at 3 is made on the way to 10, the next listed level.
    PlayTo(10);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(profile.AppRated);
}

TEST_F(RateUsManagerTest, OnlyHttpsAndStoreAddressesOpen) {
    std::vector<std::string> opened;
    UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    TextResources::SetRoot(SPLASHFIN_ASSET_DIR "/text");
    LocalizationManager::Reset();
    // The shipped address is an https one.
    EXPECT_EQ(LocalizationManager::GetText("game_url").rfind("https://", 0), 0u);
    EXPECT_TRUE(UrlOpener::IsSafeUrl("market://details?id=com.pellmoor.splashfin"));
    EXPECT_TRUE(UrlOpener::IsSafeUrl("itms-apps://apps.apple.com/app/id123456"));
    // In order: plain http, nothing after the scheme, a space, no slashes, no host, and a scheme
    // that is not accepted.
    for (const char* bad : {"http://example.com", "market://", "market://details?id=a b", "market:details",
                            "itms-apps:///etc", "steam://run/1"})
        EXPECT_FALSE(UrlOpener::IsSafeUrl(bad)) << bad;
    EXPECT_FALSE(UrlOpener::Open("market:// details"));
    EXPECT_TRUE(UrlOpener::Open("market://details?id=com.pellmoor.splashfin"));
    EXPECT_TRUE(manager.GoAndRateUs());
    // The refused address is absent, so the check comes before the opener is called.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.pellmoor.splashfin",
                                                LocalizationManager::GetText("game_url")}));
    // The opener holds `opened` by reference and must go before that local does.
    UrlOpener::SetOpener(nullptr);
    LocalizationManager::Reset();
    TextResources::SetRoot("");
}

}  // namespace
