/*
 * Shows effects from per-kind pools of inactive copies. Awake builds the pools from the settings
 * through InitPools and GrowPool, so it must run before an effect is requested. SpawnEffect picks
 * and places a copy, then records it with its remaining time; SpawnGameUIEffect converts the
 * position and goes through the same path. Update counts the times down and returns expired
 * copies. The shown copies and their times sit in two lists matched by index, so an entry must be
 * added to or removed from both together.
 */
#include "world/FxManager.h"

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
Ref<FxManager>& InstanceRef() {
    static Ref<FxManager> instance;
    return instance;
}

std::string FxName(FxManager::FxType type) {
    return PellmoorEnumInfo(static_cast<FxManager::FxType*>(nullptr))->NameOf(static_cast<int>(type));
}
}  // namespace

void FxManager::Reflect(TypeBuilder<FxManager>& t) { t.PELLMOOR_FIELD(settings); }

FxManager* FxManager::Instance() { return InstanceRef().get(); }

bool FxManager::IsExists() { return InstanceRef().get() != nullptr; }

void FxManager::SetInstance(FxManager* instance) { InstanceRef() = Ref<FxManager>(instance); }

FxManager::FxType FxManager::GetFxTypeByPowerup(PowerupsSettings::PowerupType type) {
    using P = PowerupsSettings::PowerupType;
    switch (type) {
        case P::Speed: return FxType::Speedup;
        case P::Magnet: return FxType::Magnet;
        case P::MathPlus: return FxType::MathPlus;
        case P::MathMinus: return FxType::MathMinus;
        default: return FxType::MathMultiply;
    }
}

void FxManager::Awake() {
    _mainCamera = Ref<Camera>(Camera::main());
    InitPools();
    // Published after the pools are filled, so code that finds the manager through Instance() can
    // already spawn.
    SetInstance(this);
}

void FxManager::SetGameUITransform(Transform* gameUI) { _gameUI = Ref<Transform>(gameUI); }

// Entries are read in order; when two share a kind the later one defines
// its template, life time and visibility, and both fill the same pool.
void FxManager::InitPools() {
    _settingsCache.clear();
    if (!settings) return;
    const std::vector<FxManagerSettings::Fx>& effects = settings->Effects();
    for (size_t i = 0; i < effects.size(); ++i) {
        // The index has to be stored before GrowPool runs, because GrowPool finds the template
        // through EntryOf, which reads this cache.
        _settingsCache[effects[i].fxType] = static_cast<int>(i);
        GrowPool(effects[i].fxType, effects[i].poolSize);
    }
}

// The cached index is checked against the list's present size, so a list that shrank after
// InitPools gives null instead of a read past its end. The pointer leads into the settings' own
// vector and holds only while that vector is unchanged.
const FxManagerSettings::Fx* FxManager::EntryOf(FxType fxType) const {
    auto it = _settingsCache.find(fxType);
    if (it == _settingsCache.end() || !settings) return nullptr;
    const auto index = static_cast<size_t>(it->second);
    return index < settings->Effects().size() ? &settings->Effects()[index] : nullptr;
}

void FxManager::GrowPool(FxType fxType, int count) {
    // The lookup creates an empty pool even when no template is found. A request for such a kind
    // therefore gets past the pool check in SpawnEffect and ends at the failed growth.
    std::vector<Ref<GameObject>>& pool = _objectsPool[fxType];
    const FxManagerSettings::Fx* entry = EntryOf(fxType);
    GameObject* source = entry ? entry->effectTemplate.get() : nullptr;
    if (!source) {
        if (count > 0) Log::Error("FxManager: the effect " + FxName(fxType) + " has no template");
        return;
    }
    Transform* root = transform();
    for (int n = 0; n < count; ++n) {
        GameObject* copy = Instantiate(source, root->position(), Quaternion::identity(), root);
        if (!copy) continue;
        copy->SetActive(false);
        pool.emplace_back(copy);
    }
}

size_t FxManager::PoolSize(FxType fxType) const {
    auto it = _objectsPool.find(fxType);
    return it == _objectsPool.end() ? 0 : it->second.size();
}

// The vector's address stays valid while other kinds are added to the map, but growth of this pool
// can move its elements, so don't hold references to them across a spawn.
const std::vector<Ref<GameObject>>* FxManager::GetPool(FxType fxType) const {
    auto it = _objectsPool.find(fxType);
    return it == _objectsPool.end() ? nullptr : &it->second;
}

GameObject* FxManager::SpawnEffect(FxType fxType, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
    if (fxType == FxType::None) return nullptr;
    auto pool = _objectsPool.find(fxType);
    const FxManagerSettings::Fx* entry = EntryOf(fxType);
    if (pool == _objectsPool.end() || !entry) {
        Log::Error("FxManager " + FxName(fxType) + " fx not found!");
        return nullptr;
    }
    // A camera enabled after the manager woke is taken on first use; without
    // any camera there is no view to leave.
    if (!_mainCamera) _mainCamera = Ref<Camera>(Camera::main());
    if (entry->onlyVisibleByCamera && _mainCamera) {
        const Vector3 v = _mainCamera->WorldToViewportPoint(position);
        if (v.z < 0.0f || v.y > 1.0f || v.y < 0.0f || v.x < 0.0f || v.x > 1.0f) return nullptr;
    }
    GameObject* copy = nullptr;
    // The active flag is the only mark of a copy in use; there is no separate free list. Empty
    // references are passed over.
    for (const Ref<GameObject>& candidate : pool->second) {
        if (candidate && !candidate->activeSelf()) {
            copy = candidate.get();
            break;
        }
    }
    if (!copy) {
        const size_t before = pool->second.size();
        GrowPool(fxType, 1);
        // An unchanged size means that GrowPool had no template or the copy failed. The iterator
        // is still good here, since adding to the vector doesn't disturb the map.
        if (pool->second.size() == before) return nullptr;
        copy = pool->second.back().get();
        if (!copy) return nullptr;
    }
    if (parent) copy->transform()->SetParent(parent, false);
    // A display effect is a rectangle: one that has never been laid out
    // would take its anchored position back on its first layout and show at
    // the middle of the screen instead of over its duck. Laid out first, the
    // position set next is adopted as a move.
    if (RectTransform* rect = AsRect(copy->transform())) rect->SyncLayout();
    copy->transform()->SetPositionAndRotation(position, rotation);
    copy->SetActive(true);
    // The life time is copied now, so a later change to the settings doesn't affect an effect
    // already shown.
    _activeObjects.emplace_back(copy);
    _activeObjectsLifeTime.push_back(entry->lifeTime);
    return copy;
}

GameObject* FxManager::SpawnGameUIEffect(FxType fxType, const Vector3& position, const Quaternion& rotation) {
    if (!_mainCamera) _mainCamera = Ref<Camera>(Camera::main());
    // Without a camera the position is passed on unconverted.
    const Vector3 screenPoint = _mainCamera ? _mainCamera->WorldToScreenPoint(position) : position;
    return SpawnEffect(fxType, screenPoint, rotation, _gameUI.get());
}

void FxManager::Update() {
    if (_activeObjects.empty()) return;
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < _activeObjectsLifeTime.size(); ++i) {
        _activeObjectsLifeTime[i] -= dt;
        if (_activeObjectsLifeTime[i] <= 0.0f) _objectsToDestroy.push_back(static_cast<int>(i));
    }
    Transform* root = transform();
    // Indices were collected in ascending order and are erased from the back, so one removal
    // doesn't shift those still to come. With times 0.5, 0.01, 0.3, 0.01 and a step of 0.016,
    // indices 1 and 3 expire; erasing 3 first leaves 1 correct.
    for (auto it = _objectsToDestroy.rbegin(); it != _objectsToDestroy.rend(); ++it) {
        const auto index = static_cast<size_t>(*it);
        if (GameObject* copy = _activeObjects[index].get()) {
            copy->SetActive(false);
            for (ParticleSystem* particles : copy->GetComponentsInChildren<ParticleSystem>(true))
                particles->Clear(false);
            // SpawnEffect changes the parent only when given one, so a copy left under the display
            // would appear there again on a later request without a parent.
            if (copy->transform()->parent() != root) copy->transform()->SetParent(root, false);
        }
        _activeObjects.erase(_activeObjects.begin() + static_cast<std::ptrdiff_t>(index));
        _activeObjectsLifeTime.erase(_activeObjectsLifeTime.begin() + static_cast<std::ptrdiff_t>(index));
    }
    _objectsToDestroy.clear();
}

}  // namespace Pellmoor::Splashfin
