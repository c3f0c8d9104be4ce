#include <gtest/gtest.h>

#include "MainSceneShot.h"
#include "match/DMGameController.h"
#include "match/JoystickGameStarter.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiNavigation.h"
#include "services/LocalizationManager.h"
#include "ui/PauseMenuUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class PauseOverlayShot : public MainSceneShot {
protected:
    PauseOverlayShot() : MainSceneShot(5) {}
};

// A match paused with Escape: the dimmed arena under the panel, the title
// and the three button labels drawn, and the focus frame around Resume.
// The frame is written to the temporary folder (pause_overlay.png).
TEST_F(PauseOverlayShot, TheOverlayShowsItsButtonsAndTheFocus) {
    LocalizationManager::SetLanguage("EN");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(30);
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(60);
    Input::InjectKey(KeyCode::Escape, true);
    Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    Frames(3);
    auto* pause = scene->Find("UI/Gameplay")->GetComponent<PauseMenuUI>();
    ASSERT_TRUE(pause->IsPaused());
    Read();
    Save("pause_overlay.png");

    ASSERT_NE(Label("UI/Gameplay/Pause/Panel/Title"), nullptr);
    EXPECT_EQ(Label("UI/Gameplay/Pause/Panel/Title")->text, "Paused");
    ExpectInk(Label("UI/Gameplay/Pause/Panel/Resume/Label"), "resume");
    ExpectInk(Label("UI/Gameplay/Pause/Panel/Settings/Label"), "settings");
    ExpectInk(Label("UI/Gameplay/Pause/Panel/Quit/Label"), "quit");

    GameObject* frame = UiNavigation::focusFrame();
    ASSERT_NE(frame, nullptr) << "no focus shown after a key paused";
    EXPECT_EQ(frame->transform()->parent(), scene->Find("UI/Gameplay/Pause/Panel/Resume")->transform());
    // The frame's top edge, just outside the button: drawn light.
    Vector3 corners[4];
    AsRect(frame->transform())->GetWorldCorners(corners);
    const Vector3 topEdge{(corners[1].x + corners[2].x) * 0.5f, corners[1].y - 3.0f, 0.0f};
    const Color edge = At(topEdge);
    EXPECT_GT(edge.r + edge.g + edge.b, 2.0f) << "the focus frame is not drawn";
}

}  // namespace
