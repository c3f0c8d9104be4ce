/*
 * Puts the worn colour's material on an agent's body and supplies its display colour.
 * SetMaterialData stores a new colour and applies it at once, while Start applies the one set in
 * content.
 */
#include "match/DeathMatchAgentMaterial.h"

#include "match/FixedMaterial.h"
#include "platform/core/FieldTypes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/UnitMaterialData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchAgentMaterial::Reflect(TypeBuilder<DeathMatchAgentMaterial>& t) {
    t.PELLMOOR_FIELD(roots)
        .PELLMOOR_FIELD(agentMaterialData)
        .Method("ApplyMaterial", &DeathMatchAgentMaterial::ApplyMaterial);
}

void DeathMatchAgentMaterial::SetMaterialData(UnitMaterialData* data) {
    agentMaterialData = Ref<UnitMaterialData>(data);
    ApplyMaterial();
}

Color DeathMatchAgentMaterial::GetAgentUIColor() const {
    return agentMaterialData ? agentMaterialData->uiColor : Color::white();
}

void DeathMatchAgentMaterial::ApplyMaterial() {
    Material* material = agentMaterialData ? agentMaterialData->meshMaterial.get() : nullptr;
    // Without a colour or a material the renderers stay as they are, so setting null data does not
    // bring back an earlier look.
    if (!material) return;
    for (const Ref<Transform>& root : roots) {
        if (!root) continue;
        // Inactive parts are passed over: one switched on later keeps its old material until
        // ApplyMaterial runs again.
        for (MeshRenderer* renderer : root->gameObject()->GetComponentsInChildren<MeshRenderer>(false)) {
            if (renderer->gameObject()->GetComponent<FixedMaterial>()) continue;
            renderer->SetSharedMaterial(material);
        }
    }
}

}  // namespace Pellmoor::Splashfin
