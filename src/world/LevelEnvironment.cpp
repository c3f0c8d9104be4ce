/*
 * Ties the level's sky colour to one shared material, which GetSkyColor reads and ApplyMaterial
 * hands to the renderers below this object.
 */
#include "world/LevelEnvironment.h"

#include "platform/core/FieldTypes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelEnvironment::Reflect(TypeBuilder<LevelEnvironment>& t) {
    t.PELLMOOR_FIELD(pillarsMaterial)
        .Method("ApplyMaterial", &LevelEnvironment::ApplyMaterial);
}

Color LevelEnvironment::GetSkyColor() const {
    return pillarsMaterial ? pillarsMaterial->GetColor("_FogColor") : Color::white();
}

void LevelEnvironment::ApplyMaterial() {
    // Without a material the renderers keep the ones they already have.
    if (!pillarsMaterial) return;
    for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>(false))
        renderer->SetSharedMaterial(pillarsMaterial.get());
}

}  // namespace Pellmoor::Splashfin
