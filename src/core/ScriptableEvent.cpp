/*
 * Keeps a list of listeners and calls them in order when the channel is raised. Subscribe records
 * whether a listener is an engine object, and that record later tells whether its pointer may
 * still be used. Invoke walks a copy of the list but checks each entry against the real one, then
 * removes the dead entries.
 */
#include "core/ScriptableEvent.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ScriptableEvent::Reflect(TypeBuilder<ScriptableEvent>& t) {
    t.PELLMOOR_FIELD(Parameter)
        .PELLMOOR_FIELD(IntParameter)
        .PELLMOOR_FIELD(FloatParameter)
        .PELLMOOR_FIELD(VectorParameter)
        .Method("Invoke", &ScriptableEvent::Invoke);
}

// Decided without touching the listener itself, which may be gone. A listener that is not an
// engine object counts as alive until removed, so it must unsubscribe before it is destroyed.
bool ScriptableEvent::Entry::Alive() const {
    if (!listener) return false;
    if (!tracked) return true;
    auto c = control.lock();
    return c && c->target;
}

void ScriptableEvent::DropDead() {
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return !e.Alive(); }),
                     _listeners.end());
}

std::vector<ScriptableEvent::Entry>::const_iterator ScriptableEvent::FindLive(IListener* listener) const {
    return std::find_if(_listeners.begin(), _listeners.end(),
                        [listener](const Entry& e) { return e.listener == listener && e.Alive(); });
}

void ScriptableEvent::Subscribe(IListener* listener) {
    if (!listener) return;
    // Dead entries go first: a new object may have been given the address of
    // a destroyed listener, and must not be mistaken for it.
    DropDead();
    if (FindLive(listener) != _listeners.end()) return;
    Entry e;
    e.listener = listener;
    // The control block is held weakly, so a subscription does not keep it alive.
    if (auto* object = dynamic_cast<Object*>(listener)) {
        e.control = object->Control();
        e.tracked = true;
    }
    _listeners.push_back(std::move(e));
}

void ScriptableEvent::Unsubscribe(IListener* listener) {
    if (!listener) return;
    // Only the address is compared, so an entry whose object is already destroyed can be removed
    // too.
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [listener](const Entry& e) { return e.listener == listener; }),
                     _listeners.end());
}

void ScriptableEvent::Invoke() {
    // OnEvent may subscribe or unsubscribe, which would invalidate iterators into the real list.
    // With A, B and C subscribed, if A removes B, only A and C are told.
    const std::vector<Entry> snapshot = _listeners;
    for (const Entry& e : snapshot) {
        // Checked at call time: an earlier listener may have unsubscribed or
        // destroyed this one during the raise.
        if (!e.Alive() || FindLive(e.listener) == _listeners.end()) continue;
        e.listener->OnEvent(this);
    }
    DropDead();
}

bool ScriptableEvent::IsSubscribed(IListener* listener) const { return FindLive(listener) != _listeners.end(); }

// Dead entries are skipped but not removed, as the method is const.
size_t ScriptableEvent::ListenerCount() const {
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return e.Alive(); }));
}

}  // namespace Pellmoor::Splashfin
