#pragma once
#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace Pellmoor::Platform {

// A checked handle to an engine object. It reads as empty once the target is
// destroyed, so settings assets and services that outlive a scene never hold
// a dangling pointer into it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(U* object) {
        if (object) {
            _control = static_cast<const Object*>(object)->Control();
            _ptr = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _control(other.RawControl()), _ptr(other.RawPointer()) {}

    T* get() const { return (_control && _control->target) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() {
        _control.reset();
        _ptr = nullptr;
    }
    // True when the handle was set and its target has been destroyed since.
    bool IsStale() const { return _control && !_control->target; }

    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    const std::shared_ptr<ObjectControl>& RawControl() const { return _control; }
    T* RawPointer() const { return _ptr; }

private:
    std::shared_ptr<ObjectControl> _control;
    T* _ptr = nullptr;
};

} // namespace Pellmoor::Platform
