#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiMesh.h"

namespace Pellmoor::Platform {

template <class T> class TypeBuilder;

// An effect that rewrites the vertices of the graphic on its object after
// the graphic has built them, each time the canvas mesh is rebuilt. The
// graphic keeps a handle to its effect (set while the effect is enabled), so
// the mesh walk finds it without a component lookup per element.
class BaseMeshEffect : public Behaviour {
    PELLMOOR_OBJECT(BaseMeshEffect, Behaviour)
public:
    static void Reflect(TypeBuilder<BaseMeshEffect>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The graphic's vertices [first, first + count) of the mesh being built.
    virtual void ModifyMesh(std::vector<UiVertex>& vertices, size_t first, size_t count) = 0;
};

}  // namespace Pellmoor::Platform
