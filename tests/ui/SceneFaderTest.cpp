/*
 * Runs the shipped scene fader headless and checks when its cover lifts, when it closes again and
 * that leaving changes the scene just once. Two counters watch it: one listens to the shared
 * fade-out event, the other replaces the fader's scene change in the tests that use a lone copy.
 * The launch test keeps the real scene change and counts scene loads instead. Waiting times come
 * from the fader's own fields and are turned into frames, so the checks follow the content when
 * its delays are retuned.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "core/ScriptableEvent.h"
#include "core/TimerBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Display.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/text/TextResources.h"
#include "platform/ui/CanvasGroup.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEventFile.h"
#include "services/AnalyticsManager.h"
#include "services/ApplicationLoader.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"
#include "ui/SceneFaderUI.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The event is given this object's address, so it must be unsubscribed before the fixture that
// holds it is destroyed.
class FadeOutCounter : public ScriptableEvent::IListener {
public:
    void OnEvent(ScriptableEvent*) override { ++raises; }
    int raises = 0;
};

}  // namespace

// Every engine and game type known, the systems installed headless, the
// shipped content and a fresh in-memory profile, as the game runs.
class SceneFaderTest : public EngineFixture {
protected:
    // Must match the time step of a test frame, since `FramesFor` turns seconds into frames with
    // it.
    static constexpr int kFps = 50;

    void SetUp() override {
        EngineFixture::SetUp();
        Application::RegisterTypes();
        Application::InstallSystems(true, 540, 960);
        Assets::SetRoot(SPLASHFIN_ASSET_DIR);
        // The text root is global, so the earlier value is kept and put back in `TearDown`.
        previousTextRoot = TextResources::Root();
        TextResources::SetRoot(SPLASHFIN_ASSET_DIR "/text");
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        AnalyticsEventFile::SetDataDirectory("");
        AnalyticsManager::Reset();
        fadeOut = Assets::Load<ScriptableEvent>("OnSceneFadeOut");
        // A failure here skips the test body but still runs `TearDown`, which is why the pointer
        // is checked there before unsubscribing.
        ASSERT_NE(fadeOut, nullptr);
        fadeOut->Subscribe(&fadeOuts);
    }
    void TearDown() override {
        if (fadeOut) fadeOut->Unsubscribe(&fadeOuts);
        TextResources::SetRoot(previousTextRoot);
        Input::Reset();
        EngineFixture::TearDown();
        PhysicsModule::Shutdown();
        RenderModule::Shutdown();
        Display::Reset();
        KeyValueStore::SetCurrent(nullptr);
        AnalyticsManager::Reset();
    }

    // A copy of the shipped fader in the scene, its scene change replaced
    // by a counter.
    SceneFaderUI* MakeFader() {
        // Checked with EXPECT because the ASSERT macros cannot be used in a function that returns
        // a value. A missing prefab gives null, and the callers assert on that.
        GameObject* templ = Assets::LoadPrefab("Fader");
        EXPECT_NE(templ, nullptr);
        if (!templ) return nullptr;
        GameObject* copy = Instantiate(templ, nullptr);
        auto* fader = copy->GetComponent<SceneFaderUI>();
        EXPECT_NE(fader, nullptr);
        EXPECT_TRUE(fader->root);
        EXPECT_TRUE(fader->canvasGroup);
        EXPECT_TRUE(fader->timer);
        EXPECT_TRUE(fader->animator);
        // The shipped fader must carry exactly one scene-change call. It is checked before the
        // list is cleared, as afterwards a prefab that had lost the call would look the same.
        EXPECT_EQ(fader->sceneTransitionEvent.GetPersistentEventCount(), 1u);
        fader->sceneTransitionEvent.calls.clear();
        fader->sceneTransitionEvent.AddListener([this] { ++transitions; });
        return fader;
    }
    // Adding a half rounds to the nearest frame, so a product that comes out as 28.9999 gives 29
    // frames and not 28.
    static int FramesFor(float seconds) { return static_cast<int>(seconds * kFps + 0.5f); }

    std::shared_ptr<MemoryKeyValueStore> store;
    std::string previousTextRoot;
    ScriptableEvent* fadeOut = nullptr;
    FadeOutCounter fadeOuts;
    int transitions = 0;
};

TEST_F(SceneFaderTest, UncoversTheSceneWhenItStartsThenRaisesTheFadeOut) {
    SceneFaderUI* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    Frames(1);
    ASSERT_TRUE(fader->root->activeSelf()) << "the cover is up when the scene starts";
    // The wait is split to look at the cover halfway and just after its end. A delay of 0.5 s
    // would make 25 frames: 12 to the middle, then 14 more, one past the end.
    const int fade = FramesFor(fader->disableDelay);
    Frames(fade / 2);
    // The wide range asks only that the fade is under way, without tying the test to the exact
    // shape of the animation curve.
    EXPECT_GT(fader->canvasGroup->alpha, 0.2f);
    EXPECT_LT(fader->canvasGroup->alpha, 0.8f);
    EXPECT_TRUE(fader->root->activeSelf());
    EXPECT_EQ(fadeOuts.raises, 0);
    Frames(fade - fade / 2 + 1);
    EXPECT_FALSE(fader->root->activeSelf());
    EXPECT_EQ(fader->canvasGroup->alpha, 0.0f);
    EXPECT_EQ(fadeOuts.raises, 1);
    EXPECT_EQ(transitions, 0);
}

TEST_F(SceneFaderTest, AppearCoversTheScreenAndChangesTheSceneOnce) {
    SceneFaderUI* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    // The uncovering at the start has to finish first, so that the cover seen later can only come
    // from `Appear`.
    Frames(FramesFor(fader->disableDelay) + 2);
    ASSERT_FALSE(fader->root->activeSelf());

    EXPECT_EQ(fader->animator->GetCurrentStateName(), "Disappear");
    fader->Appear(false);
    fader->Appear(true);  // a second tap while leaving changes nothing
    // The cover and the leaving flag are expected at once, before a frame runs, while the animator
    // state is checked only after the next frame.
    EXPECT_TRUE(fader->root->activeSelf());
    EXPECT_TRUE(fader->IsLeaving());
    Frames(1);
    EXPECT_EQ(fader->animator->GetCurrentStateName(), "Appear");
    // With the frame above, this stops two frames short of the scene change, and the three frames
    // below end one past it. For a start of 25 frames the checks fall on frames 23 and 26.
    Frames(FramesFor(fader->sceneTransitionStart) - 3);
    EXPECT_EQ(transitions, 0) << "the scene change waits for the covering fade";
    Frames(3);
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(fader->canvasGroup->alpha, 1.0f);

    fader->Disappear();  // late uncover requests keep the cover while leaving
    fader->Appear(false);
    // Long enough for a second scene change and for an uncovering to run their course, so either
    // would show up in the checks below.
    Frames(FramesFor(fader->sceneTransitionStart + fader->disableDelay) + 2);
    EXPECT_EQ(transitions, 1);
    EXPECT_TRUE(fader->root->activeSelf());
    EXPECT_EQ(fadeOuts.raises, 1) << "only the uncovering at the start";
}

// The whole start-up: the launch scene moves on to the main scene, whose
// switcher shows the lobby under the fader; leaving through the fader loads
// a fresh main scene (new switcher, history started afresh), once.
TEST_F(SceneFaderTest, LaunchThenLeaveThroughTheFaderLoadsAFreshMainScene) {
    // Capturing has to start before the launch scene loads, because the game start report checked
    // at the end is logged during start-up.
    LogCapture log;
    int loads = 0;
    SceneManager::AddSceneLoadedListener([&](Scene*) { ++loads; });
    ASSERT_TRUE(SceneManager::LoadSceneNow("ApplicationLaunch"));
    Frames(3);
    Scene* scene = SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->name(), "Main");
    // The later checks count from here, so they do not depend on how many loads the start-up
    // itself takes.
    const int loadsAtMain = loads;

    auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager");
    ASSERT_NE(messages, nullptr);
    // A `Ref` turns false once its object is destroyed, so the test can ask later whether the old
    // scene is gone without touching a dead pointer.
    Ref<ModalScreensController> first(messages->GetLobbyController());
    ASSERT_TRUE(first);
    ASSERT_NE(first->GetCurrentScreen(), nullptr);
    EXPECT_EQ(first->GetCurrentScreen()->GetScreenType(), SingleScreen::ScreenType::Lobby);
    EXPECT_EQ(first->GetHistory(), std::vector<SingleScreen::ScreenType>{SingleScreen::ScreenType::Lobby});

    GameObject* faderObject = scene->Find("SceneFader");
    ASSERT_NE(faderObject, nullptr);
    Ref<SceneFaderUI> fader(faderObject->GetComponent<SceneFaderUI>());
    ASSERT_TRUE(fader);
    Frames(FramesFor(fader->disableDelay) + 2);
    EXPECT_FALSE(fader->root->activeSelf());
    EXPECT_EQ(fadeOuts.raises, 1);

    // Somewhere else in the history, then leave (a double tap included).
    messages->ShowSettings();
    // At 50 frames a second this gives the change to the settings 0.8 s. The history should then
    // hold more than the lobby, so a history carried into the new scene would fail the check
    // below.
    Frames(40);
    fader->Appear(false);
    fader->Appear(false);
    // The fader here keeps its shipped scene change, so this wait ends in a real load of the main
    // scene. The extra frames leave room for the load to complete.
    Frames(FramesFor(fader->sceneTransitionStart) + 3);
    EXPECT_EQ(loads, loadsAtMain + 1) << "one scene change";
    EXPECT_FALSE(first) << "the old scene is gone";
    EXPECT_FALSE(fader);

    scene = SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Main");
    ModalScreensController* second = messages->GetLobbyController();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetHistory(), std::vector<SingleScreen::ScreenType>{SingleScreen::ScreenType::Lobby});
    Ref<SceneFaderUI> fresh(scene->Find("SceneFader")->GetComponent<SceneFaderUI>());
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->root->activeSelf()) << "the fresh scene starts covered";
    Frames(FramesFor(fresh->disableDelay) + 2);
    EXPECT_FALSE(fresh->root->activeSelf());
    // The counter listens to the shared event asset and not to one fader, so it adds up both
    // scenes: one uncovering each.
    EXPECT_EQ(fadeOuts.raises, 2);
    EXPECT_EQ(loads, loadsAtMain + 1);

    // The game start is reported once, before the first main-menu report;
    // each main scene reports its menu.
    std::vector<std::string> reports;
    // Searching backwards from position 0 can match only at the very start, so this keeps the
    // lines that begin with the prefix and skips those that merely contain it.
    for (const Log::Entry& e : log.Entries())
        if (e.text.rfind(AnalyticsManager::LOGGER_PREFIX, 0) == 0) reports.push_back(e.text);
    const std::string start = std::string(AnalyticsManager::LOGGER_PREFIX) + "game_start";
    const std::string menu = std::string(AnalyticsManager::LOGGER_PREFIX) + "main_menu";
    // Asserted because `front()` on an empty vector is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), start);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), start), 1);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), menu), 2);
}

TEST_F(SceneFaderTest, LoaderWithoutSceneChangerSaysSoAndStaysInTheLaunchScene) {
    LogCapture log;
    int loads = 0;
    SceneManager::AddSceneLoadedListener([&](Scene*) { ++loads; });
    // Added to a bare object with nothing set on it, so the loader has no scene changer to use.
    GameObject::Create("ApplicationLoader")->AddComponent<ApplicationLoader>();
    Frames(5);
    EXPECT_EQ(loads, 0);
    // The load counter sees only finished loads, so a load that was requested but not yet carried
    // out is looked for separately.
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_TRUE(log.ContainsError("ApplicationLoader: no scene changer is set"));
    // Counts every captured error, so the five frames above would show a repeated message, and an
    // unrelated error fails the test too.
    EXPECT_EQ(log.ErrorCount(), 1u) << "said once, not every frame";
}
