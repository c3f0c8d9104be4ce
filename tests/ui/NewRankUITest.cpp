/*
 * Checks how the new rank dialog builds a rank's text from its key and how it picks the rank,
 * colour and exit action when shown. The texts come from the game's asset folder, so expected
 * strings are built from the localized text instead of being written out. The dialog test makes
 * its own ladder and profile, so its numbers don't depend on the shipped ranks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Assets.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "progress/PlayerData.h"
#include "progress/PlayerRanking.h"
#include "services/LocalizationManager.h"
#include "ui/NewRankUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class NewRankUITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UiModule::Install(true);
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
        LocalizationManager::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The localization state is static, so it is reset on the way out as well, to keep these
        // texts from reaching the next test.
        LocalizationManager::Reset();
    }
};

// A key's last digit becomes the roman numeral of the rank's text; a key
// without a digit reads as 0 (no numeral).
TEST_F(NewRankUITest, RankTextFillsTheKeysDigitAsARomanNumeral) {
    const std::string base = LocalizationManager::GetText("rank_duckling");
    // Without the placeholder, find would return npos and the replace below would throw, so the
    // test stops here first.
    ASSERT_NE(base.find("{0}"), std::string::npos);
    struct Case {
        const char* key;
        const char* numeral;
    };
    // The digits cover a single numeral, a repeated one and the subtractive form IX.
    for (const Case c : {Case{"rank_duckling1", "I"}, Case{"rank_duckling3", "III"}, Case{"rank_duckling9", "IX"}}) {
        std::string expected = base;
        expected.replace(expected.find("{0}"), 3, c.numeral);
        EXPECT_EQ(NewRankUI::GetTextForRank(c.key), expected) << c.key;
    }
    EXPECT_EQ(NewRankUI::GetTextForRank(""), "");
}

// Show: the rank of the profile's experience (or of debugExp), its name in
// its tier's colour, and the exit button runs the given action.
TEST_F(NewRankUITest, ShowsTheRankOfTheExperience) {
    auto ladder = std::make_unique<PlayerRanking>();
    // Each rank takes 100 experience of its own, so the seven cover 0 to 700. The keys repeat
    // after five: ranks 0 to 4 use swimmer1 to swimmer5, ranks 5 and 6 use swimmer1 and swimmer2
    // again.
    for (int i = 0; i < 7; ++i) {
        PlayerRanking::Rank r;
        r.exp = 100;
        r.textKey = "rank_swimmer" + std::to_string(i % 5 + 1);
        ladder->ranks.push_back(r);
    }
    PlayerRanking* ranking = ladder.get();
    Assets::Register("TestNewRankLadder", std::move(ladder));
    auto data = std::make_unique<PlayerData>();
    PlayerData* profile = data.get();
    Assets::Register("TestNewRankProfile", std::move(data));

    GameObject* go = GameObject::Create("NewRank");
    go->AddComponent<RectTransform>();
    // The dialog starts hidden, so the first case proves that Show activates it.
    go->SetActive(false);
    auto* dialog = go->AddComponent<NewRankUI>();
    dialog->playerRanking = ranking;
    dialog->playerData = profile;
    dialog->rankName = go->AddComponent<Text>();
    dialog->rankTextColors = {Color::white(), Color(1, 0.8f, 0.2f, 1)};

    struct Case {
        int exp;
        int debugExp;
        const char* key;
        Color color;
    };
    // 50 and 520 share a key, and only the colour tells their tiers apart. In the last case a
    // debugExp of 650 overrides the profile's 50 and gives rank 6.
    const Case cases[] = {
        {50, 0, "rank_swimmer1", Color::white()},
        {520, 0, "rank_swimmer1", Color(1, 0.8f, 0.2f, 1)},  // rank 5: the second tier
        {50, 650, "rank_swimmer2", Color(1, 0.8f, 0.2f, 1)},
    };
    for (const Case& c : cases) {
        profile->CurrentEXP = c.exp;
        dialog->debugExp = c.debugExp;
        int exits = 0;
        dialog->Show([&exits] { ++exits; });
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(dialog->rankName->text, NewRankUI::GetTextForRank(c.key)) << c.exp;
        // The tier's colour goes to the outline of the text, so that is what is compared.
        EXPECT_EQ(dialog->rankName->outlineColor, c.color) << c.exp;
        dialog->OnExitButtonClick();
        EXPECT_EQ(exits, 1);
    }
}

}  // namespace
