#pragma once
#include "platform/scene/Component.h"

namespace Pellmoor::Platform {

class Collider;
struct Collision;
struct ControllerColliderHit;

// A component with an enabled flag and the engine's lifecycle. The engine
// calls the hooks in a fixed frame order (see World): Awake when the object
// first becomes active, OnEnable/OnDisable as it is switched, Start before the
// first update, then FixedUpdate, Update and LateUpdate; OnDisable always runs
// before OnDestroy.
class Behaviour : public Component {
    PELLMOOR_OBJECT(Behaviour, Component)
public:
    Behaviour() { _asBehaviour = this; }
    ~Behaviour() override;

    static void Reflect(TypeBuilder<Behaviour>& t);
    // Lets the type info tell which per-frame hooks a type overrides.
    using BehaviourRoot = Behaviour;

    bool enabled() const { return _enabledFlag; }
    void SetEnabled(bool value);
    // True between OnEnable and OnDisable.
    bool isActiveAndEnabled() const { return _enabledNow; }
    bool HasStarted() const { return _started; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

protected:
    // The per-frame hooks of this behaviour that only feed the picture
    // (HookFixedUpdate, HookUpdate, HookLateUpdate): while nothing is shown
    // the update walks pass them by without calling them. Only for hooks
    // whose work gameplay never reads and that draw nothing from the game's
    // random sequence.
    void SetPresentationHooks(uint8_t hooks);

private:
    friend class World;
    friend class GameObject;
    bool _enabledFlag = true;  // the editor field "enabled"
    bool _awoken = false;
    bool _started = false;
    bool _enabledNow = false;
    bool _startPending = false;
    bool _addPending = false;
    size_t _pendingAddIndex = 0;    // place in the world's list of behaviours to merge
    size_t _pendingStartIndex = 0;  // place in the world's list of pending Starts
    bool _destroyed = false;
    size_t _slot = static_cast<size_t>(-1);  // index in the world's update list
    uint8_t _hooks = 0xFF;                   // the type's per-frame hooks
    uint8_t _presentationHooks = 0;          // those of them skipped while nothing is shown
};

}  // namespace Pellmoor::Platform

// Component's template members (GetComponent<T> and the like) are defined
// with GameObject's; behaviours get them with this header.
#include "platform/scene/GameObject.h"
