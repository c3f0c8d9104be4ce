#pragma once
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace Pellmoor::Platform {

class Mesh;

// The mesh of an object, drawn by the MeshRenderer next to it. In content the
// field "mesh" names a primitive ("Sphere", "Cube", ... see Primitives); code
// may hand it any runtime mesh instead.
class MeshFilter : public Component {
    PELLMOOR_OBJECT(MeshFilter, Component)
public:
    MeshFilter();
    ~MeshFilter() override;
    static void Reflect(TypeBuilder<MeshFilter>& t);

    // The primitive's name (content field "mesh").
    const std::string& meshName() const { return _meshName; }
    void SetMeshName(std::string name);

    // The shared mesh: a runtime mesh given to SetSharedMesh, else the named
    // primitive; null when neither exists.
    Mesh* sharedMesh() const;
    const std::shared_ptr<Mesh>& sharedMeshPtr() const;
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // A mesh of this filter alone: the first call copies the shared mesh, so
    // changing it leaves other objects alone (as component engines of mobile games do).
    Mesh* mesh();

private:
    std::string _meshName;
    mutable std::shared_ptr<Mesh> _mesh;
    mutable std::string _resolvedName;
    mutable bool _resolved = false;
    mutable bool _own = false;  // _mesh is this filter's own copy
};

}  // namespace Pellmoor::Platform
