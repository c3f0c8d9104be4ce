/*
 * Spawns tinted and scaled effects through FxManager. Both Show methods run CacheUnit first, work
 * out a position and pass it to SpawnEffect, which does nothing while no FxManager exists.
 */
#include "world/UnitBlood.h"

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "platform/core/FieldTypes.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/UnitMaterialData.h"
#include "world/FxManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitBlood::Reflect(TypeBuilder<UnitBlood>& t) {
    t.PELLMOOR_FIELD(scaleReference)
        .Method("ShowBodyBlood", &UnitBlood::ShowBodyBlood)
        .Method("ShowFloorBlood", &UnitBlood::ShowFloorBlood);
}

Vector3 UnitBlood::UnitScale() const {
    if (scaleReference) return scaleReference->localScale();
    return transform() ? transform()->localScale() : Vector3::one();
}

void UnitBlood::CacheUnit() {
    // The stored agent marks the colour as read, so a later change of material does not show in
    // the effects.
    if (_dmAgent) return;
    _dmAgent = Ref<DeathMatchAgent>(GetComponent<DeathMatchAgent>());
    if (!_dmAgent) return;
    // If any link of this chain is missing, the colour stays white.
    if (DeathMatchAgentMaterial* look = _dmAgent->GetAgentMaterial())
        if (UnitMaterialData* data = look->GetMaterialData())
            if (Material* body = data->GetMaterial()) _unitColor = body->GetColor("_MainColor");
}

void UnitBlood::SpawnEffect(const Vector3& position, FxManagerSettings::FxType type) {
    if (!FxManager::IsExists()) return;
    GameObject* fx = FxManager::Instance()->SpawnEffect(type, position, Quaternion::identity());
    if (!fx) return;
    if (auto* particles = fx->GetComponentInChildren<ParticleSystem>(true)) particles->SetStartColor(_unitColor);
    // Unlike the colour, the size is read at each spawn, so the effect matches a unit that has
    // grown.
    fx->transform()->SetLocalScale(UnitScale());
}

void UnitBlood::ShowBodyBlood() {
    CacheUnit();
    const Vector3 at = _dmAgent ? _dmAgent->GetBloodFxPosition() : transform()->position();
    SpawnEffect(at, FxManagerSettings::FxType::ObstacleCollide);
}

void UnitBlood::ShowFloorBlood() {
    CacheUnit();
    float halfHeight = 0.0f;
    // Without a controller the ray starts at the transform's own position.
    if (auto* controller = GetComponent<CharacterController>()) halfHeight = controller->height() * 0.5f;
    const Vector3 origin = transform()->position() + Vector3::up() * halfHeight;
    // The reach grows with the height above y = 0: an origin at y = 1.5 casts 15 units down.
    const float length = origin.y * 10.0f;
    // An origin at or below y = 0 gives no usable length and shows no splat; the negated test
    // stops NaN as well.
    if (!(length > 0.0f)) return;
    // The mask limits hits to the Water layer, so other colliders on the way down do not count.
    const std::vector<RaycastHit> hits =
        Physics::RaycastAll(origin, Vector3::down(), length, LayerMask::GetMask("Water"));
    if (hits.empty()) return;
    SpawnEffect(hits.front().point, FxManagerSettings::FxType::BloodOnTheFloor);
}

}  // namespace Pellmoor::Splashfin
