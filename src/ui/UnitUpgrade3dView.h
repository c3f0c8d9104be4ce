#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The purchase effect beside the unit's preview: one pooled copy of the
// effect plays for effectLifeTime seconds per unit-level purchase, so quick
// purchases overlap instead of restarting one another.
//
// Only unit-level changes play it: a purchase also changes the coins, and
// one purchase must show one effect.
class UnitUpgrade3dView : public Platform::Behaviour, public PlayerData::IPlayerDataListener {
    PELLMOOR_OBJECT(UnitUpgrade3dView, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitUpgrade3dView>& t);

    Platform::Ref<PlayerData> playerData;
    // The effect, also the pool's first copy.
    Platform::Ref<Platform::GameObject> upgardeEffect;
    float effectLifeTime = 1.5f;

    void ShowEffect();
    void OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    size_t PoolSize() const { return _upgradeEffects.size(); }
    int ActiveEffects() const;

private:
    std::vector<Platform::Ref<Platform::GameObject>> _upgradeEffects;
    std::vector<float> _timers;
};

}  // namespace Pellmoor::Splashfin
