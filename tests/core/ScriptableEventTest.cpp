/*
 * Exercises an event channel that keeps a list of listeners and calls them in the order they
 * subscribed. Listeners append their label to a shared list of heard names, so each test can
 * compare who was called and in what order. Values travel through fields on the channel, which a
 * listener reads back from the pointer it is given. The later tests cover listeners that are
 * destroyed or that change the list while the channel is calling them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/ScriptableEvent.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {
std::vector<std::string> g_heard;

// A plain listener (not an engine object).
struct PlainListener : ScriptableEvent::IListener {
    std::string label;
    // Optional hook that runs after the label is recorded, so a listener counts as heard even if
    // the hook then unsubscribes it.
    std::function<void(ScriptableEvent*)> onEvent;
    explicit PlainListener(std::string l) : label(std::move(l)) {}
    void OnEvent(ScriptableEvent* e) override {
        g_heard.push_back(label);
        if (onEvent) onEvent(e);
    }
};

// A listener component, the usual kind.
class ListenerBehaviour : public Behaviour, public ScriptableEvent::IListener {
    PELLMOOR_OBJECT(ListenerBehaviour, Behaviour)
public:
    std::string label = "component";
    int heardInt = 0;
    void OnEvent(ScriptableEvent* e) override {
        g_heard.push_back(label);
        // OnEvent gets no values of its own; the sender must set the parameter on the channel
        // before Invoke.
        heardInt = e->IntParameter;
    }
};
}  // namespace

class ScriptableEventTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        g_heard.clear();
    }
    // The test framework builds a new fixture for each test, so the channel starts without
    // listeners.
    ScriptableEvent channel;
};

TEST_F(ScriptableEventTest, SubscribingTwiceLeavesOneEntryAndOneCall) {
    PlainListener a("a"), b("b");
    channel.Subscribe(&a);
    channel.Subscribe(&b);
    // The repeat neither adds an entry nor moves the first one: a is still called before b. The
    // null on the next line is ignored, which keeps the count at 2.
    channel.Subscribe(&a);
    channel.Subscribe(nullptr);
    EXPECT_EQ(channel.ListenerCount(), 2u);
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "b"}));

    channel.Unsubscribe(&a);
    // Unsubscribing a listener that is no longer in the list does nothing.
    channel.Unsubscribe(&a);
    g_heard.clear();
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"b"}));
}

TEST_F(ScriptableEventTest, ListenerReadsTheParametersFromTheChannel) {
    auto* listener = GameObject::Create("Fan")->AddComponent<ListenerBehaviour>();
    channel.Subscribe(listener);
    channel.IntParameter = 42;
    channel.Invoke();
    EXPECT_EQ(listener->heardInt, 42);
    EXPECT_EQ(channel.IntParameter, 42) << "parameters keep their last values";
}

TEST_F(ScriptableEventTest, DestroyedListenerIsSkippedAndDropped) {
    PlainListener first("first");
    auto* gone = GameObject::Create("Gone")->AddComponent<ListenerBehaviour>();
    auto* deferred = GameObject::Create("Deferred")->AddComponent<ListenerBehaviour>();
    deferred->label = "deferred";
    PlainListener last("last");
    channel.Subscribe(&first);
    channel.Subscribe(gone);
    channel.Subscribe(deferred);
    channel.Subscribe(&last);

    // Neither component unsubscribes. The first is gone at once, while Destroy waits for the frame
    // to run, so the second still hears the next raise.
    Object::DestroyImmediate(gone->gameObject());
    Object::Destroy(deferred->gameObject());
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first", "deferred", "last"}))
        << "a deferred destruction has not happened yet";

    // Carries out the pending destruction. The raise after it skips both components, and the count
    // of 2 shows that their entries are dropped too.
    Frames(1);
    g_heard.clear();
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(channel.ListenerCount(), 2u);

    // A new listener is subscribed even when it was given a dead
    // listener's address.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<ListenerBehaviour>();
    fresh->label = "fresh";
    channel.Subscribe(fresh);
    g_heard.clear();
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"first", "last", "fresh"}));
}

TEST_F(ScriptableEventTest, ListenersMayChangeTheListDuringARaise) {
    PlainListener a("a"), b("b"), c("c"), late("late");
    auto* victim = GameObject::Create("Victim")->AddComponent<ListenerBehaviour>();
    victim->label = "victim";
    // a unsubscribes itself and b, and subscribes `late`; c destroys the
    // component listener that follows it.
    a.onEvent = [&](ScriptableEvent* e) {
        // Of the four subscribed, a and c hear the first raise: b is removed before its turn, the
        // victim is destroyed before its turn, and the newcomer has to wait for the next raise.
        e->Unsubscribe(&a);
        e->Unsubscribe(&b);
        e->Subscribe(&late);
    };
    // The handle reads empty once the object is destroyed, so c's second call does not destroy it
    // again.
    Ref<GameObject> victimObject(victim->gameObject());
    c.onEvent = [&](ScriptableEvent*) {
        if (GameObject* go = victimObject.get()) Object::DestroyImmediate(go);
    };
    channel.Subscribe(&a);
    channel.Subscribe(&b);
    channel.Subscribe(&c);
    channel.Subscribe(victim);
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"a", "c"}));
    g_heard.clear();
    channel.Invoke();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"c", "late"}));
}
