/*
 * Ties one agent's components to the match. OnStart enters it in the registry, the listener list
 * and the coin and toy collectors, and OnLose takes it out of all of them. In between, power
 * changes, pickups and head hits arrive here and are passed on to the brain, statistics, tasks and
 * magnet. Most components are optional and are tested before use, so the same class serves the
 * player, who has id 0, and the bots.
 */
#include "match/DeathMatchAgent.h"

#include <algorithm>

#include "bots/DMBotBrain.h"
#include "core/ComponentUtils.h"
#include "core/TimerBehaviour.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchAgentPower.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/HumanAnimator.h"
#include "match/PowerupsController.h"
#include "match/UnitMagnetController.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "progress/TaskManager.h"
#include "progress/UnitMaterialData.h"
#include "services/SoundManager.h"
#include "services/Vibrator.h"
#include "ui/TextParent.h"
#include "world/FxManager.h"
#include "world/UnitDeathEffect.h"
#include "world/UnitWinEffect.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchAgent::Reflect(TypeBuilder<DeathMatchAgent>& t) {
    t.PELLMOOR_FIELD(coinsController)
        .PELLMOOR_FIELD(toysController)
        .PELLMOOR_FIELD(deathMatchController)
        .PELLMOOR_FIELD(power)
        .PELLMOOR_FIELD(characterController)
        .PELLMOOR_FIELD(uiPosition)
        .PELLMOOR_FIELD(winnerCrownPosition)
        .PELLMOOR_FIELD(bloodPosition)
        .PELLMOOR_FIELD(brain)
        .PELLMOOR_FIELD(gameStatistics)
        .PELLMOOR_FIELD(taskManager)
        .PELLMOOR_FIELD(powerupsController)
        .PELLMOOR_FIELD(magnetController)
        .Method("OnStart", &DeathMatchAgent::OnStart)
        .Method("ChangePower", &DeathMatchAgent::ChangePower);
}

// Identity ------------------------------------------------------------------

void DeathMatchAgent::SetAgentId(int value) {
    // The brain holds its own id, so a change must go through here to keep the two equal.
    _agentId = value;
    if (brain) brain->SetAgentId(value);
}

// Without a power component the agent counts as power 1, also when head hits are compared.
int DeathMatchAgent::GetPower() const { return power ? power->GetPower() : 1; }

// An unset point falls back to the agent's own position, and without a transform to the origin.
Vector3 DeathMatchAgent::PositionOf(const Ref<Transform>& point) const {
    if (point) return point->position();
    return transform() ? transform()->position() : Vector3{0, 0, 0};
}

Vector3 DeathMatchAgent::GetUIPosition() const { return PositionOf(uiPosition); }
Vector3 DeathMatchAgent::GetWinnerCrownPosition() const { return PositionOf(winnerCrownPosition); }
Vector3 DeathMatchAgent::GetBloodFxPosition() const { return PositionOf(bloodPosition); }

GameObject* DeathMatchAgent::GetSceneObject() { return gameObject(); }

DeathMatchAgentMaterial* DeathMatchAgent::GetAgentMaterial() const {
    if (!gameObject()) return nullptr;
    // A material on the agent's own object wins over one further down.
    if (auto* material = gameObject()->GetComponent<DeathMatchAgentMaterial>()) return material;
    return gameObject()->GetComponentInChildren<DeathMatchAgentMaterial>(true);
}

// Life cycle ----------------------------------------------------------------

void DeathMatchAgent::OnStart() {
    // A missing registry is logged but does not stop the rest of the setup. Such an agent can
    // still collect, though its head hits are ignored.
    if (deathMatchController) {
        deathMatchController->RegisterAgent(this);
        deathMatchController->RegisterListener(this);
    } else {
        Log::Error("DeathMatchAgent '" + name() + "': no registry (deathMatchController) is set");
    }
    if (coinsController) coinsController->RegisterCoinCollector(this);
    if (toysController) toysController->RegisterCollector(this);
    // Runs the power component's change handling once for the starting value, without the
    // notifications that ChangePower sends.
    if (power) power->OnPowerChange();
    // The brain stays off until ActivateBrain's delay has run out.
    if (brain) brain->SetEnabled(false);
}

void DeathMatchAgent::OnGameStart() {
    // Read once and kept for the power labels, so the agent must be dressed by now; a later change
    // of material does not reach them. Without a material the labels are white.
    DeathMatchAgentMaterial* material = GetAgentMaterial();
    _uiColor = material ? material->GetAgentUIColor() : Color::white();
}

void DeathMatchAgent::ActivateBrain(float delay) {
    if (!brain) return;
    auto* timer = ComponentUtils::GetComponentSafe<TimerBehaviour>(gameObject());
    if (!timer) return;
    Ref<DMBotBrain> target = brain;
    // A negative delay counts as 0. The callback holds its own reference to the brain instead of
    // this agent and tests it again when the timer fires, since the brain may be gone by then.
    timer->StartTimer(std::max(0.0f, delay), [target] {
        if (target) target->SetEnabled(true);
    });
}

void DeathMatchAgent::StopBrain() {
    if (brain) brain->Stop();
}

// Power and collection --------------------------------------------------------

void DeathMatchAgent::ChangePower(int delta) {
    // Without the component nothing changed, so nobody is notified.
    if (!power) {
        Log::Error("DeathMatchAgent '" + name() + "': no power component (power) is set");
        return;
    }
    // Must come first: the registry, the brain and the statistics are told afterwards and should
    // find the new power. The brain receives the resulting total, not the delta.
    power->ChangePower(delta);
    if (deathMatchController) deathMatchController->OnAgentPowerChange(this);
    if (brain) brain->SetAgentPower(GetPower());
    if (gameStatistics) gameStatistics->OnPowerChange(this);
    // The "+n" label over the player, in the player's colour.
    if (delta > 0 && IsPlayer() && FxManager::IsExists())
        if (GameObject* fx = FxManager::Instance()->SpawnGameUIEffect(FxManager::FxType::PowerPlusLabel,
                                                                      GetUIPosition(), Quaternion::identity()))
            if (auto* label = fx->GetComponentInChildren<TextParent>(true)) {
                // A gain of 3 reads "+3"; losses and zero never get here.
                label->SetText("+" + std::to_string(delta));
                label->SetColor(_uiColor);
            }
}

void DeathMatchAgent::OnPowerupById(int id, bool useVibro) {
    if (IsPlayer() && SoundManager::IsExists())
        SoundManager::Instance()->PlaySoundAtPosition(transform()->position(), SoundEffectType::lost_toy_found, true);
    // A bot's powerup never vibrates, whatever the caller asks for.
    if (powerupsController) powerupsController->OnPowerupById(id, useVibro && IsPlayer());
}

void DeathMatchAgent::OnPowerup(PowerupsSettings::PowerupType powerupType, int powerupValue) {
    if (powerupsController) powerupsController->OnPowerupByType(powerupType, powerupValue);
}

void DeathMatchAgent::ShowPowerupEffect(PowerupsSettings::PowerupType powerType) {
    if (powerupsController) powerupsController->ShowPowerupEffect(powerType);
}

void DeathMatchAgent::OnCollectOrb() {
    // Bots leave before the counter, so both the count and the task progress belong to the player
    // alone.
    if (!IsPlayer()) return;
    ++_collectedOrbs;
    if (taskManager) taskManager->OnTaskEvent(TaskSystem::Task::TaskActionType::CollectOrbs, 1);
}

void DeathMatchAgent::OnCollectGrayOrb() {
    if (!IsPlayer()) return;
    // A grey toy also goes through OnCollectOrb, so it adds 1 to both counters.
    ++_collectedGrayOrbs;
    if (taskManager) taskManager->OnTaskEvent(TaskSystem::Task::TaskActionType::CollectGrayOrbs, 1);
}

void DeathMatchAgent::OnToyCollected(Transform* collectable, Transform* /*collector*/) {
    // The collector is ignored: whoever took the toy, it is gone, so the brain checks it against
    // its target and the magnet lets go of it.
    if (brain) brain->CheckCollectableTarget(collectable);
    ReleaseMagnetedTarget(collectable);
}

void DeathMatchAgent::OnCoinCollected(Transform* coinTransform, Transform* /*coinCollector*/) {
    if (brain) brain->CheckCollectableTarget(coinTransform);
    ReleaseMagnetedTarget(coinTransform);
}

void DeathMatchAgent::ReleaseMagnetedTarget(Transform* target) {
    if (magnetController) magnetController->FreeTarget(target);
}

// Reacts to a power change of any agent it is told about, because a target picked under the old
// balance of power may no longer suit. The target is cleared first so that Think starts afresh.
void DeathMatchAgent::OnUnitPowerChange(DeathMatchAgent* /*agent*/) {
    if (!brain) return;
    brain->ClearTarget();
    brain->Think();
}

// Collision and outcome -------------------------------------------------------

void DeathMatchAgent::OnControllerColliderHit(const ControllerColliderHit& hit) { OnHeadHit(hit.gameObject); }

void DeathMatchAgent::OnHeadHit(GameObject* other) {
    // Filters out the agent's own collider, then objects with a different tag such as scenery,
    // before the component lookup.
    if (!other || other == gameObject()) return;
    if (!other->CompareTag(tag())) return;
    DeathMatchAgent* otherAgent = other->GetComponent<DeathMatchAgent>();
    if (!otherAgent || otherAgent == this) return;
    if (!deathMatchController) return;
    const int p = GetPower();
    const int q = otherAgent->GetPower();
    const DeathMatchAgent* winner = this;
    const DeathMatchAgent* loser = otherAgent;
    // Higher power wins, and on a tie the lower id. With power 5 on both sides and ids 3 and 1,
    // agent 1 wins, and id 0, the player, wins every tie against a bot. The rule gives the same
    // pair from either side, so it doesn't matter which of the two agents reports the hit.
    if (p < q || (p == q && otherAgent->GetAgentId() < GetAgentId())) std::swap(winner, loser);
    deathMatchController->OnHeadCollision(winner->GetAgentId(), loser->GetAgentId());
}

void DeathMatchAgent::OnWin() {
    if (gameStatistics) gameStatistics->OnWin(this);
    Vibrator::Vibrate(Vibrator::VibrationType::EnemyKill);
}

void DeathMatchAgent::OnLose() {
    // A second call does nothing, so the sound, the statistics and the removals happen once per
    // agent.
    if (_lost) return;
    // Set before any other object is called, so a call that leads back here returns at once.
    _lost = true;
    if (IsPlayer()) {
        if (SoundManager::IsExists())
            SoundManager::Instance()->PlaySoundAtPosition(transform()->position(), SoundEffectType::lost_toy_found,
                                                          true);
        Vibrator::Vibrate(Vibrator::VibrationType::EnemyKill);
    }
    // The statistics hear of the loss while the agent is still registered.
    if (gameStatistics) gameStatistics->OnLose(this);
    if (deathMatchController) {
        // Leaves the listeners before the registry, so the agent is no longer listening when its
        // own removal takes place.
        deathMatchController->RemoveListener(this);
        deathMatchController->RemoveAgent(this);
    }
    if (coinsController) coinsController->UnregisterCoinCollector(this);
    if (toysController) toysController->UnregisterCollector(this);
    // No more moves and no more hits.
    if (characterController) characterController->SetEnabled(false);
    // Switched off after the agent has left the registry and the collectors, so no further
    // decisions are made for it.
    if (brain) brain->SetEnabled(false);
    if (auto* deathEffect = gameObject() ? gameObject()->GetComponent<UnitDeathEffect>() : nullptr)
        deathEffect->ShowEffect(true);
    // Comes last, when the agent has already left the match.
    if (powerupsController) powerupsController->OnUnitDead();
}

void DeathMatchAgent::OnWinMatch() {
    if (!gameObject()) return;
    // The animator may sit anywhere below the agent, while the win effect is expected on the
    // agent's own object. Either can be absent without affecting the other.
    if (auto* animator = gameObject()->GetComponentInChildren<HumanAnimator>(true)) animator->SetWin();
    if (auto* winEffect = gameObject()->GetComponent<UnitWinEffect>()) winEffect->ShowEffect();
}

}  // namespace Pellmoor::Splashfin
