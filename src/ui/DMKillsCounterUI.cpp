/*
 * Shows the player's kill count and bounces it when a won kill is announced. Between OnEnable and
 * OnDisable it listens to the playerKill event, and the number is read from the statistics when it
 * is drawn, so no count is kept here that could drift.
 */
#include "ui/DMKillsCounterUI.h"

#include <string>

#include "match/DeathMatchGameStatistics.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DMKillsCounterUI::Reflect(TypeBuilder<DMKillsCounterUI>& t) {
    t.PELLMOOR_FIELD(stats)
        .PELLMOOR_FIELD(skullsCounter)
        .PELLMOOR_FIELD(root)
        .PELLMOOR_FIELD(playerKill)
        .PELLMOOR_FIELD(targetScale)
        .PELLMOOR_FIELD(duration)
        .Method("OnPlayerKill", &DMKillsCounterUI::OnPlayerKill);
}

void DMKillsCounterUI::OnEnable() {
    if (playerKill) playerKill->Subscribe(this);
    if (skullsCounter) skullsCounter->text = std::to_string(PlayerKills());
}

void DMKillsCounterUI::OnDisable() {
    if (playerKill) playerKill->Unsubscribe(this);
    KillTween();
}

void DMKillsCounterUI::KillTween() {
    _tween.Kill();
    _tween = Sequence();
}

int DMKillsCounterUI::PlayerKills() const {
    if (!stats) return 0;
    const auto& rows = stats->GetBattleStats();
    // The player's row is the one with key 0.
    auto it = rows.find(0);
    return it == rows.end() ? 0 : it->second.kills;
}

void DMKillsCounterUI::OnEvent(ScriptableEvent* e) {
    if (e && e == playerKill.get() && e->Parameter) OnPlayerKill();
}

void DMKillsCounterUI::OnPlayerKill() {
    // Cutting off a running bounce may skip its text change, but no kill is lost: the new bounce
    // writes the full count from the statistics.
    KillTween();
    Transform* t = root ? root.get() : transform();
    // A bounce cut off midway leaves the scale between sizes, so the next one starts from 1 again.
    t->SetLocalScale({1, 1, 1});
    Ref<DMKillsCounterUI> self(this);
    _tween = Tweens::NewSequence();
    _tween.Append(Tweens::Scale(t, targetScale, duration).SetEase(Ease::InBack))
        .AppendCallback([self] {
            if (self && self->skullsCounter) self->skullsCounter->text = std::to_string(self->PlayerKills());
        })
        .Append(Tweens::Scale(t, Vector3(1, 1, 1), duration).SetEase(Ease::OutBack))
        .SetTarget(this);
}

}  // namespace Pellmoor::Splashfin
