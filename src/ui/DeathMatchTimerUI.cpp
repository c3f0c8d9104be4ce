/*
 * Polls the match timer each frame and rewrites the label when the shown second changes.
 */
#include "ui/DeathMatchTimerUI.h"

#include <cmath>

#include "core/StringUtils.h"
#include "match/DeathMatchTimer.h"
#include "platform/core/FieldTypes.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchTimerUI::Reflect(TypeBuilder<DeathMatchTimerUI>& t) {
    t.PELLMOOR_FIELD(dmTimer).PELLMOOR_FIELD(timerLabel);
}

int DeathMatchTimerUI::ShownSeconds(float timeLeft) {
    // Written as a negation so that NaN also gives 0.
    if (!(timeLeft > 0.0f)) return 0;
    // Keeps the cast within int range and the result below INT_MAX, _lastTime's starting value, so
    // the first update always writes.
    if (timeLeft >= static_cast<float>(INT_MAX / 2)) return INT_MAX / 2;
    return static_cast<int>(std::ceil(timeLeft));
}

void DeathMatchTimerUI::Update() {
    if (!dmTimer) return;
    const int t = ShownSeconds(dmTimer->GetCurrentTime());
    if (t == _lastTime) return;
    _lastTime = t;
    if (timerLabel) timerLabel->text = StringUtils::TimeToFormat(t);
}

}  // namespace Pellmoor::Splashfin
