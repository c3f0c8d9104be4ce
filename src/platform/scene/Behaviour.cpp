/*
 * Keeps a behaviour's own switches in step with the world that runs it. The enabled flag is the
 * stored wish; the world is told only when that wish changes what should be running now.
 */
#include "platform/scene/Behaviour.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) { t.PELLMOOR_FIELD_AS("enabled", _enabledFlag); }

Behaviour::~Behaviour() { World::Get().ForgetBehaviour(this); }

void Behaviour::SetPresentationHooks(uint8_t hooks) {
    if (_presentationHooks == hooks) return;
    _presentationHooks = hooks;
    // Without a slot the behaviour is not in the world's update list, so there is no entry to
    // refresh.
    if (_slot != static_cast<size_t>(-1)) World::Get().RefreshHookMask(this);
}

// On an inactive object only the flag changes; GameObject::UpdateActiveInHierarchy reads it when
// the object becomes active.
void Behaviour::SetEnabled(bool value) {
    if (_enabledFlag == value) return;
    _enabledFlag = value;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || _destroyed) return;
    if (value && !_enabledNow)
        World::Get().EnableBehaviour(this);
    else if (!value && _enabledNow)
        World::Get().DisableBehaviour(this);
}

}  // namespace Pellmoor::Platform
