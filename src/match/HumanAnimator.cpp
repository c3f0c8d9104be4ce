/*
 * Relays motion and one-off actions to a list of animators, skipping empty entries. SetInput only
 * stores speed and heading, and Update passes them on, so of several writes between two frames
 * only the last is seen. Win and attack triggers go out at once.
 */
#include "match/HumanAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void HumanAnimator::Reflect(TypeBuilder<HumanAnimator>& t) {
    t.PELLMOOR_FIELD(animators)
        .PELLMOOR_FIELD(weaponBone)
        .Method("SetWin", &HumanAnimator::SetWin)
        .Method("AttackStomp", &HumanAnimator::AttackStomp)
        .Method("AttackPunch", &HumanAnimator::AttackPunch)
        .Method("AttackUppercut", &HumanAnimator::AttackUppercut)
        .Method("Enable", &HumanAnimator::Enable);
}

namespace {
// The animator parameters, hashed once.
struct ParameterIds {
    // These strings have to match the parameter names set up in the animators.
    int horizontal = Animator::StringToHash("Horizontal");
    int vertical = Animator::StringToHash("Vertical");
    int win = Animator::StringToHash("Win");
    int stomp = Animator::StringToHash("Stomp");
    int uppercut = Animator::StringToHash("Uppercut");
    int punch = Animator::StringToHash("Punch");
};
const ParameterIds& Ids() {
    // Built on the first call rather than at program start, then shared by every instance.
    static const ParameterIds ids;
    return ids;
}
}  // namespace

void HumanAnimator::Update() {
    for (const Ref<Animator>& animator : animators) {
        if (!animator) continue;
        animator->SetFloat(Ids().horizontal, _angle);
        animator->SetFloat(Ids().vertical, _velocity);
    }
}

// Switches the animators, not this component, so Update keeps writing speed and heading to them
// while they are off.
void HumanAnimator::Enable(bool value) {
    for (const Ref<Animator>& animator : animators)
        if (animator) animator->SetEnabled(value);
}

void HumanAnimator::SetTrigger(int id) {
    for (const Ref<Animator>& animator : animators)
        if (animator) animator->SetTrigger(id);
}

void HumanAnimator::SetBool(int id, bool value) {
    for (const Ref<Animator>& animator : animators)
        if (animator) animator->SetBool(id, value);
}

void HumanAnimator::SetWin() {
    // Nothing in this class clears the flag, so HasWon stays true from here on.
    _won = true;
    SetTrigger(Ids().win);
}

void HumanAnimator::AttackStomp() { SetTrigger(Ids().stomp); }
void HumanAnimator::AttackPunch() { SetTrigger(Ids().punch); }
void HumanAnimator::AttackUppercut() { SetTrigger(Ids().uppercut); }

}  // namespace Pellmoor::Splashfin
