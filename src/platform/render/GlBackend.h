#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace Pellmoor::Platform {

class Material;
class Mesh;
class Window;

// One instance of an instanced draw: the model matrix (column-major) and a
// colour that multiplies the material's.
struct InstanceData {
    float model[16];
    float color[4];
};

// One vertex of a trail ribbon (world space).
struct TrailVertex {
    float position[3];
    float uv[2];
    float color[4];
};

// The OpenGL 3.3 side of the renderer: shader programs, the frame's offscreen
// target, mesh uploads and the draw calls themselves. Only the Renderer uses
// it, and only while a window with a GL context is open.
//
// Frames are drawn into an offscreen target that stays bound until Present,
// so everything drawn after the 3D pass (the UI toolkit) lands in the same
// frame and read-backs work at any time until the next frame starts.
class GlBackend {
public:
    // Builds the default shader's program (the others are built when first
    // drawn with); null (logged) when that fails.
    static std::unique_ptr<GlBackend> Create();
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // The GL context the objects were made in.
    uint32_t generation() const { return _generation; }

    // Builds every program now instead of on first use.
    void BuildAllPrograms();
    // Whether the GL draws on the CPU (Mesa's llvmpipe and its kin).
    bool softwareRasterizer() const { return _software; }
    // The same for the current context (needs one).
    static bool SoftwareRasterizer();
    // Multisampling of the frame (0 or 1: off). Takes effect next frame.
    void SetAntiAliasing(int samples) { _requestedSamples = samples; }
    int antiAliasing() const { return _samples; }

    // Binds the frame's target (made or resized as needed) and resets the
    // GL state the 3D pass relies on.
    void BeginFrame(int width, int height);
    void Clear(bool color, bool depth, const Color& clearColor);

    struct FrameState {
        Matrix4x4 viewProjection;
        Vector3 cameraPosition;
        float time = 0.0f;
    };
    // Per camera: the uniforms every shader reads.
    void SetFrame(const FrameState& frame);

    // The frame's instance data and trail geometry, uploaded once per camera.
    void UploadInstances(const std::vector<InstanceData>& instances);
    void UploadTrails(const std::vector<TrailVertex>& vertices, const std::vector<uint32_t>& indices);

    // One instanced draw of `count` instances starting at `firstInstance`.
    // False when the mesh or the material's shader cannot be drawn.
    bool DrawMesh(const Mesh& mesh, const Material& material, size_t firstInstance, int count, bool mirrored,
                  bool blend, bool cull);
    void DrawShadows(size_t firstInstance, int count);
    void DrawTrails(const Material& material, size_t firstIndex, int indexCount);

    // Leaves the GL state as the UI toolkit expects: the frame's target bound,
    // viewport over the whole frame, depth test and culling off, alpha
    // blending on, no program or vertex array bound.
    void EndFrame();
    // Copies the frame to the window and swaps.
    void Present(Window& window);
    // The frame's pixels, RGBA rows from the top.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    int drawCalls() const { return _drawCalls; }
    // CPU milliseconds this thread spent inside GL calls since the last reset
    // (with a software rasterizer, the vertex work happens there).
    double driverMs() const { return _driverMs; }
    void ResetCounters() {
        _drawCalls = 0;
        _driverMs = 0;
    }

private:
    GlBackend() = default;
    struct Program {
        uint32_t id = 0;
        int viewProj = -1, cameraPos = -1, time = -1, lightDir = -1, sunColor = -1, skyColor = -1,
            groundColor = -1, hasMainTex = -1, shadowColor = -1;
        struct Property {
            std::string name;
            int type = 0;  // Shader::PropertyType
            int location = -1;
            int unit = 0;
        };
        std::vector<Property> properties;
        uint64_t frame = 0;  // the camera pass its frame uniforms were set for
    };
    bool Build();
    bool BuildProgram(const std::string& name, Program& out);
    Program* ProgramFor(const std::string& shader);
    void UseProgram(Program& program);
    void BindMaterial(Program& program, const Material& material);
    bool EnsureMesh(const Mesh& mesh);
    void SetInstancePointers(size_t firstInstance);
    // False when the targets could not be made (drawing goes to the window).
    bool MakeTargets(int width, int height, int samples);
    void FreeTargets();
    uint32_t WhiteTexture();

    uint32_t _generation = 0;
    bool _software = false;
    int64_t _trianglesInSlice = 0;
    // Hands a software rasterizer the triangles so far (see DrawMesh).
    void EndSlice();
    void DropSliceFence();
    void* _sliceFence = nullptr;  // a GLsync: the last slice handed over
    std::map<std::string, Program> _programs;
    Program _shadowProgram;
    bool _shadowFailed = false;  // built on first use; a failure is not retried
    Program* _currentProgram = nullptr;
    const Material* _currentMaterial = nullptr;
    uint64_t _pass = 0;
    FrameState _frame;

    uint32_t _instanceBuffer = 0;
    size_t _instanceCapacity = 0;
    uint32_t _trailVao = 0, _trailVertices = 0, _trailIndices = 0;
    std::unique_ptr<Mesh> _shadowQuad;
    uint32_t _white = 0;

    uint32_t _fbo = 0, _colorBuffer = 0, _depthBuffer = 0;
    uint32_t _resolveFbo = 0, _resolveColor = 0;
    int _width = 0, _height = 0, _samples = 0, _requestedSamples = 0;
    // The largest frame the GL can hold (0 until asked), and whether a frame
    // was cut down to it already (said once).
    int _maxTargetWidth = 0, _maxTargetHeight = 0;
    bool _clampReported = false;
    // The size and sample count whose targets could not be made: not tried
    // (nor reported) again every frame.
    int _failedWidth = 0, _failedHeight = 0, _failedSamples = -1;

    int _drawCalls = 0;
    double _driverMs = 0;
    friend class DriverTimer;
};

}  // namespace Pellmoor::Platform
