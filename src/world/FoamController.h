#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

class FoamBlock;

// The foam grid of the current level: which cell holds which block, and
// the neighbour rules that open the field around a hole. Column j runs along
// world x, row i along world z; a cell is [row i, column j].
//
// The asset outlives the scene while the blocks do not, so every cell is a
// checked handle: after a reload a stale grid reads as empty cells, never as
// blocks of a freed scene.
class FoamController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(FoamController, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<FoamController>& t);

    // Forgets the grid; meant for the level start.
    void OnLevelInitialize();
    // A new empty grid of height rows by width columns.
    void OnSpawnFoamStart(int width, int height, float blockSize, const Platform::Vector3& gridCenter);
    // Puts the block into cell [i, j]; outside the grid it is refused (logged).
    void AddBlock(FoamBlock* newBlock, int j, int i);
    // A block at column j, row i was killed: its cell empties, the shadows of
    // the left, right and next-row neighbours come on and the colliders of
    // all eight neighbours are enabled. A cell outside the grid does nothing.
    void OnDestroyFoamBlock(int j, int i);
    // Enables the colliders of the cell under the object and of its eight
    // neighbours, so that the foam around something placed inside it can be
    // touched.
    void OnInteractableObjectSpawn(const Platform::Transform* objectTransform);

    // Touches, with the tag, every touchable block whose cell (0.9 of a
    // block wide) overlaps the circle on the water plane around the position.
    void TouchArea(const Platform::Vector3& position, float radius, const std::string& tag);

    int width() const { return _width; }
    int height() const { return _height; }
    float blockSize() const { return _blockSize; }
    const Platform::Vector3& gridCenter() const { return _gridCenter; }
    // The block in [i, j], or null for an empty cell or one outside the grid.
    FoamBlock* GetBlock(int i, int j) const;

private:
    using Offsets = std::array<Platform::Vector2Int, 8>;
    bool InGrid(int i, int j) const { return i >= 0 && i < _height && j >= 0 && j < _width; }
    void ShowShadow(int i, int j);
    void ActivateCollider(int i, int j);
    template <class Action, size_t N>
    void InvokeActionForNeighbours(int i, int j, Action action, const std::array<Platform::Vector2Int, N>& offsets);

    std::vector<Platform::Ref<FoamBlock>> _blocks;  // row-major: [i * width + j]
    static constexpr std::array<Platform::Vector2Int, 3> _shadowNeighboursOffset{
        {{-1, 0}, {1, 0}, {0, 1}}};
    static constexpr Offsets _allNeighboursOffset{
        {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}};
    int _width = 0;
    int _height = 0;
    float _blockSize = 1.0f;
    Platform::Vector3 _gridCenter;
};

}  // namespace Pellmoor::Splashfin
