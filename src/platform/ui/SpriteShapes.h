#pragma once
#include <string_view>

#include "platform/ui/SpriteAtlas.h"

namespace Pellmoor::Platform {

// Painters of the procedural sprites. Shapes are drawn from signed distance
// functions with one pixel of anti-aliasing, in premultiplied RGBA; all are
// white except the coin, so an image's colour tints them.
class SpriteShapes {
public:
    using Painter = SpriteAtlas::Painter;

    static Painter Solid();
    // A rounded rectangle filling the image with the given corner radius (pixels).
    static Painter RoundedRect(float radius);
    static Painter Circle();
    // A ring touching the image edge, `thickness` pixels wide.
    static Painter Ring(float thickness);
    // A soft rounded shape: the corner radius, blurred over `blur` pixels.
    static Painter Shadow(float radius, float blur);
    // A soft round spot fading to the edge.
    static Painter Glow();
    // An icon by name ("star", "heart", "arrow", "cross", "check", "lock",
    // "coin", "gear", "play", "plus", "speaker", "phone" (vibrating),
    // "battery"); an empty painter for other names.
    static Painter Icon(std::string_view name);
    static bool IsIcon(std::string_view name);
};

}  // namespace Pellmoor::Platform
