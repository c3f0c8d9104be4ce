#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Material;
class Mesh;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class FoamBlock;

// Draws a foam field with two instanced draws (the blocks, then the shadows
// along the eaten edge) from arrays kept beside the blocks. A block's
// placement is written into its slot once, when it is added; after that only
// shrinking blocks are read again each frame, so an untouched field costs
// one copy of its matrices per drawn frame and nothing per physics step.
// Blocks carry no renderer of their own: a thousand renderers would each be
// culled and sorted every frame for a field that hardly changes.
class FoamRenderer : public Platform::Behaviour {
    PELLMOOR_OBJECT(FoamRenderer, Platform::Behaviour)
public:
    static constexpr int kExecutionOrder = 500;

    static void Reflect(Platform::TypeBuilder<FoamRenderer>& t);

    // Primitive meshes by name, and their materials.
    std::string mesh = "Sphere";
    Platform::Ref<Platform::Material> material;
    // The mesh's size in a block of scale one (a flat bubble by default), so
    // the block's own transform keeps unit scale for its trigger and shrink.
    Platform::Vector3 meshScale{1.0f, 0.2f, 1.0f};
    std::string shadowMesh = "Disc";
    Platform::Ref<Platform::Material> shadowMaterial;
    // Where a block's shadow lies in the block's space, when the block has
    // no shadow object of its own to place it.
    Platform::Vector3 shadowOffset{0.0f, 0.075f, -0.12f};
    Platform::Vector3 shadowScale{1.5f, 1.0f, 1.5f};
    // Each block's brightness varies by up to this share, so the field reads
    // as bubbles rather than as a tiled sheet.
    float shadeVariation = 0.08f;

    void Awake() override;
    void LateUpdate() override;

    void Add(FoamBlock* block);
    void Remove(FoamBlock* block);
    void SetShadow(FoamBlock* block, bool visible);
    // The block is shrinking: its slot is refreshed every frame until it goes.
    void OnBlockShrinking(FoamBlock* block);

    int blockCount() const { return static_cast<int>(_matrices.size()); }
    int shadowCount() const { return static_cast<int>(_shadowMatrices.size()); }
    int shrinkingCount() const { return static_cast<int>(_shrinking.size()); }
    const std::vector<Platform::Matrix4x4>& blockMatrices() const { return _matrices; }

private:
    void Refresh(FoamBlock* block, Platform::Matrix4x4& matrix) const;

    std::vector<FoamBlock*> _owners;
    std::vector<Platform::Matrix4x4> _matrices;
    std::vector<Platform::Color> _colors;
    std::vector<FoamBlock*> _shadowOwners;
    std::vector<Platform::Matrix4x4> _shadowMatrices;
    std::vector<FoamBlock*> _shrinking;
    std::shared_ptr<Platform::Mesh> _mesh;
    std::shared_ptr<Platform::Mesh> _shadowMesh;
    Platform::Matrix4x4 _meshMatrix = Platform::Matrix4x4::identity();
    Platform::Matrix4x4 _shadowMatrix = Platform::Matrix4x4::identity();
};

}  // namespace Pellmoor::Splashfin
