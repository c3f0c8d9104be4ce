#pragma once
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// Builds flat ring sectors (range markers on the water) as runtime meshes.
// Each ring object type has one child object and one mesh, made on first
// use and rewritten in place by later calls.
class RingMeshGenerator : public Platform::Behaviour {
    PELLMOOR_OBJECT(RingMeshGenerator, Platform::Behaviour)
public:
    enum class RingObjectType : int32_t { MainRing = 0 };
    static constexpr int RING_OBJECTS_COUNT = 1;

    static void Reflect(Platform::TypeBuilder<RingMeshGenerator>& t);

    int ringSegments = 3;
    float innerRadius = 0.7f;
    float mainThickness = 0.5f;
    float outlineThickness = 0.1f;
    Platform::Ref<Platform::Material> ringMaterial;
    Platform::Ref<Platform::Material> outlineMaterial;  // authored; not read
    int sectorAngle = 360;
    float minRange = 2.5f;
    float maxRange = 2.5f;
    int angle = 360;

    void Generate() { Generate(minRange, maxRange, angle); }
    // False (logged, nothing built) when ringSegments is 0 or less.
    bool Generate(float minRange, float maxRange, int angle);

    Platform::Mesh* GetMesh(RingObjectType type) const;
    Platform::GameObject* GetRingObject(RingObjectType type) const;

    // The ring geometry alone: 2s+2 vertices from a0 to a1 degrees, in
    // floating point throughout (the angle step of a few segments over a
    // small sector must not round to whole degrees).
    static void GenerateRing(Platform::Mesh& mesh, int segments, float rIn, float rOut, float a0, float a1);
    static void GenerateLine(Platform::Mesh& mesh, float rIn, float rOut, float alphaDegrees, float width);

private:
    Platform::Mesh* GetRingMeshWithIndex(int index, Platform::Material* material);

    std::vector<Platform::Ref<Platform::GameObject>> ringObjects;
    std::vector<std::shared_ptr<Platform::Mesh>> ringMeshes;
    std::vector<Platform::Ref<Platform::MeshFilter>> ringMFs;
    std::vector<Platform::Ref<Platform::MeshRenderer>> ringMRs;
};

}  // namespace Pellmoor::Splashfin
