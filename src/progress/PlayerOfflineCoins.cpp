/*
 * Works out the coins earned during absence from a start time kept in the key-value store.
 * GetOfflineReward moves that start only when no usable one is stored. The amount has to be read
 * before OnRewardCollected is called, because that sets the static claimed flag and restarts
 * accrual, after which the amount reads 0.
 */
#include "progress/PlayerOfflineCoins.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/DateTimeUtils.h"
#include "progress/PlayerData.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerOfflineCoins::Reflect(TypeBuilder<PlayerOfflineCoins>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(minReward)
        .PELLMOOR_FIELD(maxHours)
        .Method("OnRewardCollected", &PlayerOfflineCoins::OnRewardCollected);
}

namespace {
// The whole text as a decimal 64-bit number, or nothing.
bool ParseSeconds(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Overflow shows in ec and trailing characters in ptr: "12x" fails although out already holds
    // 12, so out counts only when the result is true.
    return ec == std::errc() && ptr == end;
}
}  // namespace

int PlayerOfflineCoins::GetOfflineReward() {
    if (_rewardCollected) return 0;
    const int64_t now = DateTimeUtils::CurrentTimeInMillisUTC();
    KeyValueStore& store = KeyValueStore::Current();
    if (!store.HasKey(TextKeys::GAME_START_TIME)) {
        Save();
        return 0;
    }
    const std::string text = store.GetString(TextKeys::GAME_START_TIME, "");
    int64_t start = 0;
    if (!ParseSeconds(text, start)) {
        Log::Error("PlayerOfflineCoins: stored game_start_time '" + text +
                   "' is not a number; offline coins accrue from now");
        Save();
        return 0;
    }
    if (start < 1) {
        Save();
        return 0;
    }
    // Subtracted as integers before the cast below, since a float cannot hold the full second
    // count exactly.
    const int64_t elapsed = now / 1000 - start;
    // A start in the future (the clock was set back) pays nothing and is
    // kept: coins accrue again once the clock has passed it.
    if (elapsed < 1) return 0;
    // At 100 coins per hour, 7200 seconds pay 200 coins, while 10 hours are cut to the default 8
    // and pay 800.
    const float hours = std::min(maxHours, static_cast<float>(elapsed) / 3600.0f);
    int perHour = 0;
    if (playerData)
        perHour = playerData->GetPlayerLevel(PlayerLevelups::PlayerParameterType::OfflineCoins).levelPower;
    else
        Log::Error("PlayerOfflineCoins '" + name() + "': no profile (playerData) is set");
    const int reward = static_cast<int>(Mathf::Round(hours * static_cast<float>(perHour)));
    // A reward that is too small is not lost: the stored start stays, so a longer wait can still
    // bring it up to minReward.
    return reward >= minReward ? reward : 0;
}

void PlayerOfflineCoins::OnRewardCollected() {
    _rewardCollected = true;
    Save();
}

void PlayerOfflineCoins::Save() {
    const int64_t seconds = DateTimeUtils::CurrentTimeInMillisUTC() / 1000;
    KeyValueStore& store = KeyValueStore::Current();
    store.SetString(TextKeys::GAME_START_TIME, std::to_string(seconds));
    store.Save();
}

}  // namespace Pellmoor::Splashfin
