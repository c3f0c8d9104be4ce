#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GlBackend.h"

namespace Pellmoor::Platform {

class Camera;
class Material;
class Mesh;

// Draws the scene every frame: in OnRender (system order 0) each enabled
// camera, in order of depth, draws the enabled mesh renderers of its layers
// (frustum-culled, batched by mesh and material into instanced draws of at
// most 1000), the blob shadows, then trails and particles. Whatever draws in
// OnRender after it (the UI toolkit, order 100) lands in the same frame. In
// OnEndOfFrame the frame is read back if a screenshot was requested and then
// presented.
//
// Headless (or without a GL context) it is a null renderer: every drawing
// call does nothing, while components keep their data and logic.
class Renderer : public EngineSystem {
public:
    static constexpr int kMaxInstancesPerDraw = 1000;

    // The installed renderer, or null.
    static Renderer* Get();
    // Installs the renderer as an engine system (again after Engine::Reset);
    // it draws only when not headless and a window is open.
    static void Install(bool headless);
    // Removes it and frees its GL objects.
    static void Uninstall();

    // True while frames are really drawn.
    bool drawing() const { return _gl != nullptr; }

    // Writes a PNG of the frame at the end of the current frame (after the
    // UI drew). Logged and ignored without a window.
    static void RequestScreenshot(const std::string& path);
    // The pixels of the frame drawn last (RGBA, rows from the top); false
    // when nothing was drawn.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Draw calls of the frame finished last; CountDrawCalls lets other
    // drawing systems (the UI toolkit) add theirs to the count.
    static int drawCallsLastFrame();
    static void CountDrawCalls(int count);

    // What the frame finished last cost.
    struct FrameStats {
        int drawCalls = 0;
        int renderersDrawn = 0;  // mesh renderers that passed culling
        int instances = 0;       // instances uploaded (meshes, shadows, particles)
        double driverMs = 0;     // CPU time inside the renderer's GL calls
    };
    static FrameStats lastFrameStats();

    // Frames are presented to the window unless switched off (tests that
    // only read pixels).
    void SetPresentEnabled(bool on) { _present = on; }
    // Multisampling of the frame: 0 (off) or a sample count (capped by what
    // the driver offers). Unless set: 4 on a GPU, off on a software
    // rasterizer, where 4 samples cost about 50 MB and a good part of each
    // frame, while at phone size the toys' edges read the same.
    void SetAntiAliasing(int samples);
    // Builds every shader program now rather than when first drawn with
    // (tests, so that no driver work is still running when they exit).
    void BuildAllPrograms();

    // Queues instanced drawing for this frame's cameras (see Graphics).
    void QueueInstanced(const Mesh* mesh, const Material* material, const Matrix4x4* matrices, int count,
                        const Color* colors);

    int SystemOrder() const override { return 0; }
    void OnRender() override;
    void OnEndOfFrame() override;

    ~Renderer() override;

private:
    Renderer() = default;
    void EnsureBackend();
    void RenderCamera(Camera& camera);
    void CollectTrails(Camera& camera);
    void CollectParticles(Camera& camera);

    struct BatchKey {
        const Mesh* mesh;
        const Material* material;
        bool mirrored;
        bool operator==(const BatchKey& o) const {
            return mesh == o.mesh && material == o.material && mirrored == o.mirrored;
        }
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const;
    };
    struct Batch {
        BatchKey key;
        std::vector<InstanceData> instances;
        uint64_t lastUsed = 0;
    };
    enum class ItemKind { Mesh, Shadow, Trail };
    struct Item {
        ItemKind kind;
        const Mesh* mesh;
        const Material* material;
        size_t first;  // instance (or trail index) offset
        int count;
        bool mirrored;
        bool blend;
        bool cull;
        int queue;
        float depth;  // distance along the view, for back-to-front order
    };
    struct Queued {
        const Mesh* mesh;
        const Material* material;
        size_t first;
        int count;
    };
    Batch& BatchFor(const BatchKey& key);

    std::unique_ptr<GlBackend> _gl;
    bool _headless = true;
    bool _present = true;
    int _samples = 4;
    bool _samplesChosen = false;  // SetAntiAliasing was called
    std::string _screenshot;
    int _extraDrawCalls = 0;
    FrameStats _stats;
    FrameStats _lastStats;
    uint64_t _frame = 0;

    std::unique_ptr<Material> _defaultMaterial;
    std::unique_ptr<Material> _particleMaterial;
    std::unique_ptr<Material> _trailMaterial;

    std::vector<Batch> _batches;
    std::unordered_map<BatchKey, size_t, BatchKeyHash> _batchIndex;
    std::vector<InstanceData> _instances;
    std::vector<InstanceData> _shadows;
    std::vector<Item> _items;
    std::vector<TrailVertex> _trailVertices;
    std::vector<uint32_t> _trailIndices;
    std::vector<InstanceData> _queuedInstances;
    std::vector<Queued> _queued;
};

}  // namespace Pellmoor::Platform
