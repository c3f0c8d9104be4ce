#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// The blocks now shrinking away, in kill order, as a flat list of value
// records walked once a frame; finished ones are switched off and removed
// from the list from the highest index down. The asset outlives the scene, so each record holds a checked
// handle: a block freed with its scene is dropped, never touched.
class FoamDestroyer : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(FoamDestroyer, Platform::ScriptableObject)
public:
    struct FoamBlockDestroying {
        Platform::Ref<Platform::Transform> transform;
        float time = 0.0f;
        Platform::Vector3 startScale;
    };

    static void Reflect(Platform::TypeBuilder<FoamDestroyer>& t);
    // A negative or non-finite shrink time is read as 0: the block goes at once.
    void OnLoaded() override;

    float destroyTime = 0.5f;

    void Reset();
    // Adds the block unless it is shrinking already.
    void StartDestroyFoamBlock(Platform::Transform* foamBlock);
    void UpdateFoam(float dT);
    void UpdateFoamList(float dT);
    void DestroyFoam();

    const std::vector<FoamBlockDestroying>& blocks() const { return _blocks; }

private:
    std::vector<FoamBlockDestroying> _blocks;
    std::vector<int> _blocksToDestroy;
};

}  // namespace Pellmoor::Splashfin
