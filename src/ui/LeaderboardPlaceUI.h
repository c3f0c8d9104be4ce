#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {
class GameObject;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// One row of the leaderboard: the place, the name and (on the player's own
// row) the lifetime toy count, plus marks shown only on the player's row.
class LeaderboardPlaceUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(LeaderboardPlaceUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<LeaderboardPlaceUI>& t);

    Platform::Ref<Platform::Text> placeLabel;
    Platform::Ref<Platform::Text> nickLabel;
    Platform::Ref<Platform::Text> totalOrbsLabel;
    std::vector<Platform::Ref<Platform::GameObject>> playerMarks;

    // Fills the row. The name is shown as typed (escaped for rich text).
    void Init(int place, const std::string& unitName, int totalOrbs, bool isPlayer);
    // Counts the shown place by `delta` over `duration` after `delay`,
    // rewriting the place label on each step of the count.
    void SetNewPlace(int delta, float duration, float delay);
    void OnPlaceUpdate();

    int GetCurrentPlace() const { return _currentPlace; }
    bool IsPlayer() const { return _isPlayer; }

    void OnDisable() override;

private:
    int _currentPlace = 0;
    bool _isPlayer = false;
    Platform::Tween _placeTween;
};

}  // namespace Pellmoor::Splashfin
