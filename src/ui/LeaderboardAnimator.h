#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

namespace Pellmoor::Platform {
class RectTransform;
}

namespace Pellmoor::Splashfin {

class LeaderboardPlaceUI;
class NicksCollection;
class PlaceDeltaAnimation;
class PlayerData;
class TimerBehaviour;

// The results screen's leaderboard: rows generated around the player's
// place, then the player's row sliding up (or down) by the places gained
// while the rows it passes make room and recount.
//
// Slot k of the panel is at anchored y = startY - deltaY * k (slot 0 on top,
// placesOnScreen slots visible). A climb of more places than the visible
// slots lays out the rows of the places the player reaches above slot 0,
// and they scroll in; rows outside the visible slots fade out.
class LeaderboardAnimator : public Platform::Behaviour {
    PELLMOOR_OBJECT(LeaderboardAnimator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<LeaderboardAnimator>& t);

    static constexpr int kDefaultPlacesOnScreen = 10;
    static constexpr int kDefaultMaxPlayerDelta = 50;

    Platform::Ref<Platform::RectTransform> leaderboardRoot;
    Platform::Ref<LeaderboardPlaceUI> placeTemplate;
    float deltaY = 50.0f;
    float startY = 500.0f;
    // x: move time for a gain of 0, y: for a gain of maxPlayerDelta (the
    // time is extrapolated beyond, not clamped).
    Platform::Vector2 moveTime{1.0f, 2.0f};
    float scaleTime = 0.25f;
    Platform::Vector3 playerScale{1.0f, 1.0f, 1.0f};
    Platform::Vector3 botScale{1.0f, 1.0f, 1.0f};
    int placesOnScreen = kDefaultPlacesOnScreen;  // at least 1
    int maxPlayerDelta = kDefaultMaxPlayerDelta;  // at least 1
    Platform::Ref<PlayerData> playerData;
    int playerStartIndexForUp = 6;
    int playerTargetIndexForUp = 3;
    int playerStartIndexForDown = 4;
    Platform::Ref<PlaceDeltaAnimation> placeUp;
    Platform::Ref<PlaceDeltaAnimation> placeDown;
    Platform::Ref<TimerBehaviour> timer;
    float animationDelay = 1.0f;
    Platform::Ref<NicksCollection> nicksCollection;
    int playerDelta = 3;
    int playerStartPlace = 1005;

    void InitWithPlayer(int playerPlace, int playerPlaceDelta);
    // InitWithPlayer, then Animate after animationDelay.
    void StartAnimation(int playerPlace, int playerPlaceDelta);
    // Hides both badges and lays out the rows.
    void Init();
    void Animate();

    // A zero or negative placesOnScreen or maxPlayerDelta would divide by
    // zero or leave no visible row: it is logged and replaced by the
    // default. Run when the component wakes and before every layout.
    void ValidateSettings();

    // The rows, top first.
    const std::vector<Platform::Ref<LeaderboardPlaceUI>>& GetPlaces() const { return _places; }
    int GetPlayerIndex() const { return _playerIndex; }
    int GetStartPlace() const { return _startPlace; }
    float GetTotalMoveTime() const { return _totalMoveTime; }
    float GetPlaceDelay() const { return _placeDelay; }
    float GetPlaceAnimationTime() const { return _placeAnimationTime; }
    // The visible slot a row's anchored y stands for (fractional while moving).
    float SlotOf(float anchoredY) const;
    bool IsAnimating() const;

    void Awake() override;
    void OnDisable() override;
    // Fades the rows that are outside the visible slots.
    void LateUpdate() override;

private:
    void MoveBotRow(Platform::RectTransform* row, float y, float delay);
    void MovePlayerRow(Platform::RectTransform* row, float y);
    Platform::Sequence MoveRow(Platform::RectTransform* row, float y, const Platform::Vector3& scale, float scaleDuration,
                               float delay);
    void KillSequences();

    std::vector<Platform::Ref<Platform::RectTransform>> _cachedTransforms;
    int _playerIndex = 0;
    int _startPlace = 0;
    float _totalMoveTime = 0.0f;
    float _placeDelay = 0.0f;
    float _placeAnimationTime = 0.0f;
    float _scaleTime = 0.25f;  // scaleTime of the current move (halved for a cut climb)
    std::vector<Platform::Ref<LeaderboardPlaceUI>> _places;
    std::vector<Platform::Sequence> _sequencesCache;
};

}  // namespace Pellmoor::Splashfin
