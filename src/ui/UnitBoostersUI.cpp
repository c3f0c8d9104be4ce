/*
 * Places the power-up timer widgets into slots and starts or stops them in response to two events.
 * Awake has to record the layout places before a widget is moved, because those places become the
 * slots. A booster event claims a slot and starts the matching widget, and the widget's end
 * callback frees that slot through OnTimerEnd. The steps share _positions.
 */
#include "ui/UnitBoostersUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/UnitBoosterTimer.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {

Vector3 SlotPlace(Transform* t) {
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        const Vector2 p = rt->anchoredPosition();
        return {p.x, p.y, rt->localPosition().z};
    }
    return t->localPosition();
}

// Counterpart of SlotPlace: for a RectTransform a slot stored as (40, -20, 0) is written back as
// the anchored position (40, -20), and z is left as it is.
void MoveToSlot(Transform* t, const Vector3& place) {
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        rt->SetAnchoredPosition({place.x, place.y});
        return;
    }
    t->SetLocalPosition(place);
}

}  // namespace

void UnitBoostersUI::Reflect(TypeBuilder<UnitBoostersUI>& t) {
    t.PELLMOOR_FIELD(unitBoosterTimers)
        .PELLMOOR_FIELD(playerBoosterEvent)
        .PELLMOOR_FIELD(gameEndEvent)
        .Method("OnGameEnd", &UnitBoostersUI::OnGameEnd);
}

void UnitBoostersUI::Awake() {
    _positions.assign(unitBoosterTimers.size(), TimerPosition{});
    for (size_t i = 0; i < unitBoosterTimers.size(); ++i) {
        UnitBoosterTimer* timer = unitBoosterTimers[i].get();
        if (!timer) continue;
        timer->gameObject()->SetActive(false);
        _positions[i].position = SlotPlace(timer->transform());
    }
}

void UnitBoostersUI::OnEnable() {
    if (playerBoosterEvent) playerBoosterEvent->Subscribe(this);
    if (gameEndEvent) gameEndEvent->Subscribe(this);
}

void UnitBoostersUI::OnDisable() {
    if (playerBoosterEvent) playerBoosterEvent->Unsubscribe(this);
    if (gameEndEvent) gameEndEvent->Unsubscribe(this);
}

void UnitBoostersUI::OnEvent(ScriptableEvent* e) {
    // A null event would otherwise equal an unassigned playerBoosterEvent and be dereferenced
    // below.
    if (!e) return;
    if (e == playerBoosterEvent.get()) OnBoosterStart(static_cast<PowerupType>(e->IntParameter), e->FloatParameter);
    else if (e == gameEndEvent.get()) OnGameEnd();
}

void UnitBoostersUI::OnBoosterStart(PowerupType type, float duration) {
    UnitBoosterTimer* timer = nullptr;
    for (const auto& t : unitBoosterTimers)
        if (t && t->GetPowerupType() == type) {
            timer = t.get();
            break;
        }
    if (!timer) return;
    // A widget that is already active keeps its slot and only gets its timer started again. If
    // slots 0 and 1 are taken and 0 is freed, the next inactive widget goes to 0 while 1 stays
    // put.
    if (!timer->gameObject()->activeSelf()) {
        for (TimerPosition& slot : _positions) {
            if (slot.owner) continue;
            slot.owner = Ref<UnitBoosterTimer>(timer);
            MoveToSlot(timer->transform(), slot.position);
            break;
        }
    }
    Ref<UnitBoostersUI> self(this);
    timer->StartTimer(duration, [self](PowerupType ended) {
        if (self) self->OnTimerEnd(ended);
    });
}

void UnitBoostersUI::OnTimerEnd(PowerupType type) {
    for (TimerPosition& slot : _positions)
        if (slot.owner && slot.owner->GetPowerupType() == type) {
            slot.owner = Ref<UnitBoosterTimer>();
            return;
        }
}

void UnitBoostersUI::OnGameEnd() {
    // OnTimerEnd empties an owner without resizing _positions, so this loop stays valid even if a
    // stop leads there at once.
    for (TimerPosition& slot : _positions)
        if (slot.owner && !slot.owner->IsHiding()) slot.owner->StopTimer();
}

}  // namespace Pellmoor::Splashfin
