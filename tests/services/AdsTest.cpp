/*
 * Exercises the ad services in a run where no ad provider is set. The AdsTest fixture gives each
 * test its own AdsManager, and the tests either ask it for ads, call its finish callbacks directly
 * as if an ad had ended, or hand it to an offer button and let frames pass. The last test needs no
 * manager: it builds a screen while inactive, then wakes it so that its VideoUIDisabler acts on
 * complete lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/TimerBehaviour.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "ServicesFixture.h"
#include "services/AdsManager.h"
#include "services/RewardedVideoButton.h"
#include "services/ServicesModule.h"
#include "services/VideoUIDisabler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiModule.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class AdsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ads = std::make_unique<AdsManager>();
    }
    void TearDown() override {
        // The manager goes before the base TearDown resets the services and takes the engine world
        // down, the reverse of the order in SetUp.
        ads.reset();
        ServicesFixture::TearDown();
    }
    std::unique_ptr<AdsManager> ads;
};

TEST_F(AdsTest, WithoutAProviderNothingIsOffered) {
    EXPECT_FALSE(ads->IsRewardedAdsAvailable());
    EXPECT_FALSE(ads->CanShowInterstitial());
    bool called = false;
    ads->RewardedAdsDidFinish = [&](bool) { called = true; };
    // Neither call may leave a trace: the handler is not even told false, and the manager does not
    // stay busy waiting for an ad that never opens.
    ads->ShowRewarded();
    ads->ShowInterstitial();
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads->IsBusy());
}

TEST_F(AdsTest, AHandlerThatGetsFalseClearsItselfAndGrantsNothing) {
    int rewards = 0;
    ads->RewardedAdsDidFinish = [&](bool earned) {
        // The handler empties the very field it is called through. The parameter earned is still
        // readable after that.
        ads->RewardedAdsDidFinish = nullptr;
        if (earned) ++rewards;
    };
    LogCapture capture;
    ads->OnRewardedAdsDidFinish(false);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(ads->RewardedAdsDidFinish);
    EXPECT_TRUE(capture.Contains("Rewarded Did Finish: False"));

    int closed = 0;
    ads->OnInterstitialClose = [&] { ++closed; };
    ads->OnInterstitialDidFinish();
    ads->OnSkipRewarded();  // no skip handler: nothing happens
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(capture.Contains("Interstitial Did Finish"));
}

TEST_F(AdsTest, AnOfferButtonShowsItsDisabledFormAndChecksEverySecond) {
    // Both passes expect the same timing, so the button must keep its one-second rhythm whether or
    // not it has a TimerBehaviour.
    for (bool withTimer : {false, true}) {
        GameObject* root = GameObject::Create("Offer");
        auto* button = root->AddComponent<RewardedVideoButton>();
        button->adsManager = ads.get();
        GameObject* normal = GameObject::Create("Normal");
        GameObject* disabled = GameObject::Create("Disabled");
        normal->transform()->SetParent(root->transform(), false);
        disabled->transform()->SetParent(root->transform(), false);
        button->normalButton = normal;
        button->disabledButton = disabled;
        if (withTimer) button->timerBehaviour = root->AddComponent<TimerBehaviour>();
        // The enable that woke the button happened before its fields were set.
        button->SetEnabled(false);
        button->SetEnabled(true);
        // No frame has run since the enable, so the button picks its form at once and not at the
        // first periodic check.
        EXPECT_FALSE(normal->activeSelf());
        EXPECT_TRUE(disabled->activeSelf());

        disabled->SetActive(false);  // shows whether the next check comes
        // At 50 frames a second this is 0.9 s; the ten frames after it reach 1.1 s, just past the
        // first check.
        Frames(45);
        EXPECT_FALSE(disabled->activeSelf()) << "no check before a second has passed";
        Frames(10);
        EXPECT_TRUE(disabled->activeSelf()) << (withTimer ? "with" : "without") << " a timer";
        disabled->SetActive(false);
        // Frame 107 in all, or 2.14 s, which lies past a second check at about 2 s.
        Frames(52);
        EXPECT_TRUE(disabled->activeSelf()) << "and again";
        Object::Destroy(root);
        Frames(1);
    }
}

}  // namespace

namespace {

// The parts of a screen that only make sense with videos are hidden when it
// starts: images become fully transparent with their colour kept, objects
// are switched off; references already gone are skipped.
TEST_F(AdsTest, TheVideoUIDisablerHidesItsImagesAndObjects) {
    UiModule::Register();
    ServicesModule::Register();
    GameObject* screen = GameObject::Create("Screen");
    // Inactive while it is filled, so the component wakes with its lists already set.
    screen->SetActive(false);
    auto* disabler = screen->AddComponent<VideoUIDisabler>();
    GameObject* badge = GameObject::Create("Badge");
    auto* image = badge->AddComponent<Image>();
    image->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    GameObject* button = GameObject::Create("Button");
    GameObject* gone = GameObject::Create("Gone");
    disabler->imagesToHide = {image, nullptr};
    disabler->objectsToHide = {button, gone};
    // The list still holds this reference when the screen wakes, beside the null image above.
    Object::DestroyImmediate(gone);
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
