/*
 * Runs the content's calls in list order, then the untyped listeners, both from copies taken just
 * before each loop.
 */
#include "platform/assets/EventList.h"

#include "platform/scene/Object.h"

namespace Pellmoor::Platform {

void EventList::InvokeWith(const CallArg* dynamic) const {
    // Copy first: a call may change the list it came from.
    auto calls_ = calls;
    for (const auto& c : calls_) {
        Object* target = c.target.get();
        if (!target || !c.bound) continue;
        void* self = target;
        if (c.hasArgument || c.bound->argument == CallArg::Kind::None) {
            c.bound->call(self, c.argument);
        } else if (dynamic && dynamic->kind == c.bound->argument) {
            c.bound->call(self, *dynamic);
        } else {
            // A kind mismatch still makes the call: an Int offered to a Bool operation is replaced
            // by a default CallArg.
            c.bound->call(self, CallArg{});
        }
    }
    auto listeners = _listeners;
    for (const auto& l : listeners) l();
}

}  // namespace Pellmoor::Platform
