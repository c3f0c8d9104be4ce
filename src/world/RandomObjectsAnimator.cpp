/*
 * Runs a countdown over a list of animators. Appear and Disappear share the trigger name, the
 * per-item delays and the waiting count, so starting one replaces what the other still had
 * pending. Update takes the elapsed time off each delay, fires the items that are due and goes
 * idle once none is waiting.
 */
#include "world/RandomObjectsAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RandomObjectsAnimator::AppearAnimator::Reflect(TypeBuilder<AppearAnimator>& t) {
    t.PELLMOOR_FIELD(animator).PELLMOOR_FIELD(delay);
}

void RandomObjectsAnimator::Reflect(TypeBuilder<RandomObjectsAnimator>& t) {
    t.PELLMOOR_FIELD(minAppearDelay)
        .PELLMOOR_FIELD(appearDelay)
        .PELLMOOR_FIELD(disappearDelay)
        .PELLMOOR_FIELD(appearOnEnable)
        .PELLMOOR_FIELD(random)
        .PELLMOOR_FIELD(appearList)
        .Method("Appear", &RandomObjectsAnimator::Appear)
        .Method("Disappear", &RandomObjectsAnimator::Disappear)
        .Method("ResetAnimators", &RandomObjectsAnimator::ResetAnimators);
}

void RandomObjectsAnimator::OnEnable() {
    if (appearOnEnable) Appear();
}

void RandomObjectsAnimator::Appear() {
    _currentTrigger = kAppearTrigger;
    for (size_t i = 0; i < appearList.size(); ++i) {
        AppearAnimator& item = appearList[i];
        if (item.animator) item.animator->gameObject()->SetActive(false);
        // With the default 0 and 0.5, ordered items 0, 1 and 2 wait 0, 0.5 and 1 second.
        item.delay = random ? Random::Range(minAppearDelay, appearDelay)
                            : minAppearDelay + appearDelay * static_cast<float>(i);
    }
    _appearCount = static_cast<int>(appearList.size());
    // A step of no time fires items with a delay of 0 within this call instead of a frame later.
    Update(0.0f);
}

void RandomObjectsAnimator::Disappear() {
    _currentTrigger = kDisappearTrigger;
    // The random flag is not consulted here, so an ordered list also leaves in random order.
    for (AppearAnimator& item : appearList) item.delay = Random::Range(0.0f, disappearDelay);
    _appearCount = static_cast<int>(appearList.size());
    Update(0.0f);
}

// An item whose delay lands on exactly 0 stays "not done" and fires once
// more on the next update while others still wait; the state machines take a
// repeated trigger as the same request.
void RandomObjectsAnimator::Update(float dT) {
    if (_appearCount <= 0) return;
    // Counted afresh on each pass from the items still waiting; when it stays 0, later calls
    // return at once.
    _appearCount = 0;
    for (AppearAnimator& item : appearList) {
        if (item.delay < 0.0f) continue;
        item.delay -= dT;
        if (item.delay > 0.0f) {
            ++_appearCount;
            continue;
        }
        if (!item.animator) continue;
        // Disappear comes through here too, so an inactive object is switched on before its
        // trigger fires.
        item.animator->gameObject()->SetActive(true);
        item.animator->SetTrigger(_currentTrigger);
    }
}

void RandomObjectsAnimator::AddObject(GameObject* object) {
    Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
    if (!animator) {
        Log::Error("RandomObjectsAnimator '" + name() + "': '" + (object ? object->name() : std::string("null")) +
                   "' has no Animator; not added");
        return;
    }
    AddAnimator(animator);
}

void RandomObjectsAnimator::AddAnimator(Animator* animator) {
    if (!animator) return;
    for (const AppearAnimator& item : appearList)
        if (item.animator.get() == animator) return;
    // The new item has delay 0 and does not raise the count: added during a countdown it fires on
    // the next update, otherwise it waits for the next Appear or Disappear.
    AppearAnimator item;
    item.animator = Ref<Animator>(animator);
    appearList.push_back(item);
}

}  // namespace Pellmoor::Splashfin
