/*
 * Shows how many opponents are left as a text and as a bar whose width is tweened. OnUnitKill only
 * sets _dirty; UpdateProgress, called from Update and OnEnable, clears it and does the work, so
 * several kills in one frame cost one refresh. _lastLambda holds the bar's current width, from
 * which a new tween goes on and which OnEnable restores.
 */
#include "ui/LevelProgressUI.h"

#include <string>

#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelProgressUI::Reflect(TypeBuilder<LevelProgressUI>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(dmController)
        .PELLMOOR_FIELD(showFill)
        .PELLMOOR_FIELD(currentLevelLabel)
        .PELLMOOR_FIELD(nextLevelLabel)
        .PELLMOOR_FIELD(progressLabel)
        .PELLMOOR_FIELD(fillImage)
        .PELLMOOR_FIELD(unitsCounter)
        .PELLMOOR_FIELD(animationTime)
        .Method("OnUnitKill", &LevelProgressUI::OnUnitKill);
}

float LevelProgressUI::FillShare(int opponentsLeft, int opponentsAtStart) {
    // Nobody to knock out: the bar is full (and never 0 / 0).
    if (opponentsAtStart <= 0) return 1.0f;
    // With 9 opponents at the start and 6 left the share is 1 - 6 / 9, about 0.33. The clamp below
    // covers counts outside the range: 10 left of 9 gives 0, and -1 left gives 1.
    const float share = 1.0f - static_cast<float>(opponentsLeft) / static_cast<float>(opponentsAtStart);
    return share < 0.0f ? 0.0f : (share > 1.0f ? 1.0f : share);
}

void LevelProgressUI::OnEnable() {
    const int win = playerData ? playerData->CurrentWin : 1;
    if (currentLevelLabel) currentLevelLabel->text = std::to_string(win);
    if (nextLevelLabel) nextLevelLabel->text = std::to_string(win + 1);
    if (progressLabel) progressLabel->text.clear();
    // The opponents at the start and the bar's full width belong to the
    // match. Agents only ever leave, so the most ever counted is the number
    // at the start, whether the screen woke before the level was built or
    // is shown again after some kills.
    if (dmController) {
        // One agent is taken off for the player, who is not an opponent.
        const int opponents = dmController->GetAgentsCount() - 1;
        if (opponents > _totalPlayersCount) _totalPlayersCount = opponents;
    }
    // Must come before SetFillWidth, which overwrites the very width that is read here.
    if (_maxWidth <= 0.0f && fillImage) _maxWidth = fillImage->rect().width;
    SetFillWidth(_lastLambda);
    // Forces the refresh below to run although no kill was reported.
    _dirty = true;
    UpdateProgress();
}

void LevelProgressUI::OnDisable() {
    _tweener.Kill();
    _tweener = Tween();
    if (unitsCounter) Tweens::Kill(unitsCounter.get());
}

void LevelProgressUI::Update() { UpdateProgress(); }

void LevelProgressUI::SetFillWidth(float width) {
    if (fillImage) fillImage->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void LevelProgressUI::UpdateProgress() {
    if (!_dirty) return;
    _dirty = false;
    if (unitsCounter) {
        Transform* counter = unitsCounter.get();
        Tweens::Kill(counter);
        // A bounce cut short leaves the counter at some in-between scale, so the next one starts
        // again from 1.
        counter->SetLocalScale({1, 1, 1});
        const float half = animationTime * 0.5f;
        Tweens::NewSequence()
            .Append(Tweens::Scale(counter, Vector3(1.1f, 1.05f, 1.0f), half).SetEase(Ease::InBack))
            .Append(Tweens::Scale(counter, Vector3(1, 1, 1), half).SetEase(Ease::OutBack))
            .SetTarget(counter);
    }
    _currentPlayersCount = dmController ? dmController->GetAgentsCount() - 1 : 0;
    if (progressLabel)
        progressLabel->text = std::to_string(_currentPlayersCount) +
                              (_currentPlayersCount == 1 ? " player left" : " players left");
    if (showFill) {
        _tweener.Kill();
        const float full = _maxWidth > 0.0f ? _maxWidth : 0.0f;
        // With a full width of 300 and 6 of 9 opponents left the bar heads for 100. The OutBack
        // ease swings a little past the target before it settles.
        const float target = full * FillShare(_currentPlayersCount, _totalPlayersCount);
        Ref<LevelProgressUI> self(this);
        _tweener = Tweens::To([self] { return self ? self->_lastLambda : 0.0f; },
                              [self](float v) {
                                  if (!self) return;
                                  self->_lastLambda = v;
                                  self->SetFillWidth(v);
                              },
                              target, kFillTime)
                       .SetEase(Ease::OutBack)
                       .SetTarget(this);
    }
}

}  // namespace Pellmoor::Splashfin
