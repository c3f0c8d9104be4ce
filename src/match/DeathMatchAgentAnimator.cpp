#include "match/DeathMatchAgentAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/assets/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(DeathMatchAgentAnimator)

void DeathMatchAgentAnimator::Reflect(TypeBuilder<DeathMatchAgentAnimator>& t) {
    t.Field("animators", &DeathMatchAgentAnimator::animators)
        .Field("triggerWin", &DeathMatchAgentAnimator::triggerWin)
        .Field("booleanUpClose", &DeathMatchAgentAnimator::booleanUpClose)
        .Field("triggerStomp", &DeathMatchAgentAnimator::triggerStomp)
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

void DeathMatchAgentAnimator::OnUpclose(bool value) {
    for (const Ref<Animator>& a : animators)
        if (a) a->SetBool(booleanUpClose, value);
}

}  // namespace Pellmoor::Splashfin
