/*
 * Builds a flat ring sector in the local XZ plane and shows it on a child object. Generate checks
 * the segment count, sizes four parallel vectors, gets the child's mesh from GetRingMeshWithIndex
 * and has GenerateRing refill it. The vectors share one index, the RingObjectType value, and must
 * be sized before a slot is used. GenerateLine fills a given mesh with a straight strip and
 * touches none of that state.
 */
#include "world/RingMeshGenerator.h"

#include <cmath>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RingMeshGenerator::Reflect(TypeBuilder<RingMeshGenerator>& t) {
    t.PELLMOOR_FIELD(ringSegments)
        .PELLMOOR_FIELD(innerRadius)
        .PELLMOOR_FIELD(mainThickness)
        .PELLMOOR_FIELD(outlineThickness)
        .PELLMOOR_FIELD(ringMaterial)
        .PELLMOOR_FIELD(outlineMaterial)
        .PELLMOOR_FIELD(sectorAngle)
        .PELLMOOR_FIELD(minRange)
        .PELLMOOR_FIELD(maxRange)
        .PELLMOOR_FIELD(angle)
        .Method("Generate", static_cast<void (RingMeshGenerator::*)()>(&RingMeshGenerator::Generate));
}

namespace {
constexpr float kDegToRad = 0.017453292f;
}

// Lays an outer vertex (even index) and an inner one (odd) at each of s + 1 angles; s = 3 gives 8
// vertices and 6 triangles. s must be above 0 because f divides by it: Generate checks that, a
// direct caller has to do it itself.
void RingMeshGenerator::GenerateRing(Mesh& mesh, int s, float rIn, float rOut, float a0, float a1) {
    std::vector<Vector3> vertices(static_cast<size_t>(2 * s + 2));
    std::vector<Vector2> uv(vertices.size());
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(6 * s));
    for (int j = 0; j <= s; ++j) {
        const float f = static_cast<float>(j) / static_cast<float>(s);
        // Angle 0 points along +Z and grows towards +X. Three segments from -180 to 180 put theta
        // at -180, -60, 60 and 180; the last pair lies on the first but has u = 1, so the texture
        // does not run backwards over the closing segment.
        const float theta = (f * a1 + (1.0f - f) * a0) * kDegToRad;
        const float sn = std::sin(theta), cs = std::cos(theta);
        vertices[static_cast<size_t>(2 * j)] = {sn * rOut, 0, cs * rOut};
        vertices[static_cast<size_t>(2 * j + 1)] = {sn * rIn, 0, cs * rIn};
        uv[static_cast<size_t>(2 * j)] = {f, 0};
        uv[static_cast<size_t>(2 * j + 1)] = {f, 1};
        if (j < s) {
            const int b = 2 * j;
            // Both triangles of a segment are wound the same way, so their normals agree.
            triangles.insert(triangles.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
        }
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void RingMeshGenerator::GenerateLine(Mesh& mesh, float rIn, float rOut, float alphaDegrees, float w) {
    const float a = alphaDegrees * kDegToRad;
    const float sn = std::sin(a), cs = std::cos(a);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int b = 0; b <= 1; ++b) {
        const float c = static_cast<float>(b) - 0.5f;
        // w is the full width: c is -0.5, then 0.5, along (cs, -sn), which is square to the line's
        // direction (sn, cs). At angle 0 and w = 0.2 the strip spans x from -0.1 to 0.1.
        vertices.push_back({sn * rOut + cs * w * c, 0, cs * rOut - sn * w * c});
        vertices.push_back({sn * rIn + cs * w * c, 0, cs * rIn - sn * w * c});
        uv.push_back({static_cast<float>(b), 0});
        uv.push_back({static_cast<float>(b), 1});
    }
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetUVs(std::move(uv));
    mesh.SetTriangles({0, 2, 1, 1, 2, 3});
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

// The index is not range-checked, so the vectors must be sized first. The material counts only
// when the child is created; a later call with another one leaves the renderer as it is.
Mesh* RingMeshGenerator::GetRingMeshWithIndex(int index, Material* material) {
    const auto at = static_cast<size_t>(index);
    if (!ringObjects[at]) {
        GameObject* go = GameObject::Create("Ring_" + std::to_string(index));
        go->transform()->SetParent(transform(), false);
        go->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
        go->transform()->SetLocalScale(Vector3::one());
        ringMeshes[at] = std::make_shared<Mesh>();
        auto* filter = go->AddComponent<MeshFilter>();
        // The filter and ringMeshes hold the same mesh, so refilling it changes what the child
        // draws.
        filter->SetSharedMesh(ringMeshes[at]);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->castShadows = false;
        renderer->SetSharedMaterial(material);
        ringObjects[at] = Ref<GameObject>(go);
        ringMFs[at] = Ref<MeshFilter>(filter);
        ringMRs[at] = Ref<MeshRenderer>(renderer);
    }
    return ringMeshes[at].get();
}

bool RingMeshGenerator::Generate(float minR, float maxR, int sector) {
    if (ringSegments <= 0) {
        Log::Error("RingMeshGenerator '" + name() + "': ringSegments must be above 0 (" + std::to_string(ringSegments) +
                   "); no ring is built");
        return false;
    }
    if (ringObjects.empty()) {
        ringObjects.resize(RING_OBJECTS_COUNT);
        ringMeshes.resize(RING_OBJECTS_COUNT);
        ringMFs.resize(RING_OBJECTS_COUNT);
        ringMRs.resize(RING_OBJECTS_COUNT);
    }
    // These fields record the last call; minRange, maxRange and angle, which the overload without
    // arguments reads, stay as they were.
    innerRadius = minR;
    mainThickness = maxR - minR;
    sectorAngle = sector;
    Mesh* mesh = GetRingMeshWithIndex(static_cast<int>(RingObjectType::MainRing), ringMaterial.get());
    const float half = static_cast<float>(sector) / 2.0f;
    // The outline's thickness is left free at both edges: radii 2 and 3 with 0.1 give a ring from
    // 2.1 to 2.9. The sector is centred on +Z, so 45 degrees runs from -22.5 to 22.5.
    GenerateRing(*mesh, ringSegments, minR + outlineThickness, maxR - outlineThickness, -half, half);
    return true;
}

// Null until Generate has first got past its segment check, as the vector is empty before that.
Mesh* RingMeshGenerator::GetMesh(RingObjectType type) const {
    const auto at = static_cast<size_t>(type);
    return at < ringMeshes.size() ? ringMeshes[at].get() : nullptr;
}

GameObject* RingMeshGenerator::GetRingObject(RingObjectType type) const {
    const auto at = static_cast<size_t>(type);
    return at < ringObjects.size() ? ringObjects[at].get() : nullptr;
}

}  // namespace Pellmoor::Splashfin
