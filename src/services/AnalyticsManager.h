#pragma once
#include <string>

#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

class PlayerData;

// What the game calls to report to the outside services: match starts and
// ends to the event-analytics service, the first level's end to the social
// platform, and a match interrupted by the application losing focus, which
// is reported as "game_closed" at the next start.
class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    static constexpr const char* LOGGER_PREFIX = "LOGGER: ";
    // The stored record of an interrupted match.
    static constexpr const char* CURRENT_LEVEL_KEY = TextKeys::ANALYTICS_CURRENT_LEVEL;
    static constexpr const char* COUNT_KEY = TextKeys::ANALYTICS_COUNT;
    static constexpr const char* NAME_KEY = TextKeys::ANALYTICS_NAME;
    static constexpr const char* TIME_KEY = TextKeys::ANALYTICS_TIME;
    static constexpr const char* PROGRESS_KEY = TextKeys::ANALYTICS_PROGRESS;

    // Where the event file "analytics.jsonl" is written (the data directory).
    static void SetDataDirectory(const std::string& directory);

    static void Initialize();
    // Logs the game start and reports a match interrupted in the last run.
    static void OnGameStart();
    static void SetPlayerData(PlayerData* playerData);
    static void SetTotalEnemies(int count);
    static void SetCurrentEnemies(int count);
    static void OnMainMenuShow();
    static void OnSkinsScreenShow();
    static void OnSkinSet(int skinId);
    // A match starts (after the profile counted it).
    static void OnLevelStart(const std::string& levelName);
    // The results screen settles the match with "win" or "lose" (before the
    // profile counts a win).
    static void OnLevelComplete(const std::string& result);
    static void OnApplicationFocus(bool focus);
    // `parameterType` is the upgrade's number (0 … 3).
    static void OnUpgrade(int parameterType, int upgradeLevel, int upgradePrice, int totalOperationsCount);
    static std::string GetUpgradeParameterName(int parameterType);
    static void OnSkinUnlock(int skinId, int unlockPrice, int totalOperationsCount);
    static void OnColorUnlock(int colorId, int unlockPrice, int totalOperationsCount);
    static void SoftSpend(const std::string& itemType, const std::string& itemName, int amount,
                          int totalSoftSpentCount);
    static void SoftGained(const std::string& source, int amount, int totalSoftGainedCount);
    static void OnPlaytimeUpdate(int playtimeMinutes);

    // Whole seconds since the running match began (real time).
    static int GetLevelTime();
    // Share of the opponents knocked out, in percent.
    static int GetLevelProgress();

    static bool IsLevelStarted();
    // Back to the start state (tests).
    static void Reset();

private:
    static void CheckClosedLevel();
};

}  // namespace Pellmoor::Splashfin
