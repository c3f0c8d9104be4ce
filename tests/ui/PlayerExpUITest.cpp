#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Assets.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "progress/PlayerRanking.h"
#include "ui/PlayerExpUI.h"
#include "ui/SimpleSlider.h"
#include "ui/SmoothValue.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// An experience bar over a ladder of ranks 100, 160 and 220 wide.
class PlayerExpUITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UiModule::Install(true);
        auto ladder = std::make_unique<PlayerRanking>();
        for (int width : {100, 160, 220}) {
            PlayerRanking::Rank r;
            r.exp = width;
            ladder->ranks.push_back(r);
        }
        ranking = ladder.get();
        Assets::Register("TestExpRanking", std::move(ladder));

        GameObject* go = GameObject::Create("ExpBar");
        go->AddComponent<RectTransform>();
        GameObject* fill = GameObject::Create("Fill");
        fill->AddComponent<RectTransform>()->SetParent(go->transform(), false);
        slider = go->AddComponent<SimpleSlider>();
        slider->fill = fill->AddComponent<Image>();
        slider->maxWidth = 500;
        value = go->AddComponent<SmoothValue>();
        value->smoothTime = 0.4f;
        label = go->AddComponent<Text>();
        bar = go->AddComponent<PlayerExpUI>();
        bar->ranking = ranking;
        bar->value = value;
        bar->valueSlider = slider;
        bar->valueLabel = label;
        Frames(1);
    }

    PlayerRanking* ranking = nullptr;
    SimpleSlider* slider = nullptr;
    SmoothValue* value = nullptr;
    Text* label = nullptr;
    PlayerExpUI* bar = nullptr;
};

// Jumps of the bar: the label reads amount/width and is rewritten whenever
// the width changes, even when the amount reads the same as before.
TEST_F(PlayerExpUITest, LabelFollowsAmountAndRankWidth) {
    struct Step {
        int exp;
        const char* label;
        float fill;
    };
    const Step steps[] = {
        {50, "50/100", 0.5f},
        {150, "50/160", 50.0f / 160.0f},  // same amount, a wider rank
        {150, "50/160", 50.0f / 160.0f},
        {260, "0/220", 0.0f},
        {100, "0/160", 0.0f},  // back down: same amount again, another width
        {0, "0/100", 0.0f},
    };
    for (const Step& s : steps) {
        bar->SetExp(s.exp, false);
        EXPECT_EQ(label->text, s.label) << s.exp;
        EXPECT_NEAR(slider->value, s.fill, 1e-4f) << s.exp;
    }
}

// Animated across a rank: the old rank fills up, then the new one from 0;
// the label ends on the new rank's width.
TEST_F(PlayerExpUITest, AnimatedChangeAcrossRanksFillsTwice) {
    bar->SetExp(80, false);
    bar->SetExp(130, true);
    ASSERT_EQ(bar->Tasks().size(), 2u);
    EXPECT_EQ(bar->MaxExp(), 100);
    // The old rank fills past its start first (the step onto the new rank
    // happens in the frame the old one is full).
    bool sawOldRankFilling = false, sawNewRankFilling = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const std::string& t = label->text;
        if (t.size() > 4 && t.substr(t.size() - 4) == "/100" && t != "80/100") sawOldRankFilling = true;
        if (t.size() > 4 && t.substr(t.size() - 4) == "/160") {
            EXPECT_TRUE(sawOldRankFilling) << t;
            sawNewRankFilling = true;
        }
    }
    EXPECT_TRUE(sawOldRankFilling);
    EXPECT_TRUE(sawNewRankFilling);
    EXPECT_EQ(label->text, "30/160");
    EXPECT_NEAR(slider->value, 30.0f / 160.0f, 1e-4f);
    EXPECT_EQ(bar->MaxExp(), 160);
}

}  // namespace
