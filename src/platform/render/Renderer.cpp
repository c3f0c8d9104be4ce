/*
 * Turns the scene into GL draws, one camera at a time. OnRender walks the cameras, and
 * RenderCamera gathers renderers, queued instances, shadows, trails and particles into shared
 * arrays plus a list of items that point into them by offset; the list is sorted, the arrays are
 * uploaded, and the items are drawn in order. QueueInstanced has to be called before OnRender,
 * which empties the queue when it ends. OnEndOfFrame then takes a requested screenshot, presents
 * and publishes the counters. Without a window or a working backend the same calls run but draw
 * nothing.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Not destroyed at exit, like the window: no GL call may run from a static
// destructor. RenderModule::Shutdown frees it properly.
std::unique_ptr<Renderer>& Instance() {
    static auto* renderer = new std::unique_ptr<Renderer>();
    return *renderer;
}

struct Plane {
    Vector3 normal;
    float distance;
};

// The six planes of the view volume, taken from the view-projection matrix;
// normals point inwards.
struct Frustum {
    Plane planes[6];
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        // Clip space keeps a point when x, y and z lie between -w and w, and each of these is a
        // matrix row times the point. So x >= -w becomes row 3 + row 0, the left plane, and x <= w
        // becomes row 3 - row 0, the right one; rows 1 and 2 work alike.
        const Vector4 p[6] = {
            {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
            {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
            {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
        };
        for (int i = 0; i < 6; ++i) {
            const Vector3 n{p[i].x, p[i].y, p[i].z};
            const float len = n.magnitude();
            const float inv = len > 0.0f ? 1.0f / len : 0.0f;
            planes[i] = {n * inv, p[i].w * inv};
        }
    }
    // Rejects a box only when it lies wholly behind one plane; r is how far the box reaches along
    // the normal. With normal (1,0,0), distance 5 and extents.x 2, a centre at x = -6 gives -6 + 5
    // + 2 = 1 and stays, one at -8 gives -1 and goes. A box just outside a corner of the volume
    // can still pass, which only costs a draw.
    bool Visible(const Bounds& b) const {
        for (const Plane& p : planes) {
            const float r = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                            std::fabs(p.normal.z) * b.extents.z;
            if (Vector3::Dot(p.normal, b.center) + p.distance + r < 0.0f) return false;
        }
        return true;
    }
};

InstanceData MakeInstance(const Matrix4x4& m, const Color& c) {
    InstanceData d;
    std::copy(m.m, m.m + 16, d.model);
    d.color[0] = c.r;
    d.color[1] = c.g;
    d.color[2] = c.b;
    d.color[3] = c.a;
    return d;
}

InstanceData MakeInstance(const Vector3& x, const Vector3& y, const Vector3& z, const Vector3& position,
                          const Color& c) {
    InstanceData d;
    const float m[16] = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    std::copy(m, m + 16, d.model);
    d.color[0] = c.r;
    d.color[1] = c.g;
    d.color[2] = c.b;
    d.color[3] = c.a;
    return d;
}

// Blob shadows lie on the water: drawn after it (queue 1900) and before
// everything else, which then covers them where it stands in front.
constexpr int kShadowQueue = Shader::kGeometryQueue - 50;
// Shadows of casters narrower than this are fainter in proportion.
constexpr float kFullShadowRadius = 0.6f;

// The range check comes first because shifting a 32-bit value by a negative amount or by 32 and
// more is undefined. Mask 5 (binary 101) lets in layers 0 and 2.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << static_cast<uint32_t>(layer))) != 0;
}
}  // namespace

size_t Renderer::BatchKeyHash::operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (k.mirrored ? 0x51ed27u : 0u);
}

Renderer* Renderer::Get() { return Instance().get(); }

// Can be called again: the existing renderer and its default materials stay, while a screenshot
// still waiting is dropped and the headless choice is replaced.
void Renderer::Install(bool headless) {
    auto& r = Instance();
    if (!r) {
        r.reset(new Renderer());
        r->_defaultMaterial = std::make_unique<Material>("Lit");
        r->_defaultMaterial->SetName("Default");
        r->_particleMaterial = std::make_unique<Material>("Particle");
        r->_particleMaterial->SetName("Default-Particle");
        r->_trailMaterial = std::make_unique<Material>("Trail");
        r->_trailMaterial->SetName("Default-Trail");
    }
    r->_headless = headless;
    r->_screenshot.clear();
    if (headless) r->_gl.reset();
    r->EnsureBackend();
    Engine::Get().AddSystem(r.get());
}

void Renderer::Uninstall() {
    // The engine was given a bare pointer, so it must let go of it before the object is destroyed.
    if (Renderer* r = Get()) Engine::Get().RemoveSystem(r);
    Instance().reset();
}

Renderer::~Renderer() = default;

// Brings _gl in line with the window's current context: none when headless or when the generation
// is 0, the same backend while the generation is unchanged, and a new one after the context was
// replaced, because GL objects belong to the context they were made in.
void Renderer::EnsureBackend() {
    if (_headless || Window::contextGeneration() == 0) {
        _gl.reset();
        return;
    }
    if (_gl && _gl->generation() == Window::contextGeneration()) return;
    // Remembers the context whose build failed, so that OnRender, which comes here every frame,
    // neither rebuilds nor logs again until the generation changes. Being static, it also outlives
    // a reinstall.
    static uint32_t failedGeneration = 0;
    if (failedGeneration == Window::contextGeneration()) return;
    _gl = GlBackend::Create();
    if (!_gl) {
        failedGeneration = Window::contextGeneration();
        Log::Error("renderer: the shaders could not be built; nothing will be drawn");
        return;
    }
    // A count chosen through SetAntiAliasing holds on every driver; without one, a software
    // rasterizer gets 0 samples.
    _gl->SetAntiAliasing(!_samplesChosen && _gl->softwareRasterizer() ? 0 : _samples);
}

void Renderer::SetAntiAliasing(int samples) {
    _samples = samples > 1 ? samples : 0;
    _samplesChosen = true;
    if (_gl) _gl->SetAntiAliasing(_samples);
}

void Renderer::BuildAllPrograms() {
    if (_gl) _gl->BuildAllPrograms();
}

void Renderer::RequestScreenshot(const std::string& path) {
    Renderer* r = Get();
    if (!r || r->_headless) {
        Log::Error("screenshot: nothing is drawn without a window; " + path + " is not written");
        return;
    }
    // Only noted here; OnEndOfFrame writes the file. One path is held, so a second request before
    // then replaces the first.
    r->_screenshot = path;
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Renderer* r = Get();
    if (!r || !r->_gl) return false;
    return r->_gl->ReadPixels(rgba, width, height);
}

int Renderer::drawCallsLastFrame() {
    Renderer* r = Get();
    return r ? r->_lastStats.drawCalls : 0;
}

Renderer::FrameStats Renderer::lastFrameStats() {
    Renderer* r = Get();
    return r ? r->_lastStats : FrameStats{};
}

void Renderer::CountDrawCalls(int count) {
    if (Renderer* r = Get()) r->_extraDrawCalls += count;
}

// Copies the matrices and colours, so the caller's arrays may go at once, but keeps the mesh and
// material as bare pointers that have to live until OnRender is over. What is queued is drawn for
// every camera, with no layer or frustum test.
void Renderer::QueueInstanced(const Mesh* mesh, const Material* material, const Matrix4x4* matrices, int count,
                              const Color* colors) {
    if (!_gl || !mesh || !matrices || count <= 0) return;
    const size_t first = _queuedInstances.size();
    for (int i = 0; i < count; ++i)
        _queuedInstances.push_back(MakeInstance(matrices[i], colors ? colors[i] : Color::white()));
    _queued.push_back({mesh, material ? material : _defaultMaterial.get(), first, count});
}

// The returned reference is good only until the next call, since push_back may move the batches;
// the index therefore holds positions in _batches and not pointers.
Renderer::Batch& Renderer::BatchFor(const BatchKey& key) {
    auto it = _batchIndex.find(key);
    if (it != _batchIndex.end()) return _batches[it->second];
    _batchIndex.emplace(key, _batches.size());
    _batches.push_back(Batch{key, {}, _frame});
    return _batches.back();
}

void Renderer::OnRender() {
    EnsureBackend();
    Window* window = Window::Get();
    if (!_gl || !window) {
        // Emptied even though nothing is drawn, so that old instances neither pile up nor appear
        // in a later frame.
        _queued.clear();
        _queuedInstances.clear();
        return;
    }
    ++_frame;
    const int width = window->width(), height = window->height();
    _gl->BeginFrame(width, height);
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) _gl->Clear(true, true, Color::black());
    for (Camera* camera : cameras) RenderCamera(*camera);
    _gl->EndFrame();
    _queued.clear();
    _queuedInstances.clear();

    // Forget batches nothing drew for a while (destroyed meshes or materials).
    if (_frame % 300 == 0) {
        std::vector<Batch> kept;
        // Batches idle for 300 frames or more are dropped: at frame 600 one last used at 300 goes,
        // and one last used at 301 stays until 900. The positions shift, so the index is rebuilt
        // afterwards.
        for (Batch& b : _batches)
            if (_frame - b.lastUsed < 300) kept.push_back(std::move(b));
        _batches = std::move(kept);
        _batchIndex.clear();
        for (size_t i = 0; i < _batches.size(); ++i) _batchIndex.emplace(_batches[i].key, i);
    }
}

void Renderer::RenderCamera(Camera& camera) {
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: _gl->Clear(true, true, camera.backgroundColor); break;
        case CameraClearFlags::Depth: _gl->Clear(false, true, camera.backgroundColor); break;
        case CameraClearFlags::Nothing: break;
    }
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Frustum frustum(viewProjection);
    const Transform* ct = camera.transform();
    const Vector3 cameraPosition = ct->position();
    const Vector3 forward = ct->rotation() * Vector3::forward();
    const int mask = camera.cullingMask;

    _instances.clear();
    _shadows.clear();
    _items.clear();
    _trailVertices.clear();
    _trailIndices.clear();

    const float plane = RenderSettings::shadowPlaneHeight;
    // Kept above zero because height is divided by it below.
    const float fade = std::max(1e-3f, RenderSettings::shadowFadeHeight);
    for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        const GameObject* go = r->gameObject();
        if (!go || !InMask(mask, go->layer())) continue;
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->triangles().empty()) continue;
        const Material* material = r->sharedMaterial();
        if (!material) material = _defaultMaterial.get();
        const Bounds& b = r->bounds();

        // Comes before the frustum test of the renderer itself, because a caster outside the view
        // can still drop a shadow into it. Casters wholly below the plane drop none.
        if (r->castShadows && material->shader()->castsShadows() && b.max().y >= plane) {
            const float height = std::max(0.0f, b.min().y - plane);
            // The blob widens and fades as the caster rises. With extents of 0.5, height 3 and
            // fade 6 the radius is 0.5 * (1.35 + 0.2) = 0.775; at the default strength that gives
            // 0.45 * 0.5 * 1 = 0.225, the last factor being 0.775 / 0.6 clamped to 1.
            const float radius = std::max(b.extents.x, b.extents.z) * (1.35f + 0.4f * height / fade);
            // Small parts (eyes, beaks) barely darken the water, so a figure
            // made of several parts drops one soft shadow, not a cluster of dots.
            const float strength = RenderSettings::shadowStrength * (1.0f - Mathf::Clamp01(height / fade)) *
                                   Mathf::Clamp(radius / kFullShadowRadius, 0.0f, 1.0f);
            const Bounds shadow(Vector3{b.center.x, plane, b.center.z}, Vector3{radius * 2.0f, 0.01f, radius * 2.0f});
            if (strength > 0.004f && radius > 0.0f && frustum.Visible(shadow))
                _shadows.push_back(MakeInstance(Vector3{radius * 2.0f, 0, 0}, Vector3{0, 1, 0},
                                                Vector3{0, 0, radius * 2.0f}, Vector3{b.center.x, plane + 0.02f, b.center.z},
                                                Color(1, 1, 1, strength)));
        }
        if (!frustum.Visible(b)) continue;
        ++_stats.renderersDrawn;
        const Matrix4x4& m = r->transform()->localToWorldMatrix();
        // Transparent meshes become one item each so that they can be sorted by depth; opaque ones
        // need no such order and are gathered by mesh, material and mirroring for instanced draws.
        if (material->transparent()) {
            _items.push_back({ItemKind::Mesh, mesh, material, _instances.size(), 1, r->mirrored(), true, true,
                              material->renderQueue(), Vector3::Dot(b.center - cameraPosition, forward)});
            _instances.push_back(MakeInstance(m, Color::white()));
        } else {
            Batch& batch = BatchFor({mesh, material, r->mirrored()});
            batch.instances.push_back(MakeInstance(m, Color::white()));
        }
    }

    for (const Queued& q : _queued) {
        if (q.material->transparent()) {
            for (int done = 0; done < q.count; done += kMaxInstancesPerDraw) {
                const int n = std::min(kMaxInstancesPerDraw, q.count - done);
                // The translation of the chunk's first instance stands for the whole chunk in the
                // depth sort; inside it the caller's order remains.
                const float* p = &_queuedInstances[q.first + done].model[12];
                _items.push_back({ItemKind::Mesh, q.mesh, q.material, _instances.size(), n, false, true, true,
                                  q.material->renderQueue(),
                                  Vector3::Dot(Vector3{p[0], p[1], p[2]} - cameraPosition, forward)});
                _instances.insert(_instances.end(), _queuedInstances.begin() + q.first + done,
                                  _queuedInstances.begin() + q.first + done + n);
            }
        } else {
            Batch& batch = BatchFor({q.mesh, q.material, false});
            batch.instances.insert(batch.instances.end(), _queuedInstances.begin() + q.first,
                                   _queuedInstances.begin() + q.first + q.count);
        }
    }

    for (Batch& batch : _batches) {
        const int total = static_cast<int>(batch.instances.size());
        // Batches from earlier frames stay in the list with their keys. Skipping empty ones means
        // that a mesh or material destroyed since then is not read through them.
        if (total == 0) continue;
        batch.lastUsed = _frame;
        for (int done = 0; done < total; done += kMaxInstancesPerDraw) {
            const int n = std::min(kMaxInstancesPerDraw, total - done);
            // The offset counts from the size of _instances before this batch is appended, so the
            // insert has to stay after the loop. If the limit were 100, 250 instances would make
            // items of 100, 100 and 50.
            _items.push_back({ItemKind::Mesh, batch.key.mesh, batch.key.material, _instances.size() + done, n,
                              batch.key.mirrored, false, true, batch.key.material->renderQueue(), 0.0f});
        }
        _instances.insert(_instances.end(), batch.instances.begin(), batch.instances.end());
        batch.instances.clear();
    }

    for (size_t done = 0; done < _shadows.size(); done += kMaxInstancesPerDraw) {
        const int n = static_cast<int>(std::min<size_t>(kMaxInstancesPerDraw, _shadows.size() - done));
        _items.push_back({ItemKind::Shadow, nullptr, nullptr, _instances.size(), n, false, true, false,
                          kShadowQueue, 0.0f});
        _instances.insert(_instances.end(), _shadows.begin() + done, _shadows.begin() + done + n);
    }

    // Both add items, and CollectParticles also appends to _instances, so they have to run before
    // the sort and the uploads.
    CollectTrails(camera);
    CollectParticles(camera);

    // Lower queues go first. From the transparent queue up, the farther item is drawn first so
    // that nearer ones blend over it; below that, items are grouped by shader, material and mesh
    // to save state changes. std::less is used because plain < on unrelated pointers has no
    // guaranteed order. Ties keep the order they were added in, so the chunks of one particle
    // system stay in sequence.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= Shader::kTransparentQueue) return a.depth > b.depth;
        if (a.material != b.material) {
            const Shader* sa = a.material ? a.material->shader() : nullptr;
            const Shader* sb = b.material ? b.material->shader() : nullptr;
            if (sa != sb) return std::less<const Shader*>()(sa, sb);
            return std::less<const Material*>()(a.material, b.material);
        }
        return std::less<const Mesh*>()(a.mesh, b.mesh);
    });

    _stats.instances += static_cast<int>(_instances.size());
    _gl->UploadInstances(_instances);
    _gl->UploadTrails(_trailVertices, _trailIndices);
    _gl->SetFrame({viewProjection, cameraPosition, static_cast<float>(Time::time())});
    for (const Item& item : _items) {
        switch (item.kind) {
            case ItemKind::Mesh:
                _gl->DrawMesh(*item.mesh, *item.material, item.first, item.count, item.mirrored, item.blend,
                              item.cull);
                break;
            case ItemKind::Shadow: _gl->DrawShadows(item.first, item.count); break;
            // Here first and count refer to _trailIndices, not to instances as in the other two
            // cases.
            case ItemKind::Trail: _gl->DrawTrails(*item.material, item.first, item.count); break;
        }
    }
}

void Renderer::CollectTrails(Camera& camera) {
    const Vector3 cameraPosition = camera.transform()->position();
    const float now = Time::time();
    // Ribbons sharing a material go into one draw.
    std::vector<std::pair<const Material*, std::vector<const TrailRenderer*>>> groups;
    for (const TrailRenderer* t : TrailRenderer::enabledTrails()) {
        if (!t->gameObject() || !InMask(camera.cullingMask, t->gameObject()->layer())) continue;
        if (t->points().empty()) continue;
        const Material* material = t->material ? t->material.get() : _trailMaterial.get();
        auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == material; });
        if (g == groups.end()) {
            groups.push_back({material, {}});
            g = groups.end() - 1;
        }
        g->second.push_back(t);
    }
    std::vector<TrailRenderer::Point> path;
    for (const auto& [material, trails] : groups) {
        const size_t firstIndex = _trailIndices.size();
        for (const TrailRenderer* t : trails) {
            path.assign(t->points().begin(), t->points().end());
            // The recorded points can end short of a moving object; its present position is added
            // so the ribbon reaches it, unless it is within 1e-4 of the last point, where the
            // tangent would be close to zero.
            if (t->emitting) {
                const Vector3 head = t->transform()->position();
                if ((head - path.back().position).sqrMagnitude() > 1e-8f) path.push_back({head, now});
            }
            // A single point has no direction, and n - 1 is a divisor below.
            if (path.size() < 2) continue;
            const uint32_t base = static_cast<uint32_t>(_trailVertices.size());
            const size_t n = path.size();
            for (size_t i = 0; i < n; ++i) {
                const Vector3& p = path[i].position;
                const Vector3 tangent = path[std::min(i + 1, n - 1)].position - path[i > 0 ? i - 1 : 0].position;
                Vector3 side = Vector3::Cross(tangent, cameraPosition - p).normalized();
                // A unit vector has squared length 1, so a value under 0.5 means the cross product
                // vanished, as when the path runs straight at the camera; world up is tried for a
                // side instead.
                if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(tangent, Vector3::up()).normalized();
                const float age = now - path[i].time;
                const Vector3 offset = side * (t->WidthAt(age) * 0.5f);
                const Color c = t->ColorAt(age);
                const float u = static_cast<float>(i) / static_cast<float>(n - 1);
                const Vector3 a = p + offset, b = p - offset;
                _trailVertices.push_back({{a.x, a.y, a.z}, {u, 0.0f}, {c.r, c.g, c.b, c.a}});
                _trailVertices.push_back({{b.x, b.y, b.z}, {u, 1.0f}, {c.r, c.g, c.b, c.a}});
            }
            for (uint32_t i = 0; i + 1 < n; ++i) {
                // Each point has two vertices, so a segment is the quad v to v + 3, drawn as two
                // triangles. Three points with base 0 give 0 2 1, 1 2 3 and 2 4 3, 3 4 5. Only
                // this ribbon's vertices are used, so ribbons in the same draw are not joined.
                const uint32_t v = base + 2 * i;
                _trailIndices.insert(_trailIndices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
            }
        }
        const int count = static_cast<int>(_trailIndices.size() - firstIndex);
        // The far plane serves as the depth, so among transparent items of the same queue trails
        // are drawn before anything nearer than that.
        if (count > 0)
            _items.push_back({ItemKind::Trail, nullptr, material, firstIndex, count, false, true, false,
                              material->renderQueue(), camera.farClipPlane});
    }
}

void Renderer::CollectParticles(Camera& camera) {
    const Transform* ct = camera.transform();
    const Vector3 cameraPosition = ct->position();
    const Quaternion rotation = ct->rotation();
    const Vector3 right = rotation * Vector3::right(), up = rotation * Vector3::up();
    const Vector3 forward = rotation * Vector3::forward();
    const Mesh* quad = Primitives::Get("Quad").get();
    for (const ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        if (ps->particles().empty() || !ps->gameObject() || !InMask(camera.cullingMask, ps->gameObject()->layer()))
            continue;
        const Material* material = ps->material ? ps->material.get() : _particleMaterial.get();
        const Transform* t = ps->transform();
        const bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4x4& m = t->localToWorldMatrix();
        const Vector3 s = t->lossyScale();
        // A particle has one size, so an uneven scale is averaged: (1, 2, 3) gives 2. fabs keeps a
        // mirrored axis from reducing it.
        const float scale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
        const bool horizontal = ps->renderAlignment == ParticleAlignment::Horizontal;
        const size_t first = _instances.size();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const Vector3 position = local ? m.MultiplyPoint3x4(p.position) : p.position;
            const float size = ps->SizeOf(p) * scale;
            const Color color = ps->ColorOf(p);
            // The size is multiplied into cosine and sine, so the axes made from them carry
            // rotation and scale together. At 90 degrees cs is 0 and sn is the size, which turns
            // right into up.
            const float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a) * size, sn = std::sin(a) * size;
            if (horizontal)
                _instances.push_back(MakeInstance(Vector3{cs, 0, -sn}, Vector3{sn, 0, cs}, Vector3::down(), position,
                                                  color));
            else
                _instances.push_back(
                    MakeInstance(right * cs + up * sn, up * cs - right * sn, forward, position, color));
        }
        const int total = static_cast<int>(_instances.size() - first);
        // One depth serves the whole system, taken from its transform; the particles are not
        // sorted among themselves.
        const float depth = Vector3::Dot(t->position() - cameraPosition, forward);
        // Raising the queue to at least the transparent one puts particles under the depth sort
        // whatever their material says.
        for (int done = 0; done < total; done += kMaxInstancesPerDraw)
            _items.push_back({ItemKind::Mesh, quad, material, first + done,
                              std::min(kMaxInstancesPerDraw, total - done), false, true, false,
                              std::max(material->renderQueue(), Shader::kTransparentQueue), depth});
    }
}

void Renderer::OnEndOfFrame() {
    if (!_screenshot.empty()) {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        // The pixels are read before Present, as GL does not promise a back buffer's content after
        // a swap.
        if (_gl && _gl->ReadPixels(pixels, w, h)) {
            if (PngCodec::Write(_screenshot, pixels, w, h, true))
                Log::Info("screenshot: " + _screenshot + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
        } else {
            Log::Error("screenshot: no frame was drawn; " + _screenshot + " is not written");
        }
        // Cleared on failure as well, so a request is tried once and not every frame.
        _screenshot.clear();
    }
    if (_gl && _present)
        if (Window* window = Window::Get()) _gl->Present(*window);
    // Read before ResetCounters and only now copied to _lastStats, so callers of lastFrameStats
    // see a finished frame and not one in progress.
    _stats.drawCalls = (_gl ? _gl->drawCalls() : 0) + _extraDrawCalls;
    _stats.driverMs = _gl ? _gl->driverMs() : 0.0;
    _lastStats = _stats;
    _stats = FrameStats{};
    if (_gl) _gl->ResetCounters();
    _extraDrawCalls = 0;
}

}  // namespace Pellmoor::Platform
