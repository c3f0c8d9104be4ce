/*
 * Follows one match at a time in a shared static state and reports its start and end to the event
 * service; the end also goes to the social service. When focus is lost during a match, a record of
 * it is saved in the key-value store. OnGameStart looks for such a record, reports that match as
 * "game_closed" and clears it. OnLevelStart must come before the level time is asked for, since it
 * sets the starting point.
 */
#include "services/AnalyticsManager.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Ref.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Formatter.h"
#include "progress/PlayerData.h"
#include "services/AnalyticsEventFile.h"
#include "services/EventsServiceHelper.h"
#include "services/SocialServiceHelper.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

struct State {
    // The moment the level began, in real seconds since startup; GetLevelTime subtracts it from
    // the current time.
    float timeInSeconds = 0;
    int levelTime = 0;
    std::string currentLevelName;
    Ref<PlayerData> playerData;
    bool levelStarted = false;
    int totalEnemiesOnLevel = 0;
    int enemiesRemaining = 0;
};

State& S() {
    static State s;
    return s;
}

// The profile's level counters. Without a profile (it hands itself over when
// it loads) the stored values are read, which the profile writes through.
int CurrentWin() {
    if (PlayerData* p = S().playerData.get()) return p->CurrentWin;
    // A store without this value gives 1, not 0: OnApplicationFocus saves the win count as the
    // mark of an unfinished match, and CheckClosedLevel takes 0 as no match.
    return KeyValueStore::Current().GetInt(TextKeys::CURRENT_WIN, 1);
}

int CurrentLevel() {
    if (PlayerData* p = S().playerData.get()) return p->CurrentLevel;
    return KeyValueStore::Current().GetInt(TextKeys::CURRENT_LEVEL, 0);
}

void Logger(const std::string& text) { Log::Debug(AnalyticsManager::LOGGER_PREFIX + text); }

}  // namespace

void AnalyticsManager::SetDataDirectory(const std::string& directory) {
    AnalyticsEventFile::SetDataDirectory(directory);
}

void AnalyticsManager::Initialize() { EventsServiceHelper::Initialize(); }

void AnalyticsManager::OnGameStart() {
    Logger("game_start");
    CheckClosedLevel();
}

void AnalyticsManager::CheckClosedLevel() {
    // During a running match the record may be its own, saved at a focus loss, so it must not be
    // reported as closed.
    if (S().levelStarted) return;
    KeyValueStore& store = KeyValueStore::Current();
    int level = store.GetInt(CURRENT_LEVEL_KEY, 0);
    if (level <= 0) return;
    int count = store.GetInt(COUNT_KEY, 0);
    std::string name = store.GetString(NAME_KEY, "");
    int time = store.GetInt(TIME_KEY, 0);
    int progress = store.GetInt(PROGRESS_KEY, 0);
    // The values go out in the same order as in OnLevelComplete: win count, time, name, level
    // counter, result, progress.
    EventsServiceHelper::OnLevelComplete(level, time, name, count, "game_closed", progress);
    // Reported once: the record is cleared so the next start does not report
    // the same match again.
    store.SetInt(CURRENT_LEVEL_KEY, 0);
    store.Save();
}

void AnalyticsManager::SetPlayerData(PlayerData* playerData) { S().playerData = playerData; }
void AnalyticsManager::SetTotalEnemies(int count) { S().totalEnemiesOnLevel = count; }
void AnalyticsManager::SetCurrentEnemies(int count) { S().enemiesRemaining = count; }

void AnalyticsManager::OnMainMenuShow() { Logger("main_menu"); }
void AnalyticsManager::OnSkinsScreenShow() { Logger("skins"); }
void AnalyticsManager::OnSkinSet(int skinId) { Logger(Formatter::Format("skin_set {0}", skinId)); }

void AnalyticsManager::OnLevelStart(const std::string& levelName) {
    S().levelStarted = true;
    S().currentLevelName = levelName;
    // Real time is used, so slow motion does not distort the measured level time.
    S().timeInSeconds = static_cast<float>(Time::realtimeSinceStartup());
    Logger(Formatter::Format("level_start: {0} : {1} : {2}", CurrentWin(), levelName, CurrentLevel()));
    EventsServiceHelper::OnLevelStart(CurrentWin(), levelName, CurrentLevel());
}

void AnalyticsManager::OnLevelComplete(const std::string& result) {
    // From here on a focus loss clears the stored record instead of saving this match, which would
    // otherwise be reported a second time as closed.
    S().levelStarted = false;
    S().levelTime = GetLevelTime();
    EventsServiceHelper::OnLevelComplete(CurrentWin(), S().levelTime, S().currentLevelName, CurrentLevel(), result,
                                         GetLevelProgress());
    SocialServiceHelper::OnLevelComplete(CurrentWin());
}

void AnalyticsManager::OnApplicationFocus(bool focus) {
    // The record is written on losing focus because the game may be ended in the background
    // without another call.
    if (focus) return;
    KeyValueStore& store = KeyValueStore::Current();
    if (S().levelStarted) {
        // The key names and the values differ: CURRENT_LEVEL_KEY holds the win count and COUNT_KEY
        // the level counter. CheckClosedLevel reads them back in the same pairing, so both places
        // must change together.
        store.SetInt(CURRENT_LEVEL_KEY, CurrentWin());
        store.SetInt(COUNT_KEY, CurrentLevel());
        store.SetString(NAME_KEY, S().currentLevelName);
        store.SetInt(TIME_KEY, GetLevelTime());
        store.SetInt(PROGRESS_KEY, GetLevelProgress());
    } else {
        // Clearing this one key is enough, since CheckClosedLevel stops at 0 before it reads the
        // others.
        store.SetInt(CURRENT_LEVEL_KEY, 0);
    }
    store.Save();
}

void AnalyticsManager::OnUpgrade(int, int, int, int) {}

std::string AnalyticsManager::GetUpgradeParameterName(int parameterType) {
    // Type 1 has no name here and gets the empty string, as unknown types do.
    switch (parameterType) {
        case 0: return "upgrade_powerups";
        case 2: return "upgrade_offline_coins";
        case 3: return "upgrade_start_power";
        default: return "";
    }
}

void AnalyticsManager::OnSkinUnlock(int, int, int) {}
void AnalyticsManager::OnColorUnlock(int, int, int) {}
void AnalyticsManager::SoftSpend(const std::string&, const std::string&, int, int) {}

void AnalyticsManager::SoftGained(const std::string& source, int amount, int totalSoftGainedCount) {
    Log::Debug(Formatter::Format("Soft gained: {0}, {1}, {2}", source, amount, totalSoftGainedCount));
}

void AnalyticsManager::OnPlaytimeUpdate(int playtimeMinutes) { EventsServiceHelper::OnPlaytimeUpdate(playtimeMinutes); }

int AnalyticsManager::GetLevelTime() {
    // Rounds to whole seconds: a level begun at 82.5 and asked about at 95.25 has lasted 12.75,
    // which gives 13.
    return Mathf::RoundToInt(static_cast<float>(Time::realtimeSinceStartup()) - S().timeInSeconds);
}

int AnalyticsManager::GetLevelProgress() {
    // A level without enemies counts as fully done, which also keeps the division below from
    // dividing by 0.
    if (S().totalEnemiesOnLevel == 0) return 100;
    // The share still left is rounded down, so progress rounds up: 2 of 7 enemies left gives 200 /
    // 7 = 28 and a progress of 72. The 64-bit product keeps a large count from overflowing when
    // multiplied by 100.
    return static_cast<int>(100 - static_cast<int64_t>(S().enemiesRemaining) * 100 / S().totalEnemiesOnLevel);
}

bool AnalyticsManager::IsLevelStarted() { return S().levelStarted; }

// Also drops the profile, so the counters come from the store until SetPlayerData is called again.
// A saved match record is not touched.
void AnalyticsManager::Reset() { S() = State{}; }

}  // namespace Pellmoor::Splashfin
