/*
 * Turns a ladder of paid steps into a unit's parameters. The level decides how many steps count,
 * their values are laid over the start speed, and the resulting speed is set on the unit's body.
 * The ladder is only read here, so applying the same level again gives the same result.
 */
#include "progress/UnitLevelups.h"

#include <algorithm>

#include "match/MoveableBody.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitLevelups::UnitParameter::Reflect(TypeBuilder<UnitParameter>& t) {
    t.PELLMOOR_FIELD(type).PELLMOOR_FIELD(value);
}

void UnitLevelups::UnitParameterLevel::Reflect(TypeBuilder<UnitParameterLevel>& t) {
    t.PELLMOOR_FIELD(price).PELLMOOR_FIELD(parameter);
}

void UnitLevelups::Reflect(TypeBuilder<UnitLevelups>& t) {
    t.PELLMOOR_FIELD(startSpeed)
        .PELLMOOR_FIELD(startPickUpRadius)
        .PELLMOOR_FIELD(levels);
}

void UnitLevelups::OnLoaded() {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].price <= 0)
            Log::Error("UnitLevelups '" + name() + "': levels[" + std::to_string(i) + "].price " +
                       std::to_string(levels[i].price) + " is not above 0");
}

int UnitLevelups::GetUnitUpgradePrice(int unitLevel) const {
    // With 3 steps, level 1 reads levels[0] and level 3 reads levels[2]; level 4 is the top, so k
    // = 3 falls outside and the price is 0.
    const int k = unitLevel - 1;
    if (k < 0 || k >= static_cast<int>(levels.size())) return 0;
    return levels[static_cast<size_t>(k)].price;
}

void UnitLevelups::GetUnitParameters(std::map<UnitParameterType, float>& parameters, int unitLevel) const {
    parameters.clear();
    parameters[UnitParameterType::SpeedPowerupDuration] = startSpeed;
    // With 3 steps, level 9 is cut to 3. Level 1 or lower gives 0 or a negative count, so the loop
    // does not run and the start speed stands.
    const int steps = std::min(unitLevel - 1, static_cast<int>(levels.size()));
    for (int i = 0; i < steps; ++i) {
        const UnitParameter& p = levels[static_cast<size_t>(i)].parameter;
        parameters[p.type] = p.value;
    }
}

void UnitLevelups::ApplyLevel(GameObject* unit, int unitLevel) const {
    if (!unit) return;
    auto* body = unit->GetComponent<MoveableBody>();
    if (!body) return;
    std::map<UnitParameterType, float> parameters;
    GetUnitParameters(parameters, unitLevel);
    // GetUnitParameters has put this entry in the map, so the lookup cannot insert a speed of 0.
    body->SetMaxSpeed(parameters[UnitParameterType::SpeedPowerupDuration]);
}

}  // namespace Pellmoor::Splashfin
