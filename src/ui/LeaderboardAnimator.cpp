/*
 * Lays out leaderboard rows around the player's place, then plays the tweens that carry the
 * player's row to its new slot. Init turns playerStartPlace and playerDelta into a window of rows
 * and fills _places and _cachedTransforms, two lists that share one index. Animate works from
 * those lists, so it needs a layout made with the same playerDelta. StartAnimation runs both, with
 * the timer in between when there is one. Started sequences stay in _sequencesCache, which is
 * killed before a new layout, before a new animation and on disable. LateUpdate derives the rows'
 * alpha from their current positions.
 */
#include "ui/LeaderboardAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/TimerBehaviour.h"
#include "match/NicksCollection.h"
#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerData.h"
#include "ui/LeaderboardPlaceUI.h"
#include "ui/PlaceDeltaAnimation.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LeaderboardAnimator::Reflect(TypeBuilder<LeaderboardAnimator>& t) {
    t.PELLMOOR_FIELD(leaderboardRoot)
        .PELLMOOR_FIELD(placeTemplate)
        .PELLMOOR_FIELD(deltaY)
        .PELLMOOR_FIELD(startY)
        .PELLMOOR_FIELD(moveTime)
        .PELLMOOR_FIELD(scaleTime)
        .PELLMOOR_FIELD(playerScale)
        .PELLMOOR_FIELD(botScale)
        .PELLMOOR_FIELD(placesOnScreen)
        .PELLMOOR_FIELD(maxPlayerDelta)
        .PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(playerStartIndexForUp)
        .PELLMOOR_FIELD(playerTargetIndexForUp)
        .PELLMOOR_FIELD(playerStartIndexForDown)
        .PELLMOOR_FIELD(placeUp)
        .PELLMOOR_FIELD(placeDown)
        .PELLMOOR_FIELD(timer)
        .PELLMOOR_FIELD(animationDelay)
        .PELLMOOR_FIELD(nicksCollection)
        .PELLMOOR_FIELD(playerDelta)
        .PELLMOOR_FIELD(playerStartPlace)
        .Method("Init", &LeaderboardAnimator::Init)
        .Method("Animate", &LeaderboardAnimator::Animate);
}

void LeaderboardAnimator::ValidateSettings() {
    if (placesOnScreen <= 0) {
        Log::Error("LeaderboardAnimator: placesOnScreen must be at least 1 (was " + std::to_string(placesOnScreen) +
                   "); " + std::to_string(kDefaultPlacesOnScreen) + " is used");
        placesOnScreen = kDefaultPlacesOnScreen;
    }
    if (maxPlayerDelta <= 0) {
        Log::Error("LeaderboardAnimator: maxPlayerDelta must be at least 1 (was " + std::to_string(maxPlayerDelta) +
                   "); " + std::to_string(kDefaultMaxPlayerDelta) + " is used");
        maxPlayerDelta = kDefaultMaxPlayerDelta;
    }
}

void LeaderboardAnimator::Awake() {
    // A big climb runs one sequence of three tweens per moving row.
    Tweens::SetCapacity(500, 125);
    _sequencesCache.clear();
    ValidateSettings();
}

void LeaderboardAnimator::OnDisable() { KillSequences(); }

// The list is emptied as well as killed, so IsAnimating answers false right after this call.
void LeaderboardAnimator::KillSequences() {
    for (Sequence& s : _sequencesCache) s.Kill();
    _sequencesCache.clear();
}

void LeaderboardAnimator::InitWithPlayer(int playerPlace, int playerPlaceDelta) {
    playerStartPlace = playerPlace;
    playerDelta = playerPlaceDelta;
    Init();
}

void LeaderboardAnimator::StartAnimation(int playerPlace, int playerPlaceDelta) {
    InitWithPlayer(playerPlace, playerPlaceDelta);
    if (!timer || animationDelay <= 0.0f) {
        Animate();
        return;
    }
    // The timer may fire after this component is gone, so the callback holds a Ref and tests it
    // rather than using a raw this.
    Ref<LeaderboardAnimator> self(this);
    timer->StartTimer(animationDelay, [self] {
        if (self) self->Animate();
    });
}

void LeaderboardAnimator::Init() {
    ValidateSettings();
    if (playerStartPlace < 1) {
        Log::Error("LeaderboardAnimator: the player's place " + std::to_string(playerStartPlace) +
                   " is below 1; place 1 is shown");
        playerStartPlace = 1;
    }
    if (placeUp) placeUp->Hide();
    if (placeDown) placeDown->Hide();
    // Done before the old rows are destroyed, so that no sequence of the earlier layout keeps
    // driving them.
    KillSequences();

    // The rows of an earlier layout go (at the end of the frame; they are
    // switched off at once so they never show beside the new ones).
    if (leaderboardRoot) {
        // Every child of the root goes, whether or not it was made from placeTemplate, so nothing
        // lasting may be parented there.
        for (int i = leaderboardRoot->childCount() - 1; i >= 0; --i) {
            GameObject* child = leaderboardRoot->GetChild(i)->gameObject();
            child->SetActive(false);
            Object::Destroy(child);
        }
    }
    // Emptied ahead of the early returns below: without a template or a root, Animate then finds
    // no rows and does nothing.
    _places.clear();
    _cachedTransforms.clear();
    _playerIndex = 0;

    const int P = playerStartPlace;
    const int D = playerDelta;
    const int N = placesOnScreen;
    int s = 0;  // the player's slot before the move
    int b = 0;  // the slot of the first row (<= 0)
    int n = N;  // rows
    if (D >= 0) {
        // Near the top there are fewer than playerStartIndexForUp places above the player, so the
        // slot is capped at P - 1: place 3 starts in slot 2.
        s = std::min(P - 1, playerStartIndexForUp);
        int a = P - D - 1;  // the index of the target place
        // Far from place 1 the player ends in slot playerTargetIndexForUp, or lower when the climb
        // is too short to reach it. Close to place 1 the index of the target place is itself the
        // end slot, which makes place 1 the first row.
        if (a >= playerTargetIndexForUp) a = std::max(playerTargetIndexForUp, s - D);
        // With the default fields a climb of 3 from 1005 gives s = 6, a = 3, b = 0 and ten rows. A
        // climb of 20 gives a = 3, b = -17 and 27 rows, 17 of them waiting above slot 0.
        b = s - D - a;
        n = N - b;
    } else {
        s = std::min(P - 1, playerStartIndexForDown);
        b = 0;
        n = N;
    }
    // The place shown in slot 0 before the move, 1005 - 6 = 999 in the example above; the first
    // row's place is this plus b, so 982 for the climb of 20.
    _startPlace = P - s;

    if (!placeTemplate) {
        Log::Error("LeaderboardAnimator: no row template; the leaderboard stays empty");
        return;
    }
    if (!leaderboardRoot) {
        Log::Error("LeaderboardAnimator: no leaderboardRoot; the leaderboard stays empty");
        return;
    }
    // Names already on the board: a name shows once (the player's included).
    std::vector<std::string> shownNames;
    if (playerData) shownNames.push_back(playerData->PlayerName);
    for (int i = 0; i < n; ++i) {
        auto* row = Instantiate(placeTemplate.get(), leaderboardRoot.get());
        if (!row) continue;
        row->gameObject()->SetName("p_" + std::to_string(i));
        const bool isPlayer = b + i == s;
        // The list size is used instead of i because rows that could not be created are skipped
        // and leave no gap in _places.
        if (isPlayer) _playerIndex = static_cast<int>(_places.size());
        const int place = _startPlace + b + i;
        if (isPlayer) {
            row->Init(place, playerData ? playerData->PlayerName : std::string("Player"),
                      playerData ? playerData->TotalOrbsCollected : 0, true);
        } else {
            std::string nick = nicksCollection ? nicksCollection->GetRandomNickExcept(shownNames)
                                               : std::string(NicksCollection::kFallbackNick);
            // Each drawn name joins the excluded ones, so the next draw cannot pick it again.
            shownNames.push_back(nick);
            row->Init(place, nick, 0, false);
        }
        auto* rect = dynamic_cast<RectTransform*>(row->transform());
        if (rect) rect->SetAnchoredPosition(Vector2(0.0f, startY - deltaY * static_cast<float>(b + i)));
        _places.emplace_back(row);
        // Added even when the cast gave null, which keeps this list index for index in step with
        // _places; users of the entries test them.
        _cachedTransforms.emplace_back(rect);
    }
    // Sets the alphas at once, so the waiting rows are already faded when the layout is first
    // seen.
    LateUpdate();
}

// Three steps run one after another: scale to the given size, slide to y, scale back to 1. The
// slide takes _totalMoveTime for every row, so Animate must set that first; delay only holds back
// the first step.
Sequence LeaderboardAnimator::MoveRow(RectTransform* row, float y, const Vector3& scale, float scaleDuration,
                                      float delay) {
    Ref<RectTransform> rect(row);
    auto getY = [rect] { return rect ? rect->anchoredPosition().y : 0.0f; };
    auto setY = [rect](float v) {
        if (rect) rect->SetAnchoredPosition(Vector2(rect->anchoredPosition().x, v));
    };
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Scale(row, scale, scaleDuration).SetEase(Ease::InOutSine).SetDelay(delay))
        .Append(Tweens::To(getY, setY, y, _totalMoveTime).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(row, Vector3(1.0f, 1.0f, 1.0f), scaleDuration).SetEase(Ease::InOutSine))
        .SetTarget(row);
    _sequencesCache.push_back(seq);
    return seq;
}

void LeaderboardAnimator::MoveBotRow(RectTransform* row, float y, float delay) {
    if (!row) return;
    // The wait and the scaling take half of _scaleTime each, so with no extra delay a bot row
    // would begin to slide at the same moment as the player's row.
    MoveRow(row, y, botScale, _scaleTime * 0.5f, _scaleTime * 0.5f + delay);
}

void LeaderboardAnimator::MovePlayerRow(RectTransform* row, float y) {
    if (!row) return;
    row->SetAsLastSibling();  // drawn over the rows it passes
    MoveRow(row, y, playerScale, _scaleTime, 0.0f);
}

void LeaderboardAnimator::Animate() {
    // The fields are public and may have changed since the layout, and maxPlayerDelta is a divisor
    // just below.
    ValidateSettings();
    KillSequences();
    int D = playerDelta;
    const float t = static_cast<float>(D) / static_cast<float>(maxPlayerDelta);
    // With the defaults a gain of 3 gives t = 0.06 and 1.06 seconds; a loss of 3 gives t = -0.06
    // and 0.94 seconds.
    _totalMoveTime = moveTime.x * (1.0f - t) + moveTime.y * t;
    _scaleTime = scaleTime;
    // The moment the player's row has grown and finished its slide: 0.25 + 1.06 = 1.31 seconds for
    // a gain of 3. Place numbers and badges wait for it.
    _placeDelay = _scaleTime + _totalMoveTime;
    _placeAnimationTime = _scaleTime;

    const int m = static_cast<int>(_places.size());
    if (m == 0) return;
    const int r = std::clamp(_playerIndex, 0, m - 1);
    auto rectAt = [this](int i) -> RectTransform* { return _cachedTransforms[static_cast<size_t>(i)].get(); };
    auto rowAt = [this](int i) -> LeaderboardPlaceUI* { return _places[static_cast<size_t>(i)].get(); };
    auto slotY = [this](int slot) { return startY - deltaY * static_cast<float>(slot); };

    if (D >= 0) {
        // Rows were placed by slot b + i but are sent to slots counted from row 0, so a long climb
        // also scrolls the list down by -b slots. For the climb of 20, r = 23 and c = 3: the
        // player goes from slot 6 to slot 3.
        int c = r - D;  // the row index where the player ends
        if (c < 0) {
            // The player cannot pass more rows than there are above it.
            D = r;
            _scaleTime *= 0.5f;
            _placeAnimationTime *= 0.5f;
            c = 0;
        }
        // Staggers the bot rows so that those next to the player leave first: with ten rows and
        // 0.25 seconds, row 5 waits an extra 0.125 and row 3 an extra 0.175.
        const float step = _scaleTime / static_cast<float>(m);
        for (int i = 0; i < m; ++i) {
            if (i >= c && i < r) {
                MoveBotRow(rectAt(i), slotY(i + 1), step * static_cast<float>(m - i));
                if (LeaderboardPlaceUI* row = rowAt(i)) row->SetNewPlace(1, _placeAnimationTime, _placeDelay);
            } else if (i == r) {
                const float y = slotY(r - D);
                MovePlayerRow(rectAt(i), y);
                // A climb lowers the number, hence the minus: 1005 counts down to 1002 for a gain
                // of 3, while each passed row counts up by one.
                if (LeaderboardPlaceUI* row = rowAt(i)) row->SetNewPlace(-D, _placeAnimationTime, _placeDelay);
                if (placeUp) placeUp->Show(D, _placeDelay, Vector3(0.0f, y, 0.0f));
            } else if (m > placesOnScreen) {
                MoveBotRow(rectAt(i), slotY(i), step * static_cast<float>(m - i));
            }
        }
    } else {
        // D is negative here, so the end lies further down: r = 4 and D = -3 give row 7, and rows
        // 5 to 7 each move up one slot.
        const int d = r - D;  // the row index where the player ends
        const float step = _scaleTime / static_cast<float>(m);
        for (int i = 0; i < m; ++i) {
            if (i > r && i <= d) {
                MoveBotRow(rectAt(i), slotY(i - 1), step * static_cast<float>(i));
                if (LeaderboardPlaceUI* row = rowAt(i)) row->SetNewPlace(-1, _placeAnimationTime, _placeDelay);
            } else if (i == r) {
                const float y = slotY(d);
                MovePlayerRow(rectAt(i), y);
                if (LeaderboardPlaceUI* row = rowAt(i)) row->SetNewPlace(-D, _placeAnimationTime, _placeDelay);
                if (placeDown) placeDown->Show(D, _placeDelay, Vector3(0.0f, y, 0.0f));
            }
        }
    }
}

// The inverse of the slot formula used for the layout: with startY 500 and deltaY 50, y = 350 is
// slot 3. A deltaY of zero puts all rows at one height and answers slot 0 instead of dividing by
// zero.
float LeaderboardAnimator::SlotOf(float anchoredY) const {
    if (deltaY == 0.0f) return 0.0f;
    return (startY - anchoredY) / deltaY;
}

bool LeaderboardAnimator::IsAnimating() const {
    for (const Sequence& s : _sequencesCache)
        if (s.IsActive()) return true;
    return false;
}

void LeaderboardAnimator::LateUpdate() {
    // Rows waiting above the top slot or pushed below the last one fade out
    // over one slot, so the panel shows placesOnScreen rows.
    const float last = static_cast<float>(std::max(placesOnScreen, 1) - 1);
    for (const Ref<RectTransform>& rect : _cachedTransforms) {
        if (!rect) continue;
        auto* group = rect->GetComponent<CanvasGroup>();
        if (!group) continue;
        const float slot = SlotOf(rect->anchoredPosition().y);
        // The distance in slots beyond the visible range: with ten slots, -0.25 gives 0.25 and
        // alpha 0.75, and 9.5 gives 0.5 and alpha 0.5. One slot or more outside is fully
        // transparent.
        const float outside = slot < 0.0f ? -slot : (slot > last ? slot - last : 0.0f);
        group->alpha = std::clamp(1.0f - outside, 0.0f, 1.0f);
    }
}

}  // namespace Pellmoor::Splashfin
