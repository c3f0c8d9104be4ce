/*
 * Holds the foam blocks in one row-by-row array, with rows along z, columns along x and an empty
 * reference where a cell has no block. OnSpawnFoamStart sizes the grid and has to run before
 * AddBlock fills it. TouchArea finds the cells under a circle and touches their blocks; a block
 * that breaks reports to OnDestroyFoamBlock, which empties its cell and wakes its neighbours, so
 * the breakable edge moves on through the field.
 */
#include "world/FoamController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "world/FoamBlock.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void FoamController::Reflect(TypeBuilder<FoamController>& t) {
    t.Method("OnLevelInitialize", &FoamController::OnLevelInitialize);
}

void FoamController::OnLevelInitialize() {
    _blocks.clear();
    _width = 0;
    _height = 0;
}

void FoamController::OnSpawnFoamStart(int width, int height, float blockSize, const Vector3& gridCenter) {
    // Clamped before the casts to size_t below, which would turn a negative size into a huge one.
    _width = std::max(0, width);
    _height = std::max(0, height);
    _blockSize = blockSize;
    _gridCenter = gridCenter;
    _blocks.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Ref<FoamBlock>());
}

// Takes the column before the row, the reverse of GetBlock; OnDestroyFoamBlock uses this order
// too.
void FoamController::AddBlock(FoamBlock* newBlock, int j, int i) {
    if (!InGrid(i, j)) {
        Log::Error("FoamController '" + name() + "': cell [" + std::to_string(i) + ", " + std::to_string(j) +
                   "] is outside the " + std::to_string(_height) + " x " + std::to_string(_width) + " grid");
        return;
    }
    // In a grid 10 wide, row 2 and column 3 give index 2 * 10 + 3 = 23.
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
        // GetBlock gives null outside the grid as well as for an empty cell, so blocks on the
        // border need no special case.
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
    // Clears the reference but keeps the array's size, since this can run from inside TouchArea's
    // loop over it.
    _blocks[static_cast<size_t>(i) * static_cast<size_t>(_width) + static_cast<size_t>(j)].reset();
    InvokeActionForNeighbours(i, j, [this](int row, int column) { ShowShadow(row, column); }, _shadowNeighboursOffset);
    InvokeActionForNeighbours(i, j, [this](int row, int column) { ActivateCollider(row, column); },
                              _allNeighboursOffset);
}

void FoamController::OnInteractableObjectSpawn(const Transform* objectTransform) {
    if (!objectTransform || _blocks.empty() || _width == 0 || _height == 0 || !(_blockSize > 0.0f)) return;
    const Vector3 p = objectTransform->position();
    // Inverts centre = gridCenter + (index - size / 2) * blockSize. With height 10, block size 2
    // and the object 4 beyond the centre, (4 + 10) / 2 gives row 7.
    const float rowF = (p.z - _gridCenter.z - static_cast<float>(_height) * -0.5f * _blockSize) / _blockSize;
    const float columnF = (p.x - _gridCenter.x - static_cast<float>(_width) * -0.5f * _blockSize) / _blockSize;
    // Far outside the grid there is nothing to wake (and nothing to convert).
    if (!(std::fabs(rowF) < 1e7f) || !(std::fabs(columnF) < 1e7f)) return;
    const int row = static_cast<int>(Mathf::Round(rowF));
    const int column = static_cast<int>(Mathf::Round(columnF));
    // The object's own cell may hold no block; the neighbours are woken all the same.
    ActivateCollider(row, column);
    InvokeActionForNeighbours(row, column, [this](int r, int c) { ActivateCollider(r, c); }, _allNeighboursOffset);
}

void FoamController::TouchArea(const Vector3& position, float radius, const std::string& tag) {
    if (_blocks.empty() || !(_blockSize > 0.0f) || !(radius > 0.0f)) return;
    // Cell j's centre is at gridCenter.x + (j - width / 2) * blockSize.
    const float half = 0.45f * _blockSize;
    // A block counts as a square 0.9 of a cell wide, so along one axis its centre can lie up to
    // radius + half away and still be reached.
    const float reach = radius + half;
    const float cx = (position.x - _gridCenter.x) / _blockSize + 0.5f * static_cast<float>(_width);
    const float cz = (position.z - _gridCenter.z) / _blockSize + 0.5f * static_cast<float>(_height);
    const float span = reach / _blockSize;
    // The negated comparisons also return on NaN, and the limits keep the casts to int below in
    // range.
    if (!(std::fabs(cx) < 1e7f) || !(std::fabs(cz) < 1e7f) || !(span < 1e4f)) return;
    // Keeps the cells whose centres are within the span, cut to the grid: cx 5.3 and span 1.45
    // give columns ceil(3.85) = 4 to floor(6.75) = 6. A circle wholly off the grid leaves an empty
    // range.
    const int j0 = std::max(0, static_cast<int>(std::ceil(cx - span)));
    const int j1 = std::min(_width - 1, static_cast<int>(std::floor(cx + span)));
    const int i0 = std::max(0, static_cast<int>(std::ceil(cz - span)));
    const int i1 = std::min(_height - 1, static_cast<int>(std::floor(cz + span)));
    const float r2 = radius * radius;
    for (int i = i0; i <= i1; ++i) {
        // Distance to the block's nearest edge rather than its centre, and 0 when the position
        // lies within the block's extent on this axis.
        const float dz = std::max(0.0f, std::fabs((static_cast<float>(i) - cz) * _blockSize) - half);
        for (int j = j0; j <= j1; ++j) {
            // The distance first: the square's corners hold blocks out of
            // reach, which are then never looked at.
            const float dx = std::max(0.0f, std::fabs((static_cast<float>(j) - cx) * _blockSize) - half);
            if (!(dx * dx + dz * dz < r2)) continue;
            FoamBlock* block = _blocks[static_cast<size_t>(i) * static_cast<size_t>(_width) + static_cast<size_t>(j)].get();
            // A break wakes its neighbours at once, so one that comes later in this loop can break
            // in the same call.
            if (block && block->touchable()) block->Touch(tag);
        }
    }
}

}  // namespace Pellmoor::Splashfin
