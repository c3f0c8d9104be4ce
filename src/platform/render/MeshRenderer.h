#pragma once
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class Material;
class Mesh;
class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with a material.
// Renderers that share mesh and material are drawn together with GPU
// instancing, so many copies of one toy cost a few draw calls. A renderer
// whose material's shader casts shadows (and castShadows is on) drops a soft
// blob shadow on the water plane (see RenderSettings).
//
// Content fields: "material" (a Material asset by name), "castShadows".
class MeshRenderer : public Behaviour {
    PELLMOOR_OBJECT(MeshRenderer, Behaviour)
public:
    MeshRenderer();
    ~MeshRenderer() override;
    static void Reflect(TypeBuilder<MeshRenderer>& t);

    bool castShadows = true;

    // The material as assigned (shared with every renderer that uses it).
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    // This renderer's own copy: the first call copies the shared material and
    // uses the copy from then on, so changing it affects this renderer only.
    Material* material();

    // The mesh of the MeshFilter next to it (null without one).
    Mesh* mesh() const;
    MeshFilter* meshFilter() const;
    // The world-space box around the mesh (empty at the object's position
    // without a mesh). Cached until the transform or the mesh changes.
    const Bounds& bounds() const;
    // True when the object's scale mirrors it (front faces flip).
    bool mirrored() const;

    // Enabled renderers of active objects, in no particular order.
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateBounds() const;

    Ref<Material> _material;
    std::unique_ptr<Material> _instance;
    mutable Ref<MeshFilter> _filter;
    size_t _slot = static_cast<size_t>(-1);

    mutable Bounds _bounds;
    mutable bool _mirrored = false;
    mutable uint32_t _boundsStamp = 0;
    mutable const Mesh* _boundsMesh = nullptr;
    mutable uint64_t _boundsVersion = 0;
};

}  // namespace Pellmoor::Platform
