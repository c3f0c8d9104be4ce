#pragma once
#include <cstdint>
#include <vector>

namespace Pellmoor::Platform {

// A UI vertex: position (world space of its canvas), texture coordinate,
// premultiplied colour, outline colour and shading parameters.
struct UiVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
    uint8_t outlineR, outlineG, outlineB, outlineA;
    float mode;      // 0: sprite page (premultiplied RGBA), 1: glyph distance field
    float dilate;    // distance-field units the glyph grows by (bold)
    float outline;   // distance-field units of outline outside the glyph
    float softness;  // extra edge softness (shadows)
};

// The quads of one frame's UI, gathered in draw order into batches that
// share textures: a batch draws with one sprite page and one glyph page
// bound together, so sprites and text interleave without breaking it.
// Triangles are quads with the last two corners equal.
class UiMesh {
public:
    struct Batch {
        int firstQuad = 0;
        int quadCount = 0;
        int spritePage = -1;  // -1: none needed
        int glyphPage = -1;
        int layer = 0;        // which view (canvas camera) the quads use
    };

    void Clear();
    // Quads added from now on belong to this view.
    void SetLayer(int layer);
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const UiVertex corners[4], int spritePage, int glyphPage);

    const std::vector<UiVertex>& vertices() const { return _vertices; }
    // For mesh effects, which recolour or move vertices already added.
    std::vector<UiVertex>& editVertices() { return _vertices; }
    const std::vector<Batch>& batches() const { return _batches; }
    int quadCount() const { return static_cast<int>(_vertices.size() / 4); }

private:
    std::vector<UiVertex> _vertices;
    std::vector<Batch> _batches;
    int _layer = 0;
};

}  // namespace Pellmoor::Platform
