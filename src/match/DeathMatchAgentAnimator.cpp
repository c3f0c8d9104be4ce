/*
 * Passes a win, a stomp or an up-close flag on to each animator in one list, so the parts of an
 * agent change state together. Parameter names come from reflected fields, and empty list entries
 * are skipped.
 */
#include "match/DeathMatchAgentAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchAgentAnimator::Reflect(TypeBuilder<DeathMatchAgentAnimator>& t) {
    t.PELLMOOR_FIELD(animators)
        .PELLMOOR_FIELD(triggerWin)
        .PELLMOOR_FIELD(booleanUpClose)
        .PELLMOOR_FIELD(triggerStomp)
        .Method("OnWin", &DeathMatchAgentAnimator::OnWin)
        .Method("Stomp", &DeathMatchAgentAnimator::Stomp)
        .Method("OnUpclose", &DeathMatchAgentAnimator::OnUpclose);
}

void DeathMatchAgentAnimator::OnWin() {
    for (const Ref<Animator>& a : animators)
        if (a) a->SetTrigger(triggerWin);
}

void DeathMatchAgentAnimator::Stomp() {
    for (const Ref<Animator>& a : animators)
        if (a) a->SetTrigger(triggerStomp);
}

// Unlike the two triggers, this flag holds its value until the next call, so a caller that sends
// true must later send false.
void DeathMatchAgentAnimator::OnUpclose(bool value) {
    for (const Ref<Animator>& a : animators)
        if (a) a->SetBool(booleanUpClose, value);
}

}  // namespace Pellmoor::Splashfin
