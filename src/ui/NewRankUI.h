#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class PlayerData;
class PlayerRankUI;
class PlayerRanking;

// The new-rank dialog: the badge and the localised name of the rank the
// player's experience has reached. Rank names are written per tier of five
// ranks in their own outline colour (the label's look for that tier).
class NewRankUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(NewRankUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<NewRankUI>& t);

    Platform::Ref<PlayerRanking> playerRanking;
    Platform::Ref<PlayerData> playerData;
    Platform::Ref<PlayerRankUI> newRankUI;
    Platform::Ref<Platform::Text> rankName;
    Platform::Ref<Platform::GameObject> titleObject;  // may be empty
    // One outline colour per five ranks (ranks 0-4 the first, 5-9 the next...).
    std::vector<Platform::Color> rankTextColors;
    // Used instead of the profile's experience when above 0 (editor aid).
    int debugExp = 0;

    // Opens the dialog for the current experience; `onExitAction` runs when
    // the player leaves it.
    void Show(std::function<void()> onExitAction);
    // Bound to the dialog's button.
    void OnExitButtonClick();

    // The text of the key without its last character, with {0} filled by
    // the roman numeral of that character read as a digit (0 when it is not
    // a digit): "rank_duckling3" reads as "rank_duckling" with III.
    static std::string GetTextForRank(const std::string& textKey);
    // The colour of a rank's tier; white without colours, the last colour
    // past the list.
    Platform::Color GetColorForRankId(int rankId) const;

private:
    std::function<void()> _onExitAction;
};

}  // namespace Pellmoor::Splashfin
