#pragma once
#include <map>
#include <vector>

#include "match/PowerupsSettings.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "world/FxManagerSettings.h"

namespace Pellmoor::Platform {
class Camera;
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// The single place where short-lived effects are shown: particle bursts in
// the arena and floating labels on the in-match display. Every kind's
// template is copied into a pool when the manager wakes; a request takes the
// first inactive copy (the pool grows by one when none is free), places and
// switches it on, and the copy goes back (inactive, under the manager,
// particles cleared) when its kind's life time is over. No copy is created
// or destroyed in steady state.
//
// Reached through its global instance, set when the manager wakes.
class FxManager : public Platform::Behaviour {
    PELLMOOR_OBJECT(FxManager, Platform::Behaviour)
public:
    using FxType = FxManagerSettings::FxType;

    static void Reflect(Platform::TypeBuilder<FxManager>& t);

    Platform::Ref<FxManagerSettings> settings;

    static FxManager* Instance();
    static bool IsExists();
    static void SetInstance(FxManager* instance);
    // The label kind of a power-up type.
    static FxType GetFxTypeByPowerup(PowerupsSettings::PowerupType type);

    // Takes the main camera, fills the pools, becomes the instance.
    void Awake() override;
    // Expiry of the shown effects.
    void Update() override;

    // Parent of display effects (the match driver sets it for each level).
    void SetGameUITransform(Platform::Transform* gameUI);
    Platform::Transform* GetGameUITransform() const { return _gameUI.get(); }
    // Shows one effect; null when nothing was shown (None, an unknown kind,
    // or out of the camera's view for a kind that must be visible). The
    // copy returned is live: adjust it now, do not keep it.
    Platform::GameObject* SpawnEffect(FxType fxType, const Platform::Vector3& position,
                                      const Platform::Quaternion& rotation, Platform::Transform* parent = nullptr);
    // Shows one effect on the display, over a world position (converted to a
    // screen point with the main camera).
    Platform::GameObject* SpawnGameUIEffect(FxType fxType, const Platform::Vector3& position,
                                            const Platform::Quaternion& rotation);

    // Copies made so far for a kind, and the copies shown now.
    size_t PoolSize(FxType fxType) const;
    size_t ActiveCount() const { return _activeObjects.size(); }
    const std::vector<Platform::Ref<Platform::GameObject>>* GetPool(FxType fxType) const;

private:
    void InitPools();
    void GrowPool(FxType fxType, int count);
    const FxManagerSettings::Fx* EntryOf(FxType fxType) const;

    std::map<FxType, std::vector<Platform::Ref<Platform::GameObject>>> _objectsPool;
    std::vector<Platform::Ref<Platform::GameObject>> _activeObjects;
    std::vector<float> _activeObjectsLifeTime;
    std::vector<int> _objectsToDestroy;
    std::map<FxType, int> _settingsCache;
    Platform::Ref<Platform::Camera> _mainCamera;
    Platform::Ref<Platform::Transform> _gameUI;
};

}  // namespace Pellmoor::Splashfin
