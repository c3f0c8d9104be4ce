/*
 * Tints a range of interface vertices from a short colour list, blending each colour's alpha with
 * the alpha the vertex already has. SetColors overwrites slots but never resizes the list, so the
 * length of vertColors decides how many runs ModifyMesh makes.
 */
#include "core/UIGradient.h"

#include <algorithm>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UIGradient::Reflect(TypeBuilder<UIGradient>& t) { t.PELLMOOR_FIELD(vertColors); }

void UIGradient::SetColors(const std::vector<Color>& colors) {
    if (colors.size() > vertColors.size())
        Log::Error("UIGradient '" + name() + "': " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(vertColors.size()) + " slots; the rest are dropped");
    // A shorter input leaves the later slots as they were.
    const size_t n = std::min(colors.size(), vertColors.size());
    std::copy_n(colors.begin(), n, vertColors.begin());
}

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, not 127.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void UIGradient::ModifyMesh(std::vector<UiVertex>& vertices, size_t first, size_t count) {
    const size_t colours = vertColors.size();
    if (colours < 4 || count < colours || first + count > vertices.size()) return;
    // The check above makes this at least 1, so dividing by it is valid. Ten vertices and four
    // colours give runs of 2, with vertices 8 and 9 left over.
    const size_t per = count / colours;
    for (size_t i = 0; i < count; ++i) {
        // When the count is not a multiple of the colours, the last vertices
        // would index past the list: they keep the last colour.
        const Color& c = vertColors[std::min(i / per, colours - 1)];
        UiVertex& v = vertices[first + i];
        const float alpha = std::clamp(c.a, 0.0f, 1.0f) * (static_cast<float>(v.a) / 255.0f);
        v.r = Channel(c.r * alpha);
        v.g = Channel(c.g * alpha);
        v.b = Channel(c.b * alpha);
        v.a = Channel(alpha);
    }
}

}  // namespace Pellmoor::Splashfin
