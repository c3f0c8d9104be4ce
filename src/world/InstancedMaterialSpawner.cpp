/*
 * Lays out a grid of randomly turned copies of one mesh and draws them in batches. BuildBatches
 * fixes the positions and matrices, and Update only submits them, so moving the object or changing
 * the grid has no effect until BuildBatches runs again.
 */
#include "world/InstancedMaterialSpawner.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void InstancedMaterialSpawner::Reflect(TypeBuilder<InstancedMaterialSpawner>& t) {
    t.PELLMOOR_FIELD(blockSize)
        .PELLMOOR_FIELD(gridSize)
        .PELLMOOR_FIELD(objMesh)
        .PELLMOOR_FIELD(objMaterial);
}

void InstancedMaterialSpawner::BuildBatches() {
    batches.clear();
    if (!objMesh.empty() && Primitives::Exists(objMesh)) _mesh = Primitives::Get(objMesh);
    const Vector3 origin = transform()->position();
    Batch batch;
    for (int e = 0; static_cast<float>(e) < gridSize.y; ++e) {
        for (int g = 0; static_cast<float>(g) < gridSize.x; ++g) {
            // The grid starts half its width before the origin and ends one block short of the
            // other side: 4 columns of size 2 stand at -4, -2, 0 and 2.
            const Vector3 pos = Vector3(gridSize.x * -0.5f * blockSize + static_cast<float>(g) * blockSize, 0,
                                        gridSize.y * -0.5f * blockSize + static_cast<float>(e) * blockSize) +
                                origin;
            const float tilt = static_cast<float>(Random::Range(-30, 30));
            const float yaw = static_cast<float>(Random::Range(0, 360));
            batch.AddNewData(ObjData(pos, Vector3(2, 2, 2), Quaternion::Euler(Vector3(tilt, yaw, 180))));
            if (static_cast<int>(batch.dataList.size()) == kBatchSize) {
                // Matrices must be computed before the batch is stored, since Update draws from
                // them alone.
                batch.UpdateMatrices();
                batches.push_back(std::move(batch));
                batch = Batch();
            }
        }
    }
    // Stores the remainder: 2250 objects make batches of 1000, 1000 and 250.
    if (!batch.dataList.empty()) {
        batch.UpdateMatrices();
        batches.push_back(std::move(batch));
    }
}

void InstancedMaterialSpawner::Update() {
    if (!_mesh || !objMaterial) return;
    for (const Batch& batch : batches) Graphics::DrawMeshInstanced(_mesh.get(), objMaterial.get(), batch.matrices);
}

}  // namespace Pellmoor::Splashfin
