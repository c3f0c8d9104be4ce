#pragma once
#include <string>

namespace Pellmoor::Splashfin {

// The adapter of a second statistics service. No such service is connected:
// every operation does nothing, and nothing calls them.
class StatsServiceHelper {
public:
    StatsServiceHelper() = delete;

    static void Initialize() {}
    static void OnGameStart() {}
    static void OnMainMenuShow() {}
    static void OnSkinsMenu() {}
    static void OnSkinSet(int) {}
    static void OnLevelStart(int) {}
    static void OnLevelComplete(int, int, int) {}
    static void OnLevelFailed(int, int, int) {}
    static void SoftSpend(const std::string&, const std::string&, int, int) {}
    static void SoftGained(const std::string&, int, int) {}
    static void OnAdsStarted(const std::string&, const std::string&, const std::string&, bool, const std::string&) {}
    static void OnAdsComplete(const std::string&, const std::string&, const std::string&, bool, const std::string&) {}
    static void FillParametersForAds(const std::string&, const std::string&, const std::string&, bool,
                                     const std::string&) {}
    static void OnPlaytimeUpdate(int) {}
};

}  // namespace Pellmoor::Splashfin
