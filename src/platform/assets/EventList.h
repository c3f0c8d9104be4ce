#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

// One editor-wired call: a target object and one of its type's listed
// operations, bound by name when the content is loaded, optionally with a
// fixed argument. Nothing but the compiled-in operations can be reached.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    const MethodInfo* bound = nullptr;
    bool hasArgument = false;  // a fixed argument from the content
    CallArg argument;
};

// An editor-wired callback list (the content's calls, then the listeners that
// code added at run time). Calls whose target is gone are skipped.
class EventList {
public:
    std::vector<PersistentCall> calls;

    void Invoke() const { InvokeWith(nullptr); }
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    bool empty() const { return calls.empty() && _listeners.empty(); }
    size_t GetPersistentEventCount() const { return calls.size(); }

    // Runs the content's calls with a dynamic argument, when the bound
    // operation takes one of that kind.
    void InvokeWith(const CallArg* dynamic) const;

protected:
    std::vector<std::function<void()>> _listeners;
};

// A callback list whose invocation carries one argument (for example the
// collider that entered a trigger).
template <class A>
class EventListOf : public EventList {
public:
    void Invoke(A value) const {
        CallArg arg = ToArg(value);
        InvokeWith(&arg);
        for (const auto& l : _typed) l(value);
    }
    void AddListener(std::function<void(A)> listener) { _typed.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        _typed.clear();
        EventList::RemoveAllListeners();
    }

private:
    static CallArg ToArg(A value) {
        CallArg a;
        if constexpr (std::is_same_v<A, bool>) {
            a.kind = CallArg::Kind::Bool;
            a.b = value;
        } else if constexpr (std::is_integral_v<A>) {
            a.kind = CallArg::Kind::Int;
            a.i = value;
        } else if constexpr (std::is_floating_point_v<A>) {
            a.kind = CallArg::Kind::Float;
            a.f = value;
        } else if constexpr (std::is_convertible_v<A, std::string>) {
            a.kind = CallArg::Kind::String;
            a.s = value;
        } else {
            a.kind = CallArg::Kind::Object;
            a.o = value;
        }
        return a;
    }
    std::vector<std::function<void(A)>> _typed;
};

}  // namespace Pellmoor::Platform
