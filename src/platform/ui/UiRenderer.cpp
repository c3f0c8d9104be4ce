/*
 * Draws the UI's quads into the window with one shader program and a texture for each atlas page.
 * Draw has the UI system build the mesh, uploads its vertices, then walks the batches, binding a
 * sprite page and a glyph page for each. Textures are created or refreshed when a batch first
 * needs them, by comparing version numbers with the atlases. Every GL object belongs to one
 * context generation, and Prepare builds the set again when that number changes. Draw needs the
 * context current and puts back the enable flags it changes.
 */
#include "platform/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/Display.h"
#include "platform/render/GlBackend.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiSystem.h"

namespace Pellmoor::Platform {

namespace {

// The locations must match the attribute set-up in Prepare. aParams carries mode, dilate, outline
// and softness, which the fragment shader reads as x, y, z and w. Dilating lowers the distance at
// which a glyph begins: 0.1 moves its edge from 0.5 to 0.4, so the glyph grows.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aParams;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Colours are premultiplied. Glyphs are distance fields: 0.5 on the outline.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
uniform sampler2D uSprite;
uniform sampler2D uGlyph;
out vec4 fragColor;
void main() {
    if (vParams.x < 0.5) {
        fragColor = texture(uSprite, vUv) * vColor;
        return;
    }
    float d = texture(uGlyph, vUv).r;
    float w = max(fwidth(d) * 0.6, 1e-4) + vParams.w;
    float edge = 0.5 - vParams.y;
    float fill = smoothstep(edge - w, edge + w, d);
    if (vParams.z > 0.0) {
        float outer = smoothstep(edge - vParams.z - w, edge - vParams.z + w, d);
        fragColor = mix(vOutline, vColor, fill) * outer;
    } else {
        fragColor = vColor * fill;
    }
}
)";

// The sprite pages are sampled with mipmaps up to this level.
constexpr int kSpriteMipLevels = 3;

// Uploads an RGBA page and its mipmaps made here, each texel of a level the
// rounded mean of the four below it (what the GL's own box filter gives).
// A software GL makes mipmaps by drawing with a blit shader that it
// generates code for on first use: that alone cost a tenth of a second of
// the first lobby frame, against a few milliseconds for this loop.
void UploadWithMipmaps(const uint8_t* pixels, int width, int height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    std::vector<uint8_t> above, level;
    const uint8_t* source = pixels;
    int w = width, h = height;
    // Stops after the last sampled level or at 1x1, whichever comes first: a 4x2 page yields 2x1
    // and 1x1 and ends there.
    for (int mip = 1; mip <= kSpriteMipLevels && (w > 1 || h > 1); ++mip) {
        // Halving rounds down, but a side never falls below one texel.
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        level.resize(static_cast<size_t>(nw) * nh * 4);
        for (int y = 0; y < nh; ++y) {
            const uint8_t* row0 = source + static_cast<size_t>(std::min(2 * y, h - 1)) * w * 4;
            // The clamp matters once a side is down to one texel: the second row is then the first
            // again, and the mean still covers four samples.
            const uint8_t* row1 = source + static_cast<size_t>(std::min(2 * y + 1, h - 1)) * w * 4;
            uint8_t* out = level.data() + static_cast<size_t>(y) * nw * 4;
            for (int x = 0; x < nw; ++x) {
                const size_t a = static_cast<size_t>(std::min(2 * x, w - 1)) * 4;
                const size_t b = static_cast<size_t>(std::min(2 * x + 1, w - 1)) * 4;
                // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42,
                // and 44 / 4 gives 11. The sum is done in int, so four bytes can't overflow.
                for (int c = 0; c < 4; ++c)
                    out[x * 4 + c] = static_cast<uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        // The finished level becomes the next source, and the older buffer is reused for output.
        // source must be taken again after the swap, or it would point at the memory about to be
        // written.
        above.swap(level);
        source = above.data();
        w = nw;
        h = nh;
    }
}

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // GPU objects go with their context; delete them only while it lives.
    if (_generation == 0 || _generation != Window::contextGeneration() || !Window::Get()) return;
    for (PageTexture& t : _sprites)
        if (t.id) glDeleteTextures(1, &t.id);
    for (PageTexture& t : _glyphs)
        if (t.id) glDeleteTextures(1, &t.id);
    if (_blank) glDeleteTextures(1, &_blank);
    if (_ebo) glDeleteBuffers(1, &_ebo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_program) glDeleteProgram(_program);
}

// Sets up the GL objects once for each context generation and afterwards only reports whether that
// worked. Generation 0 means there is no context.
bool UiRenderer::Prepare() {
    const uint32_t generation = Window::contextGeneration();
    if (generation == 0) return false;
    if (generation == _generation) return !_failed;
    // A new context: the old objects died with the old one.
    _generation = generation;
    // Marked as failed until the end, so an early return leaves the mark and later frames don't
    // try to link again in the same context.
    _failed = true;
    // The ids are forgotten, not deleted: in the new context the same numbers may name other
    // objects.
    _sprites.clear();
    _glyphs.clear();
    // Makes Draw fill the new, still empty index buffer.
    _indexQuads = 0;

    _software = GlBackend::SoftwareRasterizer();
    _program = ProgramBinaryCache::Link("UI", kVertexShader, kFragmentShader);
    if (!_program) return false;
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    glUseProgram(_program);
    // The samplers stay on units 0 and 1, the ones Draw binds the sprite and glyph pages to.
    glUniform1i(glGetUniformLocation(_program, "uSprite"), 0);
    glUniform1i(glGetUniformLocation(_program, "uGlyph"), 1);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array remembers its element buffer, so this binding has to happen while _vao is
    // bound; Draw then gets the indices by binding _vao alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, outlineR)));
    glEnableVertexAttribArray(4);
    // Reads four floats starting at mode, so mode, dilate, outline and softness must stay adjacent
    // and in this order in UiVertex.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    // Bound where a batch needs no texture of a kind.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_blank);
    glBindTexture(GL_TEXTURE_2D, _blank);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and with only one level the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _failed = false;
    return true;
}

unsigned UiRenderer::SpriteTexture(int page) {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    if (page < 0 || page >= atlas.pageCount()) return _blank;
    // Grows on demand; an entry that has no id yet gets its texture below.
    if (static_cast<int>(_sprites.size()) <= page) _sprites.resize(static_cast<size_t>(page) + 1);
    PageTexture& t = _sprites[static_cast<size_t>(page)];
    // Asked before the page itself: a released page would be painted again.
    if (t.id && t.version == atlas.pageVersion(page)) return t.id;
    const SpriteAtlas::Page& p = atlas.page(page);
    bool fresh = t.id == 0;
    if (fresh) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<uint8_t> clear;
    // A page without pixels is uploaded as fully transparent, because a null pointer would leave
    // the texture's contents undefined. The buffer is declared outside the condition so that it
    // lives until the upload.
    if (p.pixels.empty()) clear.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
    const uint8_t* pixels = p.pixels.empty() ? clear.data() : p.pixels.data();
    if (_software) {
        UploadWithMipmaps(pixels, p.width, p.height);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Caps the chain at the levels UploadWithMipmaps makes. Without the cap, a larger page would
    // lack its smaller levels and be incomplete under the mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSpriteMipLevels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = p.version;
    // The texture holds the page now; the CPU copy is painted again only if
    // the page changes.
    atlas.ReleasePixels(page);
    return t.id;
}

unsigned UiRenderer::GlyphTexture(int page) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    if (page < 0 || page >= atlas.pageCount()) return _blank;
    if (static_cast<int>(_glyphs.size()) <= page) _glyphs.resize(static_cast<size_t>(page) + 1);
    PageTexture& t = _glyphs[static_cast<size_t>(page)];
    const GlyphAtlas::Page& p = atlas.page(page);
    if (t.id && t.version == p.version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Texels are one byte and rows are packed: with an alignment of 4, a row 5 wide would be read
    // as 8 bytes and the glyphs would shear. The value goes back to 4 after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.width, p.height, 0, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = p.version;
    return t.id;
}

void UiRenderer::Draw(UiSystem& ui) {
    // Cleared before the early returns, so a frame that draws nothing counts zero.
    _drawCalls = 0;
    if (!Window::Get() || !Prepare()) return;
    const int layout = SpriteAtlas::Get().layoutVersion();
    ui.BuildMesh(_mesh);
    // A sprite first made while the mesh was built may have grown its page:
    // the quads before it took their coordinates from the smaller page.
    if (SpriteAtlas::Get().layoutVersion() != layout) ui.BuildMesh(_mesh);
    const int quads = _mesh.quadCount();
    // Nothing of the GL state has been changed for drawing yet, so there is nothing to restore.
    if (quads == 0) return;

    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_mesh.vertices().size() * sizeof(UiVertex)),
                 _mesh.vertices().data(), GL_STREAM_DRAW);
    // The indices depend only on the number of quads, so the buffer is kept between frames and
    // refilled only when outgrown. Doubling makes that rare: 100 quads allocate room for 200, or
    // 1200 indices.
    if (static_cast<size_t>(quads) > _indexQuads) {
        _indexQuads = static_cast<size_t>(quads) * 2;
        std::vector<uint32_t> indices(_indexQuads * 6);
        for (size_t q = 0; q < _indexQuads; ++q) {
            const uint32_t b = static_cast<uint32_t>(q * 4);
            // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and
            // 4, 6, 7. When the last two corners are equal, the second triangle has no area and a
            // single triangle is drawn.
            const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<long>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    // These flags are read before any is changed and are used at the end to put the state back for
    // whatever draws next.
    GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    GLboolean blend = glIsEnabled(GL_BLEND);
    // Quads cover each other by draw order alone, and either winding is visible.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // With premultiplied colour the source is added as it is: white at half opacity is stored as
    // 0.5 in all four channels and gives 0.5 over black. GL_SRC_ALPHA here would apply the opacity
    // twice.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, Display::width(), Display::height());
    glUseProgram(_program);

    const auto& layers = ui.layers();
    // Starts below the first layer, so a batch on layer 0 still sets its matrix.
    int layer = -1;
    for (const UiMesh::Batch& b : _mesh.batches()) {
        if (b.layer != layer) {
            layer = b.layer;
            const Matrix4x4& m = layer >= 0 && layer < static_cast<int>(layers.size())
                                     ? layers[static_cast<size_t>(layer)].viewProjection
                                     : Matrix4x4::identity();
            glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, m.data());
        }
        // The unit is selected before the page is asked for, because an upload inside
        // SpriteTexture or GlyphTexture binds to the active unit. Swapping the two would disturb
        // the other unit's texture.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, SpriteTexture(b.spritePage));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, GlyphTexture(b.glyphPage));
        // The last argument is a byte offset into the shared index buffer: a batch starting at
        // quad 3 begins at index 18, byte 72.
        glDrawElements(GL_TRIANGLES, b.quadCount * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
        ++_drawCalls;
    }

    Renderer::CountDrawCalls(_drawCalls);
    glActiveTexture(GL_TEXTURE0);
    // Unbound so that later buffer set-up elsewhere can't alter this vertex array.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (!blend) glDisable(GL_BLEND);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace Pellmoor::Platform
