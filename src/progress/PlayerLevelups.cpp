/*
 * Looks up upgrade levels in the balance table and turns one of them into power-up durations. A
 * lookup goes by upgrade index first and by level second, and each step falls back to a shared
 * default entry or a clamped level, so callers get a valid reference even from an incomplete
 * table. ApplyLevelupsToUnit takes its duration through the same path.
 */
#include "progress/PlayerLevelups.h"

#include <algorithm>

#include "match/PowerupsController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// Static, because callers hold a reference to the result after the call returns.
const PlayerLevelups::ParameterBalance& EmptyParameter() {
    static const PlayerLevelups::ParameterBalance empty;
    return empty;
}
const PlayerLevelups::LevelBalance& ZeroLevel() {
    static const PlayerLevelups::LevelBalance zero;
    return zero;
}
}  // namespace

void PlayerLevelups::LevelBalance::Reflect(TypeBuilder<LevelBalance>& t) {
    t.PELLMOOR_FIELD(levelIndex)
        .PELLMOOR_FIELD(nextLevelPrice)
        .PELLMOOR_FIELD(levelPower);
}

void PlayerLevelups::ParameterBalance::Reflect(TypeBuilder<ParameterBalance>& t) {
    t.PELLMOOR_FIELD(playerParameterType).PELLMOOR_FIELD(levels);
}

void PlayerLevelups::Reflect(TypeBuilder<PlayerLevelups>& t) {
    t.PELLMOOR_FIELD(sourceFile).PELLMOOR_FIELD(balance);
}

// Only reports: the table stays as loaded, so the lookups below must still cope with missing
// upgrades and empty ladders.
void PlayerLevelups::OnLoaded() {
    if (static_cast<int>(balance.size()) < PARAMETERS_COUNT)
        Log::Error("PlayerLevelups '" + name() + "': " + std::to_string(balance.size()) + " upgrades, expected " +
                   std::to_string(PARAMETERS_COUNT));
    for (size_t i = 0; i < balance.size(); ++i)
        if (balance[i].levels.empty())
            Log::Error("PlayerLevelups '" + name() + "': upgrade " + std::to_string(i) + " has no levels");
}

const PlayerLevelups::ParameterBalance& PlayerLevelups::GetParameterByType(PlayerParameterType t) const {
    // A negative type wraps to a huge index here, so the single upper-bound test rejects it too.
    const auto index = static_cast<size_t>(t);
    if (index >= balance.size()) {
        Log::Error("PlayerLevelups '" + name() + "': no balance for upgrade " + std::to_string(index));
        return EmptyParameter();
    }
    return balance[index];
}

const PlayerLevelups::LevelBalance& PlayerLevelups::GetLevelBalance(PlayerParameterType t, int levelIndex) const {
    const ParameterBalance& parameter = GetParameterByType(t);
    // Must come before the clamp, whose range of 1 to count is invalid when count is 0.
    if (parameter.levels.empty()) return ZeroLevel();
    const int count = static_cast<int>(parameter.levels.size());
    if (levelIndex < 1 || levelIndex > count) {
        Log::Error("PlayerLevelups '" + name() + "': upgrade " + std::to_string(static_cast<int>(t)) +
                   " has no level " + std::to_string(levelIndex));
        // With 5 levels, a request for level 7 becomes 5 and reads index 4; a request for 0
        // becomes 1 and reads index 0.
        levelIndex = std::clamp(levelIndex, 1, count);
    }
    return parameter.levels[static_cast<size_t>(levelIndex - 1)];
}

void PlayerLevelups::ApplyLevelupsToUnit(GameObject* unit, const std::vector<int>& levels, bool singleUse) const {
    if (!unit) return;
    const int level = levels.empty() ? 1 : levels[0];
    // A levelPower of 5000 gives 5 seconds.
    const float seconds =
        static_cast<float>(GetLevelBalance(PlayerParameterType::SpeedPowerupDuration, level).levelPower) * 0.001f;
    auto* powerups = unit->GetComponent<PowerupsController>();
    if (!powerups) return;
    powerups->AddDurationOverride(PowerupsSettings::PowerupType::Speed, seconds, singleUse);
    powerups->AddDurationOverride(PowerupsSettings::PowerupType::Magnet, seconds, singleUse);
}

}  // namespace Pellmoor::Splashfin
