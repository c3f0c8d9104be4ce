#include "world/FoamController.h"

#include <cmath>
#include <string>

#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "world/FoamBlock.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(FoamController)

void FoamController::Reflect(TypeBuilder<FoamController>& t) {
    t.Method("OnLevelInitialize", &FoamController::OnLevelInitialize);
}

void FoamController::OnLevelInitialize() {
    _blocks.clear();
    _width = 0;
    _height = 0;
}

void FoamController::OnSpawnFoamStart(int width, int height, float blockSize, const Vector3& gridCenter) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _blockSize = blockSize;
    _gridCenter = gridCenter;
    _blocks.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Ref<FoamBlock>());
}

void FoamController::AddBlock(FoamBlock* newBlock, int j, int i) {
    if (!InGrid(i, j)) {
        Log::Error("FoamController '" + name() + "': cell [" + std::to_string(i) + ", " + std::to_string(j) +
                   "] is outside the " + std::to_string(_height) + " x " + std::to_string(_width) + " grid");
        return;
    }
    _blocks[static_cast<size_t>(i) * static_cast<size_t>(_width) + static_cast<size_t>(j)] = newBlock;
}

FoamBlock* FoamController::GetBlock(int i, int j) const {
    if (!InGrid(i, j)) return nullptr;
    return _blocks[static_cast<size_t>(i) * static_cast<size_t>(_width) + static_cast<size_t>(j)].get();
}

template <class Action, size_t N>
void FoamController::InvokeActionForNeighbours(int i, int j, Action action,
                                               const std::array<Vector2Int, N>& offsets) {
    for (const Vector2Int& d : offsets) {
        const int column = j + d.x;
        const int row = i + d.y;
        if (GetBlock(row, column)) action(row, column);
    }
}

void FoamController::ShowShadow(int i, int j) {
    if (FoamBlock* block = GetBlock(i, j)) block->ShowShadow(true);
}

void FoamController::ActivateCollider(int i, int j) {
    if (FoamBlock* block = GetBlock(i, j)) block->ActivateCollider();
}

void FoamController::OnDestroyFoamBlock(int j, int i) {
    if (!InGrid(i, j)) return;
    _blocks[static_cast<size_t>(i) * static_cast<size_t>(_width) + static_cast<size_t>(j)].reset();
    InvokeActionForNeighbours(i, j, [this](int row, int column) { ShowShadow(row, column); }, _shadowNeighboursOffset);
    InvokeActionForNeighbours(i, j, [this](int row, int column) { ActivateCollider(row, column); },
                              _allNeighboursOffset);
}

void FoamController::OnInteractableObjectSpawn(const Transform* objectTransform) {
    if (!objectTransform || _blocks.empty() || _width == 0 || _height == 0 || !(_blockSize > 0.0f)) return;
    const Vector3 p = objectTransform->position();
    const float rowF = (p.z - _gridCenter.z - static_cast<float>(_height) * -0.5f * _blockSize) / _blockSize;
    const float columnF = (p.x - _gridCenter.x - static_cast<float>(_width) * -0.5f * _blockSize) / _blockSize;
    // Far outside the grid there is nothing to wake (and nothing to convert).
    if (!(std::fabs(rowF) < 1e7f) || !(std::fabs(columnF) < 1e7f)) return;
    const int row = static_cast<int>(Mathf::Round(rowF));
    const int column = static_cast<int>(Mathf::Round(columnF));
    ActivateCollider(row, column);
    InvokeActionForNeighbours(row, column, [this](int r, int c) { ActivateCollider(r, c); }, _allNeighboursOffset);
}

}  // namespace Pellmoor::Splashfin
