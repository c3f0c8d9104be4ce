#include "world/FoamDestroyer.h"

#include <cmath>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamDestroyer::Reflect(TypeBuilder<FoamDestroyer>& t) { t.PELLMOOR_FIELD(destroyTime); }

void FoamDestroyer::OnLoaded() {
    if (!std::isfinite(destroyTime) || destroyTime < 0.0f) {
        Log::Error("FoamDestroyer '" + name() + "': destroyTime must be 0 or more; 0 is used");
        destroyTime = 0.0f;
    }
}

void FoamDestroyer::Reset() {
    _blocks = {};
    _blocksToDestroy = {};
}

void FoamDestroyer::StartDestroyFoamBlock(Transform* foamBlock) {
    if (!foamBlock) return;
    for (const FoamBlockDestroying& entry : _blocks)
        if (entry.transform.get() == foamBlock) return;
    _blocks.push_back({Ref<Transform>(foamBlock), destroyTime, foamBlock->localScale()});
}

void FoamDestroyer::UpdateFoam(float dT) {
    UpdateFoamList(dT);
    DestroyFoam();
}

void FoamDestroyer::UpdateFoamList(float dT) {
    // The slerp of the shrink towards the zero vector is the straight line
    // startScale * (t / destroyTime); a shrink time of 0 (or less) ends at once
    // instead of dividing by zero.
    for (size_t k = 0; k < _blocks.size(); ++k) {
        FoamBlockDestroying& entry = _blocks[k];
        float t = entry.time - dT;
        if (t <= 0.0f || destroyTime <= 0.0f) {
            _blocksToDestroy.push_back(static_cast<int>(k));
            t = 0.0f;
        }
        const float share = destroyTime > 0.0f ? t / destroyTime : 0.0f;
        if (Transform* block = entry.transform.get()) block->SetLocalScale(entry.startScale * share);
        entry.time = t;
    }
}

void FoamDestroyer::DestroyFoam() {
    SoundManager* sound = SoundManager::IsExists() ? SoundManager::Instance() : nullptr;
    for (auto it = _blocksToDestroy.rbegin(); it != _blocksToDestroy.rend(); ++it) {
        const size_t k = static_cast<size_t>(*it);
        if (k >= _blocks.size()) continue;
        if (Transform* block = _blocks[k].transform.get()) {
            if (sound) sound->PlaySoundAtPosition(block->position(), SoundEffectType::foam_destory, true);
            // Switched off rather than freed: freeing a few blocks every
            // frame would make the scene renumber its thousands of behaviours
            // each time something new is added; the blocks go with the level.
            block->gameObject()->SetActive(false);
        }
        _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(k));
    }
    _blocksToDestroy.clear();
}

}  // namespace Pellmoor::Splashfin
