#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "world/Batch.h"

namespace Pellmoor::Platform {
class Material;
class Mesh;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// A grid of one mesh (decoration on the sea floor) drawn with GPU
// instancing: the matrices are built once at start, in batches of 1000,
// and every frame costs one draw call per batch.
class InstancedMaterialSpawner : public Platform::Behaviour {
    PELLMOOR_OBJECT(InstancedMaterialSpawner, Platform::Behaviour)
public:
    static constexpr int kBatchSize = 1000;

    static void Reflect(Platform::TypeBuilder<InstancedMaterialSpawner>& t);

    float blockSize = 1.0f;
    Platform::Vector2 gridSize{0, 0};  // x = columns, y = rows
    std::string objMesh;               // a primitive's name
    Platform::Ref<Platform::Material> objMaterial;
    std::vector<Batch> batches;

    void Start() override { BuildBatches(); }
    void Update() override;
    void BuildBatches();

private:
    std::shared_ptr<Platform::Mesh> _mesh;
};

}  // namespace Pellmoor::Splashfin
