/*
 * Plays a purchase effect from a growing pool, so that effects can overlap. A unit-level change
 * leads to ShowEffect, which reuses an inactive entry or clones the original, and Update switches
 * entries off when their time is up. _upgradeEffects and _timers are parallel lists: entry i of
 * one belongs to entry i of the other, so they must grow together.
 */
#include "ui/UnitUpgrade3dView.h"

#include <algorithm>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UnitUpgrade3dView::Reflect(TypeBuilder<UnitUpgrade3dView>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(upgardeEffect)
        .PELLMOOR_FIELD(effectLifeTime)
        .Method("ShowEffect", &UnitUpgrade3dView::ShowEffect);
}

void UnitUpgrade3dView::OnEnable() {
    if (playerData) playerData->AddListener(this);
    if (!upgardeEffect) return;
    upgardeEffect->SetActive(false);
    // The effect joins its own pool once; re-enabling the view must not list
    // it again (a doubled entry would be handed out twice).
    const bool pooled = std::any_of(_upgradeEffects.begin(), _upgradeEffects.end(),
                                    [&](const Ref<GameObject>& e) { return e.get() == upgardeEffect.get(); });
    if (!pooled) {
        _upgradeEffects.push_back(upgardeEffect);
        // A negative timer means idle, and Update skips such entries.
        _timers.push_back(-1.0f);
    }
}

void UnitUpgrade3dView::OnDisable() {
    if (playerData) playerData->RemoveListener(this);
}

void UnitUpgrade3dView::OnPlayerDataChanged(PlayerData*, PlayerData::DataType dataType, int) {
    if (dataType == PlayerData::DataType::UnitLevel) ShowEffect();
}

void UnitUpgrade3dView::ShowEffect() {
    if (!upgardeEffect) return;
    for (size_t i = 0; i < _upgradeEffects.size(); ++i) {
        GameObject* effect = _upgradeEffects[i].get();
        if (effect && !effect->activeSelf()) {
            effect->SetActive(true);
            _timers[i] = effectLifeTime;
            return;
        }
    }
    Transform* original = upgardeEffect->transform();
    // Reached only when every pooled effect is busy. The copy gets the original's parent and local
    // position, so it plays in the same place, and it stays in the pool afterwards.
    GameObject* copy = Cloner::Instantiate(upgardeEffect.get(), original->parent());
    copy->transform()->SetLocalPosition(original->localPosition());
    copy->SetActive(true);
    _upgradeEffects.emplace_back(copy);
    _timers.push_back(effectLifeTime);
}

void UnitUpgrade3dView::Update() {
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < _upgradeEffects.size(); ++i) {
        if (_timers[i] < 0.0f) continue;
        _timers[i] -= dt;
        // Zero still counts as running. With 1.5 seconds and steps of 0.5 the timer goes 1.0, 0.5,
        // 0.0, and the effect is switched off on the fourth step at -0.5. That negative value then
        // marks the entry as idle.
        if (_timers[i] < 0.0f)
            if (GameObject* effect = _upgradeEffects[i].get()) effect->SetActive(false);
    }
}

int UnitUpgrade3dView::ActiveEffects() const {
    return static_cast<int>(std::count_if(_upgradeEffects.begin(), _upgradeEffects.end(),
                                          [](const Ref<GameObject>& e) { return e && e->activeSelf(); }));
}

}  // namespace Pellmoor::Splashfin
