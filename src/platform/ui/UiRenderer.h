#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/UiMesh.h"

namespace Pellmoor::Platform {

class UiSystem;

// Draws the UI with OpenGL 3.3 (through libepoxy): one shader for sprites
// and distance-field text, the frame's quads in one vertex buffer, one draw
// call per batch (see UiMesh). Sprite pages and glyph pages become textures
// and are uploaded again when they change. Needs a current GL context (the
// window's); GPU objects are made again when the context is new.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(UiSystem& ui);
    int lastDrawCalls() const { return _drawCalls; }

private:
    bool Prepare();
    unsigned SpriteTexture(int page);
    unsigned GlyphTexture(int page);

    struct PageTexture {
        unsigned id = 0;
        int version = -1;
    };
    uint32_t _generation = 0;
    unsigned _program = 0;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ebo = 0;
    unsigned _blank = 0;
    int _viewProjection = -1;
    size_t _indexQuads = 0;
    std::vector<PageTexture> _sprites;
    std::vector<PageTexture> _glyphs;
    UiMesh _mesh;
    int _drawCalls = 0;
    bool _failed = false;
    bool _software = false;  // the GL draws on the CPU
};

}  // namespace Pellmoor::Platform
