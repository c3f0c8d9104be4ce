/*
 * Gathers quads in draw order, extending the last batch while its layer and pages allow.
 */
#include "platform/ui/UiMesh.h"

namespace Pellmoor::Platform {

void UiMesh::Clear() {
    _vertices.clear();
    _batches.clear();
    _layer = 0;
}

void UiMesh::SetLayer(int layer) { _layer = layer; }

void UiMesh::AddQuad(const UiVertex corners[4], int spritePage, int glyphPage) {
    bool join = false;
    if (!_batches.empty()) {
        Batch& b = _batches.back();
        // A negative page fits any batch: sprite page 2, then glyph page 0, share one batch
        // holding both, and a quad with sprite page 3 starts the next.
        join = b.layer == _layer && (spritePage < 0 || b.spritePage < 0 || b.spritePage == spritePage) &&
               (glyphPage < 0 || b.glyphPage < 0 || b.glyphPage == glyphPage);
    }
    if (!join) {
        Batch b;
        b.firstQuad = quadCount();
        b.layer = _layer;
        _batches.push_back(b);
    }
    Batch& b = _batches.back();
    if (spritePage >= 0) b.spritePage = spritePage;
    if (glyphPage >= 0) b.glyphPage = glyphPage;
    ++b.quadCount;
    _vertices.insert(_vertices.end(), corners, corners + 4);
}

}  // namespace Pellmoor::Platform
