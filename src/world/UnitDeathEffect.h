#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// The knocked-out agent's death: its body breaks apart and drops grey toys.
// The ragdoll, the drops and the fading come with the unit effects; the
// agent already calls it at the right moment.
class UnitDeathEffect : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitDeathEffect, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitDeathEffect>& t);

    float explosionForce = 10.0f;
    float explosionRadius = 10.0f;
    float destroyRadius = 3.0f;

    void ShowEffect(bool invokeOnDestroyEvent);
    bool IsShown() const { return _shown; }

private:
    bool _shown = false;
};

}  // namespace Pellmoor::Splashfin
