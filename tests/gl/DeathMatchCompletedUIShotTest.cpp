#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "common/ShippedContent.h"
#include "GlFixture.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchGameStatistics.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Random.h"
#include "platform/render/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerData.h"
#include "services/AnalyticsManager.h"
#include "ui/DeathMatchCompletedUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped results screen drawn over a sky-coloured arena after a won
// match, once its leaderboard has stopped. With SPLASHFIN_SHOT_DIR set the
// frame is also written there as results.png.
class ResultsShot : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (HasFatalFailure()) return;
        store = ShippedContent::Install(false, 99);
    }
    void TearDown() override {
        GlFixture::TearDown();
        ShippedContent::Uninstall();
    }

    DeathMatchAgent* AddAgent(DeathMatchGameStatistics* stats, int id, int power, bool out) {
        auto* go = GameObject::Create("Duck" + std::to_string(id));
        auto* agentPower = go->AddComponent<DeathMatchAgentPower>();
        auto* agent = go->AddComponent<DeathMatchAgent>();
        agent->power = agentPower;
        agent->SetAgentId(id);
        stats->RegisterAgent(agent);
        agentPower->ChangePower(power - agentPower->GetPower());
        stats->OnPowerChange(agent);
        if (out) stats->OnLose(agent);
        return agent;
    }

    // Bright, nearly white pixels (label text) in a box of screen pixels
    // (origin bottom left).
    int WhitePixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Color c = Pixel(x, y);
                if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) ++n;
            }
        return n;
    }
    Color Pixel(int x, int y) const {
        const int row = height - 1 - y;
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }

    // The results screen on a canvas before a sky-coloured camera, shown for
    // the statistics of the test (null when the prefab lacks the screen).
    DeathMatchCompletedUI* ShowResults() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.80f, 0.95f, 1.0f);
        GameObject* canvas = GameObject::Create("UI");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* go = Instantiate(Assets::LoadPrefab("ResultsScreen"), canvas->transform());
        auto* screen = go->GetComponent<DeathMatchCompletedUI>();
        if (!screen) return nullptr;
        screen->Init();
        screen->Show();
        return screen;
    }

    std::shared_ptr<MemoryKeyValueStore> store;
};

TEST_F(ResultsShot, WinPanelShowsReadableLeaderboardRows) {
    store->SetInt(PlayerData::kPlaceKey, 1000);
    store->SetInt(PlayerData::kCurrentWinKey, 3);
    store->SetString(PlayerData::kPlayerNameKey, "Robin");
    auto* profile = Assets::Load<PlayerData>("PlayerData");
    profile->LoadData();
    auto* stats = Assets::Load<DeathMatchGameStatistics>("DeathMatchGameStatistics");
    stats->OnAwake();
    AddAgent(stats, 0, 240, false);
    AddAgent(stats, 1, 30, true);
    AddAgent(stats, 2, 55, true);
    stats->OnLastAlive();

    DeathMatchCompletedUI* screen = ShowResults();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsWin());
    const char* dir = std::getenv("SPLASHFIN_SHOT_DIR");
    if (dir) {
        // While the player's row climbs and the gain badge is up.
        Frames(100);
        Read();
        PngCodec::Write(std::string(dir) + "/results-moving.png", pixels, width, height, true);
    }
    for (int i = 0; i < 400 && Tweens::TotalActive() > 0; ++i) Frames(1);
    Frames(2);
    Read();
    if (dir) PngCodec::Write(std::string(dir) + "/results.png", pixels, width, height, true);

    // 540x960 window: half a canvas unit per pixel. Rows: slot k centred
    // 320 - 100 k canvas units above the middle; the names start 240 units
    // from the row's left edge.
    const float scale = static_cast<float>(width) / 1080.0f;
    for (int slot = 0; slot < 10; ++slot) {
        const int cy = static_cast<int>(height * 0.5f + scale * (320.0f - 100.0f * slot));
        const int left = static_cast<int>(width * 0.5f - scale * 450.0f);
        const int lit = WhitePixels(left + static_cast<int>(scale * 240), cy - 12, left + static_cast<int>(scale * 640), cy + 12);
        EXPECT_GT(lit, 40) << "no name drawn in slot " << slot;
    }
    // The title and the next-level button.
    EXPECT_GT(WhitePixels(width / 4, height - static_cast<int>(scale * 330), width * 3 / 4, height - static_cast<int>(scale * 190)), 200);
    const Color button = Pixel(width / 2 - static_cast<int>(scale * 250), static_cast<int>(scale * 180));
    EXPECT_GT(button.r, 0.9f);
    EXPECT_GT(button.g, 0.65f);
    EXPECT_LT(button.b, 0.4f);
}

TEST_F(ResultsShot, LosePanelShowsRewardAndRestart) {
    auto* profile = Assets::Load<PlayerData>("PlayerData");
    profile->LoadData();
    auto* stats = Assets::Load<DeathMatchGameStatistics>("DeathMatchGameStatistics");
    stats->OnAwake();
    AddAgent(stats, 1, 30, false);
    DeathMatchAgent* player = AddAgent(stats, 0, 45, false);
    stats->OnWin(player);  // one knock-out before the player's own
    stats->OnLose(player);

    DeathMatchCompletedUI* screen = ShowResults();
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->IsWin());
    Frames(30);
    Read();
    if (const char* dir = std::getenv("SPLASHFIN_SHOT_DIR"))
        PngCodec::Write(std::string(dir) + "/results-lose.png", pixels, width, height, true);
    const float scale = static_cast<float>(width) / 1080.0f;
    // The title, the reward on its card and the teal restart button.
    EXPECT_GT(WhitePixels(width / 4, height - static_cast<int>(scale * 370), width * 3 / 4, height - static_cast<int>(scale * 230)), 200);
    const Color button = Pixel(width / 2 - static_cast<int>(scale * 250), static_cast<int>(scale * 260));
    EXPECT_LT(button.r, 0.3f);
    EXPECT_GT(button.g, 0.6f);
    // The panel says how far the player got: the place, the knock-outs and
    // the power reached, drawn between the reward card and the button.
    ASSERT_TRUE(screen->losePlaceLabel && screen->loseKillsLabel && screen->losePowerLabel);
    EXPECT_EQ(screen->losePlaceLabel->text, std::to_string(screen->GetPlayerPlace()));
    EXPECT_EQ(screen->loseKillsLabel->text, "1");
    EXPECT_EQ(screen->losePowerLabel->text, "45");
    EXPECT_GT(WhitePixels(width / 8, static_cast<int>(scale * 450), width * 7 / 8, static_cast<int>(scale * 640)), 200);
}

}  // namespace
