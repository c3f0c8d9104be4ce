/*
 * Turns calls from the game into named events with a parameter list and hands them to the event
 * file. A reporting method clears the one shared list, fills it in a fixed order and calls Send,
 * which can also ask for the events to go out at once. The list keeps its content after sending,
 * so the log lines and the read accessors show the last event until the next one clears it. Calls
 * must therefore come one at a time, not from several threads.
 */
#include "services/EventsServiceHelper.h"

#include "platform/core/Log.h"
#include "platform/text/Formatter.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

// Created on first use, so it is ready however early the first event comes. Callers get the shared
// list itself: a kept reference sees its content replaced by the next event.
AnalyticsEventFile::Parameters& Fields() {
    static AnalyticsEventFile::Parameters fields;
    return fields;
}

void Add(const char* name, AnalyticsEventFile::Value value) { Fields().emplace_back(name, std::move(value)); }

// Shared by the start and finish events, so both open with the same five fields in the same order.
void AddLevel(int level, const std::string& levelName, int levelCount) {
    Add("level_number", level);
    Add("level_name", levelName);
    Add("level_count", levelCount);
    Add("level_random", 0);
    // The explicit std::string matters: a bare literal is a pointer, which can also convert to the
    // bool that Value may hold.
    Add("level_type", std::string("normal"));
}

}  // namespace

void EventsServiceHelper::Initialize() { Fields().clear(); }

// Reports whatever the list holds at this moment, so the fields must be complete before the call.
void EventsServiceHelper::Send(const std::string& eventName, bool flush) {
    AnalyticsEventFile::ReportEvent(eventName, Fields());
    if (flush) AnalyticsEventFile::SendEvents();
}

void EventsServiceHelper::OnLevelStart(int levelNumber, const std::string& levelName, int levelCount) {
    Fields().clear();
    AddLevel(levelNumber, levelName, levelCount);
    Send("level_start", true);
    Log::Info("level_start: " + CustomFieldsToString());
}

void EventsServiceHelper::OnLevelComplete(int level, int time, const std::string& levelName, int levelCount,
                                          const std::string& result, int progressInPercents) {
    Fields().clear();
    AddLevel(level, levelName, levelCount);
    Add("result", result);
    Add("time", time);
    Add("progress", progressInPercents);
    Send("level_finish", true);
    Log::Info("level_finish: " + CustomFieldsToString());
}

void EventsServiceHelper::OnPlaytimeUpdate(int playtimeMinutes) {
    Fields().clear();
    Add("minutes_total", playtimeMinutes);
    Send("total_playtime", false);
}

void EventsServiceHelper::OnGameStart() {
    Fields().clear();
    Send("game_start", false);
}

void EventsServiceHelper::OnMainMenuShow() {
    Fields().clear();
    Send("main_menu", false);
}

void EventsServiceHelper::OnSkinSet(int skinId) {
    Fields().clear();
    Add("id", skinId);
    Send("skin_set", false);
}

void EventsServiceHelper::SoftSpend(const std::string& softName, const std::string& itemType,
                                    const std::string& itemName, int amount, int totalSoftSpentCount) {
    Fields().clear();
    Add("currency", softName);
    Add("type", itemType);
    Add("item", itemName);
    Add("price", amount);
    Add("count", totalSoftSpentCount);
    Send("currency_spent", false);
}

void EventsServiceHelper::SoftGained(const std::string& softName, const std::string& source, int amount,
                                     int totalSoftGainedCount) {
    Fields().clear();
    Add("currency", softName);
    Add("source", source);
    Add("amount", amount);
    Add("count", totalSoftGainedCount);
    // Only a level reward is flushed at once; gains from other sources are reported without a
    // flush.
    Send("currency_gained", source == "level_reward");
}

void EventsServiceHelper::OnAdsReward(const std::string& itemType, const std::string& itemName, int amount) {
    Fields().clear();
    Add("type", itemType);
    Add("item", itemName);
    Add("price", amount);
    Send("ads_reward", false);
}

// Clears the list itself, so anything added before this call is lost.
void EventsServiceHelper::FillAds(const std::string& adType, const std::string& placement,
                                  const std::string& result, bool internet, const std::string& adNetwork) {
    Fields().clear();
    Add("ad_type", adType);
    Add("placement", placement);
    Add("result", result);
    Add("internet", internet);
    Add("ad_network", adNetwork);
}

void EventsServiceHelper::OnAdsStarted(const std::string& adType, const std::string& placement,
                                       const std::string& result, bool internet, const std::string& adNetwork) {
    FillAds(adType, placement, result, internet, adNetwork);
    Send("video_ads_started", false);
}

void EventsServiceHelper::OnAdsComplete(const std::string& adType, const std::string& placement,
                                        const std::string& result, bool internet, const std::string& adNetwork) {
    FillAds(adType, placement, result, internet, adNetwork);
    Send("video_ads_complete", false);
}

void EventsServiceHelper::OnSkinsMenu() {}

std::string EventsServiceHelper::GetLevelName(int levelIndex) { return Formatter::Format("level_{0}", levelIndex); }

// Each field ends with the separator, the last one too: an int 3 and a bool true give "a = 3 : b =
// True : ".
std::string EventsServiceHelper::CustomFieldsToString() {
    std::string text;
    for (const auto& [name, value] : Fields()) {
        std::string shown;
        // get_if yields null when the value holds another type, so the branches are tried in turn.
        // The last one takes a string for granted: a further type in Value needs its own branch,
        // or std::get throws.
        if (const int* i = std::get_if<int>(&value)) shown = std::to_string(*i);
        else if (const bool* b = std::get_if<bool>(&value)) shown = *b ? "True" : "False";
        else shown = std::get<std::string>(value);
        text += Formatter::Format("{0} = {1} : ", name, shown);
    }
    return text;
}

const AnalyticsEventFile::Parameters& EventsServiceHelper::CustomFields() { return Fields(); }

}  // namespace Pellmoor::Splashfin
