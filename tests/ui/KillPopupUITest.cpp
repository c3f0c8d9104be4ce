/*
 * Shows a knockout popup and follows it by frame count until it switches itself off, first
 * undisturbed and then with a second show landing while the first is on its way out. The name must
 * appear literally, so markup inside it is escaped.
 */
#include <gtest/gtest.h>

#include "core/CoreModule.h"
#include "core/TimerBehaviour.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/KillPopupUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class KillPopupUITest : public EngineFixture {};

TEST_F(KillPopupUITest, ShowsTheNameAsTypedThenHidesAfterTwoDelays) {
    CoreModule::Register();
    GameObject* go = GameObject::Create("Popup");
    auto* popup = go->AddComponent<KillPopupUI>();
    popup->nameLabel = go->AddComponent<Text>();
    popup->timer = GameObject::Create("PopupTimer")->AddComponent<TimerBehaviour>();
    popup->hideDelay = 0.5f;
    go->SetActive(false);

    const Color red{1, 0, 0, 1};
    popup->Show("<b>Bob", red);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(popup->nameLabel->text, RichText::Escape("<b>Bob"));
    EXPECT_EQ(popup->nameLabel->color, red);
    Frames(40);  // 0.8 s: hiding, still up
    EXPECT_TRUE(go->activeSelf());
    Frames(30);  // 1.4 s: gone
    EXPECT_FALSE(go->activeSelf());

    // Shown again while hiding: the pending hide is dropped and it starts over.
    popup->Show("Ann", red);
    // The first show would switch the popup off at 1.0 s. The second comes at 0.8 s, so still
    // being up 0.8 s after that proves the old hide no longer runs.
    Frames(40);
    popup->Show("Ann", red);
    Frames(40);
    EXPECT_TRUE(go->activeSelf());
    Frames(30);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
