#pragma once
#include <string>

#include "services/AnalyticsEventFile.h"

namespace Pellmoor::Splashfin {

// Builds the parameters of each analytics event and reports it to the
// event-analytics service. One parameter list is reused for every event:
// cleared, filled, sent.
class EventsServiceHelper {
public:
    EventsServiceHelper() = delete;

    static void Initialize();

    static void OnLevelStart(int levelNumber, const std::string& levelName, int levelCount);
    static void OnLevelComplete(int level, int time, const std::string& levelName, int levelCount,
                                const std::string& result, int progressInPercents);
    static void OnPlaytimeUpdate(int playtimeMinutes);
    static void OnGameStart();
    static void OnMainMenuShow();
    static void OnSkinSet(int skinId);
    static void SoftSpend(const std::string& softName, const std::string& itemType, const std::string& itemName,
                          int amount, int totalSoftSpentCount);
    static void SoftGained(const std::string& softName, const std::string& source, int amount,
                           int totalSoftGainedCount);
    static void OnAdsReward(const std::string& itemType, const std::string& itemName, int amount);
    static void OnAdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                             bool internet, const std::string& adNetwork);
    static void OnAdsComplete(const std::string& adType, const std::string& placement, const std::string& result,
                              bool internet, const std::string& adNetwork);
    static void OnSkinsMenu();

    // "level_{0}" with the index.
    static std::string GetLevelName(int levelIndex);
    // "{0} = {1} : " for every parameter of the last event.
    static std::string CustomFieldsToString();
    // The parameters of the last event (tests read them).
    static const AnalyticsEventFile::Parameters& CustomFields();

private:
    static void Send(const std::string& eventName, bool flush);
    static void FillAds(const std::string& adType, const std::string& placement, const std::string& result,
                        bool internet, const std::string& adNetwork);
};

}  // namespace Pellmoor::Splashfin
