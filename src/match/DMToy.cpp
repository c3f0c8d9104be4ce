/*
 * Switches one toy between its grey and its owned look and handles its collection. SetOwner and
 * SetNeutral set the owner, material, trail, scale and ring together and store the colour, which
 * OnCollectedBy later uses for the pickup burst. A collected toy keeps its owner and look, so one
 * of the two must run before it is used again.
 */
#include "match/DMToy.h"

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/ToysController.h"
#include "platform/core/FieldTypes.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "progress/UnitMaterialData.h"
#include "services/ColourBlindMode.h"
#include "services/SoundManager.h"
#include "world/FxManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DMToy::Reflect(TypeBuilder<DMToy>& t) {
    t.PELLMOOR_FIELD(trigger)
        .PELLMOOR_FIELD(toysController)
        .PELLMOOR_FIELD(toyBody)
        .PELLMOOR_FIELD(neutralMaterial)
        .PELLMOOR_FIELD(trail)
        .PELLMOOR_FIELD(ownMark)
        .PELLMOOR_FIELD(neutralScale)
        .PELLMOOR_FIELD(ownedScale)
        .PELLMOOR_FIELD(OwnerId)
        .Method("Animate", &DMToy::Animate);
}

// Sets only scale and ring; the body material and trail stay as they were set up until SetNeutral
// or SetOwner runs.
void DMToy::Awake() {
    if (trigger) trigger->SetEnabled(false);
    if (toysController) toysController->RegisterOrb(transform());
    SetBodyScale(neutralScale);
    ShowMark(false);
}

// Stops a pop that is still running when the toy is switched off.
void DMToy::OnDisable() { Tweens::Kill(transform()); }

// Scales the body, while Animate scales the toy's own transform.
void DMToy::SetBodyScale(const Vector3& scale) {
    if (toyBody) toyBody->transform()->SetLocalScale(scale);
}

void DMToy::SetTrailColor(const Color& color) {
    if (!trail) return;
    trail->startColor = color;
    // The tail end has the same colour with alpha 0, so the trail fades out.
    trail->endColor = Color(color.r, color.g, color.b, 0.0f);
}

void DMToy::ShowMark(bool value) {
    if (ownMark && ownMark->activeSelf() != value) ownMark->SetActive(value);
}

bool DMToy::IsMarked() const { return ownMark && ownMark->activeSelf(); }

void DMToy::SetOwner(DeathMatchAgent* agent) {
    if (!agent) return;
    // Set before the look is examined, so an agent without a material still becomes the owner.
    OwnerId = agent->GetAgentId();
    const DeathMatchAgentMaterial* look = agent->GetAgentMaterial();
    const UnitMaterialData* colour = look ? look->GetMaterialData() : nullptr;
    Material* material = colour ? colour->GetOrbMaterial() : nullptr;
    if (material) {
        if (toyBody) toyBody->SetSharedMaterial(material);
        _color = material->GetColor("_MainColor");
    } else {
        // An undressed agent: the toy keeps its look, only the owner changes.
        _color = Color::white();
    }
    SetTrailColor(_color);
    SetBodyScale(ownedScale);
    // Decided at this moment only; switching the aid on later shows no ring until the next
    // SetOwner.
    ShowMark(agent->IsPlayer() && ColourBlindMode::IsEnabled());
}

void DMToy::SetNeutral() {
    OwnerId = kNoOwner;
    if (toyBody && neutralMaterial) toyBody->SetSharedMaterial(neutralMaterial.get());
    _color = Color::white();
    SetTrailColor(_color);
    SetBodyScale(neutralScale);
    ShowMark(false);
}

void DMToy::Animate() {
    Transform* t = transform();
    // An earlier pop must end first, or two tweens would write the same scale.
    Tweens::Kill(t);
    t->SetLocalScale(Vector3(0.25f, 1.0f, 0.25f));
    Tweens::Scale(t, Vector3(1.0f, 1.0f, 1.0f), kAnimateTime).SetEase(Ease::OutBack);
}

// Does not check that the collector owns the toy; the caller must have done so. A collector
// without an agent gets no power, but the burst still plays and the toy still goes.
void DMToy::OnCollectedBy(GameObject* collector) {
    // Read before the agent's methods run, so it reflects the owner at the moment of pickup.
    const bool grey = OwnerId < 0;
    DeathMatchAgent* agent = collector ? collector->GetComponent<DeathMatchAgent>() : nullptr;
    if (agent) {
        // A toy is worth 1 power, grey or owned. A grey one is reported to the agent twice, once
        // as a toy and once as grey.
        agent->ChangePower(1);
        agent->OnCollectOrb();
        if (grey) agent->OnCollectGrayOrb();
    }
    const Vector3 position = transform()->position();
    if (FxManager::IsExists()) {
        if (GameObject* fx = FxManager::Instance()->SpawnEffect(FxManager::FxType::DuckyTake, position,
                                                                Quaternion::identity())) {
            if (auto* particles = fx->GetComponentInChildren<ParticleSystem>(true)) particles->SetStartColor(_color);
        }
    }
    if (agent && agent->IsPlayer() && SoundManager::IsExists())
        SoundManager::Instance()->PlaySoundAtPosition(position, SoundEffectType::lost_toy_found, true);
    gameObject()->SetActive(false);
}

}  // namespace Pellmoor::Splashfin
