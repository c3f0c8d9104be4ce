#pragma once
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// A shared event channel: a settings asset that carries a few free parameter
// values and a list of listeners. The raiser writes the parameters, then calls
// Invoke; listeners read them from the channel inside OnEvent. Parameters keep
// their last values (they are not reset after raising).
class ScriptableEvent : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(ScriptableEvent, Platform::ScriptableObject)
public:
    // Told whenever the channel is raised. A listener that hears several
    // channels compares `e` with the channels it holds.
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnEvent(ScriptableEvent* e) = 0;
    };

    bool Parameter = false;
    int32_t IntParameter = 0;
    float FloatParameter = 0.0f;
    Platform::Vector3 VectorParameter{0, 0, 0};

    static void Reflect(Platform::TypeBuilder<ScriptableEvent>& t);

    // Appends the listener unless it is already subscribed.
    void Subscribe(IListener* listener);
    // Removes the listener if it is subscribed.
    void Unsubscribe(IListener* listener);
    // Calls OnEvent(this) on every listener in subscription order. Listeners
    // that are engine objects and were destroyed without unsubscribing are
    // skipped and dropped. The raise walks a snapshot of the list: a listener
    // subscribed during the raise is first told on the next one, a listener
    // unsubscribed during the raise is not told any more.
    void Invoke();

    bool IsSubscribed(IListener* listener) const;
    // Live subscribers (dead engine-object listeners are not counted).
    size_t ListenerCount() const;

private:
    struct Entry {
        IListener* listener = nullptr;
        // Set when the listener is also an engine object: its control block
        // tells whether the object still exists.
        std::weak_ptr<Platform::ObjectControl> control;
        bool tracked = false;
        bool Alive() const;
    };
    void DropDead();
    std::vector<Entry>::const_iterator FindLive(IListener* listener) const;

    std::vector<Entry> _listeners;
};

}  // namespace Pellmoor::Splashfin
