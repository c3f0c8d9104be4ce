/*
 * Keeps an image in CPU memory and brings its GL copy up to date lazily. Changes to pixels, filter
 * or wrap only set dirty flags, so they need no GL context; GetNativeHandle does the uploading and
 * clears the flags. Handles are tied to a context generation, so a texture is created and filled
 * again from its CPU pixels when the context has been replaced. Loaded files are shared through a
 * cache keyed by path.
 */
#include "platform/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

namespace {
// Never destroyed, so no GPU copy is freed from a static destructor.
std::map<std::string, std::shared_ptr<Texture2D>>& Cache() {
    static auto* cache = new std::map<std::string, std::shared_ptr<Texture2D>>();
    return *cache;
}
}  // namespace

Texture2D::Texture2D(int width, int height, Format format)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * bytesPerPixel(), 0);
}

Texture2D::~Texture2D() {
    // A name from an earlier context means nothing in the current one, where the same number may
    // belong to another texture, so it is not deleted.
    if (_handle && _generation == Window::contextGeneration()) {
        GLuint name = _handle;
        glDeleteTextures(1, &name);
    }
}

// The path is compared as written, so two spellings of one file load twice. The cache holds a
// reference of its own, which keeps loaded textures alive after their users let go. Failures are
// not stored, so a later call tries the file again.
std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!PngCodec::Read(path, rgba, w, h)) return nullptr;
    auto texture = FromPixels(w, h, std::move(rgba));
    if (texture) {
        texture->SetName(path);
        cache[path] = texture;
    }
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The 1x1 texture is a placeholder in the default RGBA8 format; SetPixels then checks and
    // installs the real size. A 2x2 image, for example, needs exactly 16 bytes.
    auto texture = std::make_shared<Texture2D>(1, 1);
    if (!texture->SetPixels(width, height, std::move(rgba))) return nullptr;
    return texture;
}

bool Texture2D::SetPixels(int width, int height, std::vector<uint8_t> pixels) {
    // Sizes below 1 are refused first, because a negative one would turn into a huge value in the
    // cast to size_t.
    if (width < 1 || height < 1 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel()) {
        Log::Error("texture '" + _name + "': " + std::to_string(pixels.size()) + " bytes do not make a " +
                   std::to_string(width) + "x" + std::to_string(height) + " image");
        return false;
    }
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    // A full upload is needed since the size may have changed; it also overrides any region marked
    // under the old size.
    Apply();
    return true;
}

void Texture2D::Apply() {
    _dirtyAll = true;
}

// The rectangle is clipped to the image, so x = -2 with width 5 marks columns 0 to 2. Regions
// merge into one bounding box: marking (0,0)-(8,8) and then (20,20)-(24,24) uploads everything in
// (0,0)-(24,24).
void Texture2D::ApplyRegion(int x, int y, int width, int height) {
    int x0 = std::clamp(x, 0, _width), y0 = std::clamp(y, 0, _height);
    int x1 = std::clamp(x + width, 0, _width), y1 = std::clamp(y + height, 0, _height);
    if (x0 >= x1 || y0 >= y1) return;
    if (_dirtyX0 >= _dirtyX1) {
        _dirtyX0 = x0, _dirtyY0 = y0, _dirtyX1 = x1, _dirtyY1 = y1;
    } else {
        _dirtyX0 = std::min(_dirtyX0, x0), _dirtyY0 = std::min(_dirtyY0, y0);
        _dirtyX1 = std::max(_dirtyX1, x1), _dirtyY1 = std::max(_dirtyY1, y1);
    }
}

void Texture2D::SetFilter(Filter f) {
    if (f != _filter) _dirtyParams = true;
    _filter = f;
}

void Texture2D::SetWrap(Wrap w) {
    if (w != _wrap) _dirtyParams = true;
    _wrap = w;
}

uint32_t Texture2D::GetNativeHandle() {
    const uint32_t generation = Window::contextGeneration();
    if (generation == 0) return 0;
    // First use or a new context: the new GL texture has neither storage nor settings, so both
    // must be sent.
    if (_generation != generation || !_handle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        _handle = name;
        _generation = generation;
        _dirtyAll = true;
        _dirtyParams = true;
    }
    const GLenum format = _format == Format::RGBA8 ? GL_RGBA : GL_RED;
    const GLint internal = _format == Format::RGBA8 ? GL_RGBA8 : GL_R8;
    if (!_dirtyAll && !_dirtyParams && _dirtyX0 >= _dirtyX1) return _handle;

    // The caller's binding is put back at the end, so fetching a handle in the middle of drawing
    // does not disturb it.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, _handle);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row of 5 bytes
    // would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Uploaded as stored: the top row of the image is at t = 0. Mesh shaders
    // sample (u, 1 - v), so mesh texture coordinates keep v = 0 at the bottom.
    if (_dirtyAll) {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, _width, _height, 0, format, GL_UNSIGNED_BYTE, _pixels.data());
    } else if (_dirtyX0 < _dirtyX1) {
        // These settings let GL pick the rectangle out of the full image. In a one-channel image
        // 64 wide, a region at (8,4) starts at byte 4 * 64 + 8 = 264. They are reset afterwards
        // because they would distort later uploads elsewhere.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, _width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, _dirtyX0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, _dirtyY0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, _dirtyX0, _dirtyY0, _dirtyX1 - _dirtyX0, _dirtyY1 - _dirtyY0, format,
                        GL_UNSIGNED_BYTE, _pixels.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    if (_dirtyParams || _dirtyAll) {
        const GLint filter = _filter == Filter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = _wrap == Wrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // setting the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (_format == Format::R8) {
            // A one-channel texture reads as white with the value in alpha,
            // which is what glyph and mask shaders expect.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    _dirtyAll = false;
    _dirtyParams = false;
    // Equal x bounds mark the region as empty; the old y bounds may stay, as ApplyRegion
    // overwrites them when it starts a new region.
    _dirtyX0 = _dirtyX1 = 0;
    return _handle;
}

}  // namespace Pellmoor::Platform
