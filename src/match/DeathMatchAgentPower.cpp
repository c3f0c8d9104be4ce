/*
 * Keeps an agent's power in range and passes it on to whatever depends on it. ChangePower stores
 * the new value and then calls OnPowerChange; OnStart calls the same push, so the starting power
 * takes effect before any change.
 */
#include "match/DeathMatchAgentPower.h"

#include <algorithm>
#include <limits>

#include "bots/ActionDMFindEnemy.h"
#include "bots/ActionDMFindToy.h"
#include "bots/ActionDMWander.h"
#include "match/DeathMatchAgentPowerData.h"
#include "match/MoveableBody.h"
#include "match/UnitMagnetController.h"
#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchAgentPower::Reflect(TypeBuilder<DeathMatchAgentPower>& t) {
    t.PELLMOOR_FIELD(moveableBody)
        .PELLMOOR_FIELD(magnetController)
        .PELLMOOR_FIELD(powerData)
        .PELLMOOR_FIELD(actionDMFindEnemy)
        .PELLMOOR_FIELD(actionDMFindToy)
        .PELLMOOR_FIELD(actionWander)
        .Method("ChangePower", &DeathMatchAgentPower::ChangePower);
}

void DeathMatchAgentPower::ChangePower(int delta) {
    // Summed in 64 bits: a huge multiply power-up cannot wrap around.
    const long long sum = static_cast<long long>(_currentPower) + delta;
    // With power 5 and a delta of -10 the sum is -5 and the stored power becomes 1.
    _currentPower = static_cast<int>(std::clamp<long long>(sum, 1, std::numeric_limits<int>::max()));
    OnPowerChange();
}

void DeathMatchAgentPower::OnPowerChange() {
    // With changeSpeed off, movementSpeed keeps whatever value the body already has.
    if (powerData && powerData->changeSpeed && moveableBody)
        moveableBody->movementSpeed = powerData->GetSpeedByPower(_currentPower);
    // Told before the check on powerData, so the magnet follows power even when no data is set.
    if (magnetController) magnetController->OnUnitPowerChange();
    if (!powerData) return;
    const float r = powerData->GetFOVRadiusByPower(_currentPower);
    if (actionDMFindEnemy) actionDMFindEnemy->SetRadius(r);
    if (actionDMFindToy) actionDMFindToy->SetRadius(r);
    if (actionWander) actionWander->maxRadius = r;
}

}  // namespace Pellmoor::Splashfin
