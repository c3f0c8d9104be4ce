#include "progress/PlayerData.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/SkinsCollection.h"
#include "services/AnalyticsManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(PlayerData)

void PlayerData::Reflect(TypeBuilder<PlayerData>& t) {
    t.Field("skinsCollection", &PlayerData::skinsCollection)
        .Field("playerLevelups", &PlayerData::playerLevelups)
        .Field("debugExp", &PlayerData::debugExp)
        .Field("debugLevel", &PlayerData::debugLevel)
        .Field("debugWin", &PlayerData::debugWin)
        .Field("debugTorsoId", &PlayerData::debugTorsoId)
        .Field("debugSkinId", &PlayerData::debugSkinId)
        .Method("LoadData", &PlayerData::LoadData)
        .Method("OnAwake", &PlayerData::OnAwake);
}

void PlayerData::NotifyListeners(DataType dataType, int amount) {
    for (IPlayerDataListener* listener : _listeners.Snapshot()) listener->OnPlayerDataChanged(this, dataType, amount);
}

void PlayerData::LoadData() {
    const KeyValueStore& store = KeyValueStore::Current();
    CurrentLevel = debugLevel > 0 ? debugLevel : store.GetInt(kCurrentLevelKey, 0);
    CurrentWin = debugWin > 0 ? debugWin : store.GetInt(kCurrentWinKey, 1);
    CurrentAttempt = store.GetInt(kCurrentAttemptKey, 1);
    Coins = store.GetInt(kCoinsKey, kDefaultCoins);
    CurrentEXP = debugExp >= 0 ? debugExp : store.GetInt(kExpKey, 0);
    CurrentPlace = store.GetInt(kPlaceKey, kDefaultPlace);
    UnitLevel = store.GetInt(kUnitLevelKey, 1);
    const int defaultSkin = skinsCollection ? skinsCollection->GetDefaultSkinId() : 1;
    CurrentSkinId = debugSkinId > 0 ? debugSkinId : store.GetInt(kCurrentSkinKey, defaultSkin);
    TorsoMaterialId = debugTorsoId >= 0 ? debugTorsoId : store.GetInt(kTorsoMaterialKey, 0);
    PlayerName = store.GetString(kPlayerNameKey, "Player");
    TotalOrbsCollected = store.GetInt(kTotalOrbsKey, 0);
    _upgradesLevels.assign(PlayerLevelups::PARAMETERS_COUNT, 1);
    for (int i = 0; i < PlayerLevelups::PARAMETERS_COUNT; ++i)
        _upgradesLevels[static_cast<size_t>(i)] = store.GetInt(kUpgradeLevelKeyPrefix + std::to_string(i), 1);
    AnalyticsManager::SetPlayerData(this);
}

void PlayerData::OnGameLevelStart() {
    ++CurrentLevel;
    KeyValueStore& store = KeyValueStore::Current();
    store.SetInt(kCurrentLevelKey, CurrentLevel);
    store.Save();
}

const PlayerLevelups::LevelBalance& PlayerData::GetPlayerLevel(PlayerLevelups::PlayerParameterType parameterType) const {
    static const PlayerLevelups::LevelBalance kZero{1, 0, 0};
    if (!playerLevelups) {
        Log::Error("PlayerData '" + name() + "': no upgrade balance (playerLevelups) is set");
        return kZero;
    }
    return playerLevelups->GetLevelBalance(parameterType, _upgradesLevels[static_cast<size_t>(parameterType)]);
}

}  // namespace Pellmoor::Splashfin
