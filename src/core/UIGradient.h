#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/BaseMeshEffect.h"

namespace Pellmoor::Splashfin {

// Corner colours for an interface element: the element's vertices are split
// into as many equal runs as there are colours, in vertex order, and each
// run takes its colour (on a plain quad, one colour per corner: bottom-left,
// top-left, top-right, bottom-right).
class UIGradient : public Platform::BaseMeshEffect {
    PELLMOOR_OBJECT(UIGradient, Platform::BaseMeshEffect)
public:
    static void Reflect(Platform::TypeBuilder<UIGradient>& t);

    std::vector<Platform::Color> vertColors = std::vector<Platform::Color>(4, Platform::Color(0, 0, 0, 0));

    // Copies the colours in from index 0; colours beyond vertColors' length
    // are dropped (logged).
    void SetColors(const std::vector<Platform::Color>& colors);

    // The group fade already in a vertex's alpha is kept: the gradient's
    // alpha is multiplied with it, and the colour is stored premultiplied as
    // the canvas mesh wants. A mesh with fewer vertices than colours is left
    // alone (there is no run to give each colour).
    void ModifyMesh(std::vector<Platform::UiVertex>& vertices, size_t first, size_t count) override;
};

}  // namespace Pellmoor::Splashfin
