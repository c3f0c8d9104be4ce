/*
 * Checks at which moment a component that turns its own lifecycle callbacks into event lists fires
 * each of them, and that a second component calls its single list on request. Listeners and the
 * probe component append words to one shared log, and each test compares the log with what it
 * expects, so order and repeats matter as well as presence. The fixture must run first, because it
 * sets up the world and empties the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/MonoEvent.h"
#include "core/MonoEventsCaller.h"
#include "platform/assets/EventList.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/World.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {
std::vector<std::string> g_log;

// Records its own wake-up and start, and what callbacks told it.
class WiringProbe : public Behaviour {
    PELLMOOR_OBJECT(WiringProbe, Behaviour)
public:
    std::string label = "probe";
    static void Reflect(TypeBuilder<WiringProbe>& t) {
        // Registers the field and the method under their names, so that scene content can set the
        // label and wire an event to Note.
        t.PELLMOOR_FIELD(label).Method("Note", &WiringProbe::Note);
    }
    void Note(const std::string& text) { g_log.push_back(text); }
    void Awake() override { g_log.push_back(label + ".Awake"); }
    void Start() override { g_log.push_back(label + ".Start"); }
};

void Record(EventList& list, const std::string& text) {
    list.AddListener([text] { g_log.push_back(text); });
}
}  // namespace

class MonoEventsCallerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The result is dropped: the call is made so that the type is known before a scene
        // containing a probe is loaded.
        TypeOf<WiringProbe>();
        // The log is a global and would otherwise carry entries over from the previous test.
        g_log.clear();
    }
};

TEST_F(MonoEventsCallerTest, EachListFiresAtItsMoment) {
    // Built detached so the lists are wired before the object wakes.
    GameObject* go = GameObject::CreateDetached("Caller");
    auto* caller = go->AddComponent<MonoEventsCaller>();
    Record(caller->onAwake, "awake");
    Record(caller->onEnable, "enable");
    Record(caller->onStart, "start");
    Record(caller->onUpdate, "update");
    Record(caller->onApplicationUnfocus, "unfocus");
    Record(caller->onApplicationQuit, "quit");
    Record(caller->onDestroy, "destroy");
    World::Get().PlaceInActiveScene(go);
    Frames(2);
    // No disable list is recorded, so switching off leaves no entry. Switching on again adds a
    // second "enable" but no second "start".
    caller->SetEnabled(false);
    caller->SetEnabled(true);
    World::Get().BroadcastQuit();
    Object::DestroyImmediate(go);
    EXPECT_EQ(g_log, (std::vector<std::string>{"awake", "enable", "start", "update", "update", "enable", "quit",
                                               "destroy"}));
}

TEST_F(MonoEventsCallerTest, OnlyLosingFocusInvokesAnything) {
    auto* caller = GameObject::Create("Caller")->AddComponent<MonoEventsCaller>();
    Record(caller->onApplicationUnfocus, "unfocus");
    Frames(1);  // started
    World::Get().BroadcastFocus(true);
    EXPECT_TRUE(g_log.empty());
    World::Get().BroadcastFocus(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"unfocus"}));
}

TEST_F(MonoEventsCallerTest, InALoadedSceneItsOnAwakeRunsBeforeOtherBehavioursWake) {
    // This test records no listeners itself, so the caller's entries come from wiring in the
    // scene.
    ASSERT_TRUE(SceneManager::LoadSceneNow("CoreWiring"));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"caller.onAwake", "probe.Awake", "caller.onStart", "probe.Start"}));
}

TEST_F(MonoEventsCallerTest, MonoEventCallsItsListWhenAsked) {
    auto* e = GameObject::Create("Button")->AddComponent<MonoEvent>();
    e->CallEvent();  // empty: nothing happens
    Record(e->callback, "called");
    e->CallEvent();
    EXPECT_EQ(g_log, (std::vector<std::string>{"called"}));
    const MethodInfo* wired = TypeOf<MonoEvent>().FindMethod("CallEvent");
    ASSERT_NE(wired, nullptr) << "content can wire CallEvent";
    // Calls through the type information, as wired content would, which needs the target as an
    // Object pointer.
    wired->call(static_cast<Object*>(e), CallArg{});
    EXPECT_EQ(g_log.size(), 2u);
}
