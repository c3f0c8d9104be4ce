/*
 * Draws instanced meshes, ground shadows and trail ribbons through OpenGL, into an offscreen frame
 * or straight into the window's back buffer. A frame runs from BeginFrame through Clear and
 * SetFrame to the draws, then EndFrame and Present; instances and trails must be uploaded before
 * the draws that read them. Programs are built on first use and meshes are uploaded when their
 * version changes. The current program, the current material and a pass counter are remembered to
 * skip repeated GL calls, so code that changes the bound program must also reset that record.
 * Objects belong to one context generation and are worthless in another.
 */
#include "platform/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PngCodec.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

// Adds the CPU time this thread spends in a scope to the back-end's driver
// time (waiting for the rasterizer's own threads does not count).
class DriverTimer {
public:
    explicit DriverTimer(GlBackend& backend) : _backend(backend), _start(Now()) {}
    // Runs on every way out of the scope, early returns included. A timer nested in another would
    // count the shared stretch twice, so the helpers called from timed methods do not hold one of
    // their own.
    ~DriverTimer() { _backend._driverMs += Now() - _start; }

private:
    // Milliseconds: 2 s and 500000 ns give 2000.5.
    static double Now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
    }
    GlBackend& _backend;
    double _start;
};

namespace {
// The model matrix takes four attribute locations, 4 to 7, one for each column, so the instance
// colour follows at 8.
constexpr GLuint kInstanceModel = 4;
constexpr GLuint kInstanceColor = 8;
constexpr GLsizei kVertexFloats = 12;  // position 3, normal 3, uv 2, colour 4
// A software rasterizer sorts every triangle of a frame into its screen tiles
// in memory before its threads draw any, and takes more frames in hand while
// they are busy: the arena behind the lobby alone is tens of megabytes of
// such lists. Handing it the triangles in slices, and letting at most two
// slices exist at a time (the rasterizer's threads draw one while this thread
// sorts the next), keeps them to a few megabytes without leaving either side
// idle. A GPU needs no such slices (and would lose by them).
constexpr int64_t kSoftwareTrianglesPerSlice = 7500;

}  // namespace

// Needs a current context. The names are searched for as substrings because the renderer string
// usually carries version details after them.
bool GlBackend::SoftwareRasterizer() {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    if (!renderer) return false;
    const std::string name(reinterpret_cast<const char*>(renderer));
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos || name.find("Software Rasterizer") != std::string::npos;
}

namespace {

void Uniform(GLint location, const Color& c) {
    // A location of -1 means the linked program has no such active uniform, which is normal for
    // shaders that use just some of the shared ones.
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
void Uniform3(GLint location, const Vector3& v) {
    if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
void Uniform3(GLint location, const Color& c) {
    if (location >= 0) glUniform3f(location, c.r, c.g, c.b);
}
}  // namespace

// Returns null without a context or when the default program cannot be built. The generation is
// stored before Build, because meshes are tagged with it and the destructor compares it.
std::unique_ptr<GlBackend> GlBackend::Create() {
    if (Window::contextGeneration() == 0) return nullptr;
    std::unique_ptr<GlBackend> backend(new GlBackend());
    backend->_generation = Window::contextGeneration();
    backend->_software = SoftwareRasterizer();
    if (!backend->Build()) return nullptr;
    return backend;
}

// On failure out.id stays 0, which callers take as the mark of an unusable program. On success no
// program is left bound, so a caller that tracks the current program has to forget it afterwards.
bool GlBackend::BuildProgram(const std::string& name, Program& out) {
    const std::string vs = ShaderSources::Vertex(name), fs = ShaderSources::Fragment(name);
    if (vs.empty() || fs.empty()) {
        Log::Error("renderer: no GLSL for shader '" + name + "'");
        return false;
    }
    const GLuint program = ProgramBinaryCache::Link(name, vs, fs);
    if (!program) return false;
    out.id = program;
    out.viewProj = glGetUniformLocation(program, "u_ViewProj");
    out.cameraPos = glGetUniformLocation(program, "u_CameraPos");
    out.time = glGetUniformLocation(program, "u_Time");
    out.lightDir = glGetUniformLocation(program, "u_LightDir");
    out.sunColor = glGetUniformLocation(program, "u_SunColor");
    out.skyColor = glGetUniformLocation(program, "u_SkyColor");
    out.groundColor = glGetUniformLocation(program, "u_GroundColor");
    out.hasMainTex = glGetUniformLocation(program, "u_HasMainTex");
    out.shadowColor = glGetUniformLocation(program, "u_ShadowColor");
    // glUniform1i acts on the bound program, so it must be bound before its samplers are given
    // their units.
    glUseProgram(program);
    if (const Shader* shader = Shader::Find(name)) {
        int unit = 0;
        for (const Shader::Property& p : shader->properties()) {
            Program::Property prop;
            prop.name = p.name;
            prop.type = static_cast<int>(p.type);
            prop.location = glGetUniformLocation(program, p.name.c_str());
            if (p.type == Shader::PropertyType::Texture) {
                // Units follow the order of the texture properties and are used up even by a
                // sampler the program lacks. They stay fixed for the program's life, so
                // BindMaterial just has to bind textures to them.
                prop.unit = unit++;
                if (prop.location >= 0) glUniform1i(prop.location, prop.unit);
            }
            out.properties.push_back(prop);
        }
    }
    glUseProgram(0);
    return true;
}

bool GlBackend::Build() {
    // Only the default program is built up front (it proves the GLSL builds
    // here at all); every other one when it is first drawn with, so start-up
    // pays only for what the first screen shows.
    if (!ProgramFor(Shader::Default()->name())) return false;

    GLuint buffers[3];
    glGenBuffers(3, buffers);
    _instanceBuffer = buffers[0];
    _trailVertices = buffers[1];
    _trailIndices = buffers[2];
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    _trailVao = vao;
    // The vertex array object records the index buffer and the attribute pointers, so it must be
    // bound before they are set. Each pointer also captures the buffer bound to GL_ARRAY_BUFFER at
    // that moment. Locations 0, 2 and 3 mean the same as in EnsureMesh; a ribbon has no normals,
    // so location 1 stays disabled.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, _trailVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _trailIndices);
    const GLsizei stride = sizeof(TrailVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TrailVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TrailVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TrailVertex, color)));
    glBindVertexArray(0);

    _shadowQuad = std::make_unique<Mesh>(*Primitives::CreatePlane(1.0f, 1.0f, 1, 1));
    return true;
}

// Builds ahead of time what would otherwise be built at first draw. A program already in the map,
// even one that failed, is not built again.
void GlBackend::BuildAllPrograms() {
    for (const std::string& name : Shader::Names()) ProgramFor(name);
    if (!_shadowProgram.id && !_shadowFailed) _shadowFailed = !BuildProgram("Shadow", _shadowProgram);
    // BuildProgram unbinds whatever program was in use, so the remembered one no longer holds.
    _currentProgram = nullptr;
}

GlBackend::~GlBackend() {
    // Once the context is gone its object names mean nothing, and in a newer context the same
    // numbers may belong to other objects, so nothing is deleted then.
    if (_generation == 0 || _generation != Window::contextGeneration()) return;
    // Entries that failed to build have id 0, which glDeleteProgram ignores. The same goes for the
    // buffers and the vertex array if Build stopped early.
    for (auto& [name, p] : _programs) glDeleteProgram(p.id);
    if (_shadowProgram.id) glDeleteProgram(_shadowProgram.id);
    GLuint buffers[3] = {_instanceBuffer, _trailVertices, _trailIndices};
    glDeleteBuffers(3, buffers);
    GLuint vao = _trailVao;
    glDeleteVertexArrays(1, &vao);
    if (_white) {
        GLuint t = _white;
        glDeleteTextures(1, &t);
    }
    DropSliceFence();
    _shadowQuad.reset();
    FreeTargets();
}

// Stands in for a missing texture: sampling white leaves a colour multiplied by it unchanged. Made
// on first call, and it leaves the texture bound to the active unit.
uint32_t GlBackend::WhiteTexture() {
    if (_white) return _white;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _white = t;
    return _white;
}

// Deleting the name 0 is ignored by GL, so this also works when some or none of the targets exist.
void GlBackend::FreeTargets() {
    GLuint fbos[2] = {_fbo, _resolveFbo};
    GLuint rbs[3] = {_colorBuffer, _depthBuffer, _resolveColor};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    _fbo = _resolveFbo = _colorBuffer = _depthBuffer = _resolveColor = 0;
    _width = _height = 0;
}

// Replaces the offscreen targets. When it returns false, _fbo is 0 and drawing goes to the window,
// with the size still recorded for Present and ReadPixels.
bool GlBackend::MakeTargets(int width, int height, int samples) {
    FreeTargets();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // One sample is the same as none here. A request for 8 on a driver that allows 4 becomes 4.
    samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    if (_software && samples == 0) {
        // Without multisampling a frame of its own buys a software
        // rasterizer nothing but a full-screen copy each frame, and the
        // copy's first use costs a code generation of its own (tens of
        // milliseconds at start-up): the frame is drawn in the window's back
        // buffer, which this kind of driver keeps readable after the swap.
        _width = width;
        _height = height;
        _samples = 0;
        return true;
    }
    GLuint fbo = 0, rb[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    // With 0 samples this call allocates ordinary single-sampled storage, so both cases share one
    // path. Colour and depth must have the same sample count for the framebuffer to be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    _fbo = fbo;
    _colorBuffer = rb[0];
    _depthBuffer = rb[1];
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels cannot read a multisampled framebuffer, so ReadPixels needs this single-sampled
    // one to resolve into first. Present does not use it.
    if (complete && samples > 1) {
        GLuint resolve = 0, color = 0;
        glGenFramebuffers(1, &resolve);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolve);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        _resolveFbo = resolve;
        _resolveColor = color;
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Log::Error("renderer: the offscreen frame cannot be made; drawing straight to the window");
        FreeTargets();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    _width = width;
    _height = height;
    _samples = complete ? samples : 0;
    return complete;
}

void GlBackend::BeginFrame(int width, int height) {
    DriverTimer timer(*this);
    // The limits are asked for once, with 0 meaning not asked yet. A frame has to fit both the
    // renderbuffer and the viewport limit, so the smaller counts for each axis.
    if (_maxTargetWidth == 0) {
        GLint renderbuffer = 0;
        GLint viewport[2] = {0, 0};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
        _maxTargetWidth = std::max(1, std::min<int>(renderbuffer, viewport[0]));
        _maxTargetHeight = std::max(1, std::min<int>(renderbuffer, viewport[1]));
    }
    const int askedWidth = std::max(1, width);
    const int askedHeight = std::max(1, height);
    // Each axis is cut on its own: with a limit of 16384, a 20000 x 1000 request becomes 16384 x
    // 1000. The message is logged once per back-end.
    width = std::min(askedWidth, _maxTargetWidth);
    height = std::min(askedHeight, _maxTargetHeight);
    if ((width != askedWidth || height != askedHeight) && !_clampReported) {
        _clampReported = true;
        Log::Info("renderer: a " + std::to_string(askedWidth) + "x" + std::to_string(askedHeight) +
                  " frame is beyond the GL's limit; drawing " + std::to_string(width) + "x" + std::to_string(height));
    }
    // A size and sample count that could not be made is not tried again, which would repeat the
    // error each frame.
    const bool failedBefore =
        width == _failedWidth && height == _failedHeight && _requestedSamples == _failedSamples;
    if (!failedBefore && (width != _width || height != _height || std::max(0, _requestedSamples) != _samples)) {
        if (!MakeTargets(width, height, _requestedSamples)) {
            _failedWidth = width;
            _failedHeight = height;
            _failedSamples = _requestedSamples;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    // Scissor and colour mask also limit glClear, so they are reset here, ahead of Clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles face the viewer, unlike GL's default. DrawMesh turns this round for
    // mirrored instances.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    _currentProgram = nullptr;
    _currentMaterial = nullptr;
}

void GlBackend::Clear(bool color, bool depth, const Color& c) {
    DriverTimer timer(*this);
    GLbitfield bits = 0;
    if (color) {
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear leaves depth alone while the depth mask is off, and blended draws switch it off,
        // so it has to be on before the clear.
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Starts a pass, for example for one camera. Nothing is sent to GL here: the new pass number makes
// each program reload its frame uniforms the next time it is used.
void GlBackend::SetFrame(const FrameState& frame) {
    _frame = frame;
    ++_pass;
    _currentProgram = nullptr;
    _currentMaterial = nullptr;
}

// Binds the program if needed, then loads the frame's values once per pass. Uniforms live in the
// program object, so each program needs its own upload. Render settings are read at that first
// use, so a change made later in the pass does not reach programs already loaded.
void GlBackend::UseProgram(Program& program) {
    if (_currentProgram != &program) {
        glUseProgram(program.id);
        _currentProgram = &program;
        // Material values were set on the previous program and its units, so the same material has
        // to be bound again for this one.
        _currentMaterial = nullptr;
    }
    if (program.frame == _pass) return;
    program.frame = _pass;
    // GL_FALSE means no transpose: the matrix data must already be in column order.
    if (program.viewProj >= 0) glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, _frame.viewProjection.data());
    Uniform3(program.cameraPos, _frame.cameraPosition);
    if (program.time >= 0) glUniform1f(program.time, _frame.time);
    // The shader receives the reverse of the sun direction held in the settings.
    Uniform3(program.lightDir, -RenderSettings::sunDirection());
    Uniform3(program.sunColor, RenderSettings::sunColor);
    Uniform3(program.skyColor, RenderSettings::ambientSkyColor);
    Uniform3(program.groundColor, RenderSettings::ambientGroundColor);
    Uniform(program.shadowColor, RenderSettings::shadowColor);
}

// Gives a usable program or null. An unknown or failed shader falls back to the default one; the
// recursion ends there, since a default that is itself unusable returns null.
GlBackend::Program* GlBackend::ProgramFor(const std::string& shader) {
    auto it = _programs.find(shader);
    if (it == _programs.end() && Shader::Find(shader)) {
        // First use: built now. A program that fails stays in the map without
        // a GL name, so it is reported once and drawn as the default after.
        Program program;
        BuildProgram(shader, program);
        it = _programs.emplace(shader, std::move(program)).first;
        // Building left no program bound.
        _currentProgram = nullptr;
    }
    if (it != _programs.end() && it->second.id) return &it->second;
    const std::string& fallback = Shader::Default()->name();
    if (shader == fallback) return nullptr;
    return ProgramFor(fallback);
}

// Loads the material's values into the bound program, so UseProgram must come first. A material
// that is already current is not read again, so changes made to it between two draws show after
// the program, pass or frame changes.
void GlBackend::BindMaterial(Program& program, const Material& material) {
    if (_currentMaterial == &material) return;
    _currentMaterial = &material;
    bool hasMainTex = false;
    for (const Program::Property& p : program.properties) {
        switch (static_cast<Shader::PropertyType>(p.type)) {
            case Shader::PropertyType::Color: Uniform(p.location, material.GetColor(p.name)); break;
            case Shader::PropertyType::Float:
                if (p.location >= 0) glUniform1f(p.location, material.GetFloat(p.name));
                break;
            case Shader::PropertyType::Texture: {
                std::shared_ptr<Texture2D> texture = material.GetTexture(p.name);
                GLuint handle = texture ? texture->GetNativeHandle() : 0;
                if (handle && p.name == "_MainTex") hasMainTex = true;
                // The unit is selected before WhiteTexture can run, because creating that texture
                // binds it to the active unit.
                glActiveTexture(GL_TEXTURE0 + p.unit);
                glBindTexture(GL_TEXTURE_2D, handle ? handle : WhiteTexture());
                break;
            }
        }
    }
    glActiveTexture(GL_TEXTURE0);
    if (program.hasMainTex >= 0) glUniform1i(program.hasMainTex, hasMainTex ? 1 : 0);
}

// Makes the GPU copy match the mesh and tells whether there is anything to draw. The quick return
// needs the same context, the same version and an existing vertex array. The vertex array is not
// always left bound, so callers bind it themselves.
bool GlBackend::EnsureMesh(const Mesh& mesh) {
    Mesh::GpuState& gpu = mesh.gpu();
    if (gpu.generation == _generation && gpu.version == mesh.version() && gpu.vao) return gpu.indexCount > 0;
    std::string problem;
    if (!mesh.IsValid(&problem)) {
        if (!gpu.invalidLogged) Log::Error("renderer: mesh '" + mesh.name() + "' is not drawn: " + problem);
        // The flag holds the error to one message, though the mesh may be drawn every frame. With
        // version and a count of 0 stored, a mesh that already has a vertex array takes the quick
        // return until it changes.
        gpu.invalidLogged = true;
        gpu.version = mesh.version();
        gpu.indexCount = 0;
        return false;
    }
    if (gpu.generation != _generation || !gpu.vao) {
        // Names from an earlier context are dropped without deleting them, as they do not exist in
        // this one.
        gpu = Mesh::GpuState{};
        GLuint vao = 0, buffers[2] = {0, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        gpu.vao = vao;
        gpu.vertexBuffer = buffers[0];
        gpu.indexBuffer = buffers[1];
        gpu.generation = _generation;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        // 12 floats of 4 bytes make a stride of 48, with position at byte 0, normal at 12, uv at
        // 24 and colour at 32. The loop that fills the data below must keep this layout.
        const GLsizei stride = kVertexFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kInstanceModel + i);
            // A divisor of 1 moves these attributes on once per instance instead of once per
            // vertex. Their pointers are set by SetInstancePointers just before a draw.
            glVertexAttribDivisor(kInstanceModel + i, 1);
        }
        glEnableVertexAttribArray(kInstanceColor);
        glVertexAttribDivisor(kInstanceColor, 1);
    } else {
        glBindVertexArray(gpu.vao);
        // The array buffer binding is not part of the vertex array object, unlike the index
        // buffer, so it is bound again by hand before the upload.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    std::vector<float> data(v.size() * kVertexFloats);
    for (size_t i = 0; i < v.size(); ++i) {
        float* d = &data[i * kVertexFloats];
        d[0] = v[i].x, d[1] = v[i].y, d[2] = v[i].z;
        // Missing channels get neutral values: an up normal, zero uv and white. A channel that is
        // present is read at every vertex index, so it must be as long as the positions.
        const Vector3 normal = n.empty() ? Vector3::up() : n[i];
        d[3] = normal.x, d[4] = normal.y, d[5] = normal.z;
        const Vector2 t = uv.empty() ? Vector2::zero() : uv[i];
        d[6] = t.x, d[7] = t.y;
        const Color col = c.empty() ? Color::white() : c[i];
        d[8] = col.r, d[9] = col.g, d[10] = col.b, d[11] = col.a;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const auto& tris = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(int)), tris.data(),
                 GL_STATIC_DRAW);
    gpu.version = mesh.version();
    gpu.indexCount = static_cast<int>(tris.size());
    return gpu.indexCount > 0;
}

void GlBackend::UploadInstances(const std::vector<InstanceData>& instances) {
    DriverTimer timer(*this);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Room for at least one instance, so the buffer never has zero size. The capacity stored below
    // is the true count, so with no instances the draws still refuse every range.
    const size_t bytes = std::max<size_t>(1, instances.size()) * sizeof(InstanceData);
    // Orphans last frame's storage, so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                        instances.data());
    _instanceCapacity = instances.size();
}

void GlBackend::UploadTrails(const std::vector<TrailVertex>& vertices, const std::vector<uint32_t>& indices) {
    DriverTimer timer(*this);
    // Empty input leaves the earlier contents in the buffers, so the caller must not draw trails
    // from it.
    if (vertices.empty() || indices.empty()) return;
    // The index buffer binding belongs to the bound vertex array. The trail's own must therefore
    // be bound before the indices are uploaded, or they would land in another object's buffer.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, _trailVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TrailVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(_trailVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Points the instance attributes of the bound vertex array at firstInstance, so a plain instanced
// draw starts from there. The four columns are read 16 bytes apart from the start of InstanceData,
// so the matrix must stay its first member. The vertex array must be bound beforehand, since it
// stores these pointers.
void GlBackend::SetInstancePointers(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const GLsizei stride = sizeof(InstanceData);
    const size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
}

// Draws count instances from the last upload and returns whether a draw was made. False covers an
// empty or out-of-range request, no usable program and a mesh with nothing to draw.
bool GlBackend::DrawMesh(const Mesh& mesh, const Material& material, size_t firstInstance, int count,
                         bool mirrored, bool blend, bool cull) {
    DriverTimer timer(*this);
    if (count <= 0 || firstInstance + static_cast<size_t>(count) > _instanceCapacity) return false;
    Program* program = ProgramFor(material.shader()->name());
    if (!program || !EnsureMesh(mesh)) return false;
    UseProgram(*program);
    BindMaterial(*program, material);
    // Blended surfaces are still tested against depth but do not write it, so they do not hide
    // what is drawn after them. Both branches set the full state because the previous draw may
    // have left either one.
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (cull) {
        glEnable(GL_CULL_FACE);
        // A mirroring transform reverses the winding of the triangles on screen, so the front side
        // is then the counter-clockwise one.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(mesh.gpu().vao);
    // On a software rasterizer a big batch (the foam field is thousands of
    // blocks) goes in slices of about kSoftwareTrianglesPerSlice triangles,
    // with a wait between them; it still counts as one draw call.
    const int64_t trianglesPerInstance = std::max(1, mesh.gpu().indexCount / 3);
    // With 12 triangles per instance a slice is 7500 / 12 = 625 instances, so 2000 of them go as
    // 625, 625, 625 and 125. A mesh of 10000 triangles gives 0, which is raised to 1. The clamp
    // needs count to be at least 1, which the check at the top ensures.
    const int slice = _software ? static_cast<int>(std::clamp<int64_t>(
                                      kSoftwareTrianglesPerSlice / trianglesPerInstance, 1, count))
                                : count;
    for (int done = 0; done < count; done += slice) {
        const int n = std::min(slice, count - done);
        SetInstancePointers(firstInstance + static_cast<size_t>(done));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.gpu().indexCount, GL_UNSIGNED_INT, nullptr, n);
        if (!_software) continue;
        // The count carries over to later draws, so many small batches also end a slice together
        // once they reach the limit.
        _trianglesInSlice += trianglesPerInstance * n;
        if (_trianglesInSlice >= kSoftwareTrianglesPerSlice) {
            EndSlice();
            _trianglesInSlice = 0;
        }
    }
    ++_drawCalls;
    return true;
}

void GlBackend::EndSlice() {
    // The slice before this one must be drawn before this one is handed
    // over: at most two slices' tile lists exist at a time, and the
    // rasterizer's threads draw one while this thread sorts the next.
    if (_sliceFence) {
        // Flags of 0 request no flush, which is fine because the glFlush below already sent this
        // fence off when it was made. Without that flush the wait might never end.
        glClientWaitSync(static_cast<GLsync>(_sliceFence), 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(_sliceFence));
    }
    _sliceFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

// Lets go of the fence without waiting for it; EndFrame uses this so that no slice wait reaches
// into the next frame.
void GlBackend::DropSliceFence() {
    if (!_sliceFence) return;
    glDeleteSync(static_cast<GLsync>(_sliceFence));
    _sliceFence = nullptr;
}

// Draws the shadow quad once per instance, with a program outside the map and without a material.
// A failed build is remembered, so it is not tried again and shadows are simply left out.
void GlBackend::DrawShadows(size_t firstInstance, int count) {
    DriverTimer timer(*this);
    if (count <= 0 || firstInstance + static_cast<size_t>(count) > _instanceCapacity) return;
    if (!EnsureMesh(*_shadowQuad)) return;
    if (!_shadowProgram.id) {
        if (_shadowFailed) return;
        _shadowFailed = !BuildProgram("Shadow", _shadowProgram);
        _currentProgram = nullptr;
        if (_shadowFailed) return;
    }
    UseProgram(_shadowProgram);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Without a depth test: the waves of the water must not hide the shadows;
    // objects drawn afterwards still cover them.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(_shadowQuad->gpu().vao);
    SetInstancePointers(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, _shadowQuad->gpu().indexCount, GL_UNSIGNED_INT, nullptr, count);
    // The other draws rely on the depth test that BeginFrame switched on, so it is restored here.
    // Depth writes, blending and culling are left changed, as DrawMesh and DrawTrails set those
    // for themselves.
    glEnable(GL_DEPTH_TEST);
    ++_drawCalls;
}

// The range must lie within the last UploadTrails, as it is not checked here.
void GlBackend::DrawTrails(const Material& material, size_t firstIndex, int indexCount) {
    DriverTimer timer(*this);
    if (indexCount <= 0) return;
    Program* program = ProgramFor(material.shader()->name());
    if (!program) return;
    UseProgram(*program);
    BindMaterial(*program, material);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_trailVao);
    // Attributes the ribbon does not carry read constants: an up normal, the
    // identity model matrix and a white instance colour.
    glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
    // These constants are context state, not part of the vertex array, so they are set before each
    // trail draw.
    glVertexAttrib4f(kInstanceModel + 0, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kInstanceModel + 1, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(kInstanceModel + 2, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(kInstanceModel + 3, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(kInstanceColor, 1.0f, 1.0f, 1.0f, 1.0f);
    // With an index buffer bound the last argument is a byte offset: first index 6 becomes 24.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    ++_drawCalls;
}

// Leaves the frame's target bound with blending on and depth test and culling off, so later
// drawing lies over the scene. The remembered program and material are cleared because no program
// is bound any more.
void GlBackend::EndFrame() {
    DriverTimer timer(*this);
    DropSliceFence();
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, std::max(1, _width), std::max(1, _height));
    _currentProgram = nullptr;
    _currentMaterial = nullptr;
}

void GlBackend::Present(Window& window) {
    DriverTimer timer(*this);
    // With _fbo at 0 the frame is already in the window's back buffer and needs no copy. Otherwise
    // the blit also resolves multisampling, which requires source and target rectangles of the
    // same size.
    if (_fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    }
    window.Present();
}

// Fills rgba with the last frame and returns false, leaving the outputs untouched, if no frame
// size is set yet.
bool GlBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    DriverTimer timer(*this);
    if (_width <= 0 || _height <= 0) return false;
    width = _width;
    height = _height;
    if (_fbo && _resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        // The read buffer belongs to the bound framebuffer, so the back buffer is chosen only when
        // reading from the window.
        if (!_fbo) glReadBuffer(GL_BACK);
    }
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, to match the size just reserved: 540 x 960 takes 540 * 960
    // * 4 = 2073600 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    // GL delivers the bottom row first, while image rows usually run from the top.
    PngCodec::FlipRows(rgba, width, height);
    return true;
}

}  // namespace Pellmoor::Platform
