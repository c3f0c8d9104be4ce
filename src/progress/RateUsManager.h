#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class PlayerData;

// Decides when to ask the player to rate the game, and opens the store page.
// The prompt is offered at most once per profile, when the number of
// matches started is one of `levelsToShow`; whoever shows the dialog sets
// ShowRateUsDialog.
class RateUsManager : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(RateUsManager, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<RateUsManager>& t);

    Platform::Ref<PlayerData> playerData;
    std::vector<int> levelsToShow;
    // Offer the prompt every time, without spending the profile's one offer.
    bool debugShowAlways = false;
    // Shows the dialog; empty while no scene can show it.
    std::function<void()> ShowRateUsDialog;

    // After a match: offers the prompt when it is due. The profile's flag is
    // set (and stored) before the dialog shows, so a dismissed prompt never
    // comes back — and only when there is a dialog to show, so a scene
    // without one does not use the offer up. Returns whether it was offered.
    bool OnLevelComplete();
    void RateUsFromSettings() { GoAndRateUs(); }
    void RateUsFromPopup() { GoAndRateUs(); }
    // Opens the address of the text key "game_url": only an https address or
    // an app store's own scheme is ever opened. Returns whether it opened.
    bool GoAndRateUs();
    void OnRateUsUIShow() {}
    void OnLikeGameClick() {}
    void OnDislikeGameClick() {}
    void SendFeedback() {}

    static constexpr const char* GAME_URL_KEY = "game_url";
};

}  // namespace Pellmoor::Splashfin
