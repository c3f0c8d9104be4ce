/*
 * Turns a change of total experience into a queue of fills and plays them in order. SetExp builds
 * _tasks, and StartTask sets the badge and drives the SmoothValue, whose values come back through
 * OnValueChanged. A full bar calls NextTask, which drops the finished fill and starts the next.
 * _maxExp is the width those values are measured against, so it is set before any value is shown.
 */
#include "ui/PlayerExpUI.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/text/Formatter.h"
#include "platform/ui/Text.h"
#include "progress/PlayerRanking.h"
#include "ui/PlayerRankUI.h"
#include "ui/SimpleSlider.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerExpUI::Reflect(TypeBuilder<PlayerExpUI>& t) {
    t.PELLMOOR_FIELD(ranking)
        .PELLMOOR_FIELD(playerRankUI)
        .PELLMOOR_FIELD(value)
        .PELLMOOR_FIELD(valueSlider)
        .PELLMOOR_FIELD(valueLabel)
        .PELLMOOR_FIELD(debugOldExp)
        .PELLMOOR_FIELD(debugNewExp);
}

void PlayerExpUI::SetExp(int newExp, bool animate) {
    if (!ranking) return;
    int oldRemainder = 0, oldRankId = 0, newRemainder = 0, newRankId = 0;
    // Before the first call _prevExp is -1 and counts as 0, so a first animated change fills up
    // from no experience.
    const int oldWidth = ranking->GetRankByExp(_prevExp < 0 ? 0 : _prevExp, oldRemainder, oldRankId).exp;
    const int newWidth = ranking->GetRankByExp(newExp, newRemainder, newRankId).exp;
    _prevExp = newExp;
    _maxExp = oldWidth;
    _tasks.clear();

    if (!animate) {
        _maxExp = newWidth;
        if (playerRankUI) playerRankUI->SetRank(newRankId);
        OnValueChanged(static_cast<float>(newRemainder));
        return;
    }
    if (oldRankId == newRankId) {
        _tasks.push_back({oldRemainder, newRemainder, oldWidth, oldRankId});
    } else {
        // Going from 80 of 100 to 30 of 200 in a later rank queues 80 to 100 of 100, then 0 to 30
        // of 200. Ranks passed in between get no fill of their own.
        _tasks.push_back({oldRemainder, oldWidth, oldWidth, oldRankId});
        _tasks.push_back({0, newRemainder, newWidth, newRankId});
    }
    StartTask(_tasks.front());
}

// The task is taken by value because NextTask, which can run inside this method, erases the
// queue's front element.
void PlayerExpUI::StartTask(PlayerExpTask task) {
    if (playerRankUI) playerRankUI->SetRank(task.rankId);
    _maxExp = task.maxExp;
    // The start is shown without moving on; the fill's end decides that.
    _starting = true;
    OnValueChanged(static_cast<float>(task.startExp));
    if (value) {
        value->SetListener(this);
        value->SetValue(static_cast<float>(task.startExp), false);
        value->SetValue(static_cast<float>(task.targetExp), true);
    }
    _starting = false;
    if (!value || value->smoothTime <= 0.0f) {
        // A fill that cannot animate lands at once.
        OnValueChanged(static_cast<float>(task.targetExp));
    } else if (task.startExp >= task.maxExp) {
        // A fill that starts full, such as 100 to 100 of 100, has no distance to cover, so the
        // queue is moved on from here.
        NextTask();
    }
}

void PlayerExpUI::OnValueChanged(float v) {
    // A width of 0 or less shows a full bar and avoids dividing by zero.
    if (valueSlider) valueSlider->SetValue(_maxExp > 0 ? v / static_cast<float>(_maxExp) : 1.0f);
    const int shown = static_cast<int>(std::lround(v));
    if (valueLabel && (shown != _oldValue || _maxExp != _oldMax)) {
        valueLabel->text = Formatter::Format("{0}/{1}", shown, _maxExp);
        _oldValue = shown;
        _oldMax = _maxExp;
    }
    // Compares the unrounded value: 99.6 of 100 already reads "100/100" but does not end the fill.
    // A fill that stops short of the width stays queued until the next SetExp clears it.
    if (!_starting && v >= static_cast<float>(_maxExp)) NextTask();
}

void PlayerExpUI::NextTask() {
    if (_tasks.empty()) return;
    _tasks.erase(_tasks.begin());
    if (!_tasks.empty()) StartTask(_tasks.front());
}

}  // namespace Pellmoor::Splashfin
