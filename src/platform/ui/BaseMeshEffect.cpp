/*
 * Registers the effect with the Graphic on the same object while it is enabled.
 */
#include "platform/ui/BaseMeshEffect.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Pellmoor::Platform {

void BaseMeshEffect::Reflect(TypeBuilder<BaseMeshEffect>&) {}

void BaseMeshEffect::OnEnable() {
    if (Graphic* graphic = GetComponent<Graphic>()) graphic->SetMeshEffect(this);
}

void BaseMeshEffect::OnDisable() {
    // The check leaves alone an effect that has since replaced this one on the graphic.
    if (Graphic* graphic = GetComponent<Graphic>(); graphic && graphic->meshEffect() == this)
        graphic->SetMeshEffect(nullptr);
}

}  // namespace Pellmoor::Platform
