/*
 * Drives the countdown label through a range of remaining times and checks the text it writes and
 * when it writes it. The test overwrites the label by hand before each update, so a write shows as
 * a changed text and a skipped write as an untouched one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "match/DeathMatchTimer.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/DeathMatchTimerUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class DeathMatchTimerUITest : public EngineFixture {};

TEST_F(DeathMatchTimerUITest, TheCountdownShowsWholeSecondsRoundedUp) {
    struct Case {
        float left;
        const char* shown;
    };
    // Each shows a different second from the one before.
    const Case cases[] = {{120.0f, "02:00"}, {61.0f, "01:01"}, {119.01f, "02:00"}, {1.0f, "00:01"},
                          {0.0f, "00:00"}, {0.001f, "00:01"}, {3600.0f, "01:00:00"}, {3725.5f, "01:02:06"}};
    auto timer = std::make_unique<DeathMatchTimer>();
    GameObject* go = GameObject::Create("Timer");
    auto* label = go->AddComponent<Text>();
    auto* ui = go->AddComponent<DeathMatchTimerUI>();
    ui->dmTimer = timer.get();
    ui->timerLabel = label;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // The timer is started after matchTime is set, so each case begins with exactly that much
        // time left; 119.01 seconds rounds up to 120 and reads 02:00.
        timer->matchTime = c.left;
        timer->StartTimer();
        label->text = "stale";
        ui->Update();
        // The first frame of each value writes; the same second again does not.
        EXPECT_EQ(label->text, c.shown);
        label->text = "kept";
        ui->Update();
        EXPECT_EQ(label->text, "kept");
    }
}

}  // namespace
