#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace Pellmoor::Platform {

// A region of a sprite atlas page, with a border for nine-slicing. Sprites
// are made once and live for the whole run; content refers to them by name.
//
// Built-in procedural sprites (white shapes unless noted, tinted by the
// image colour):
//   "white" (a plain square), "circle" (border = radius, so a sliced circle
//   is a pill), "ring", "rounded" (corner radius 32), "shadow" (a soft
//   rounded shadow, border covers the blur), "glow" (a soft round spot),
//   icons "star", "heart", "arrow" (pointing right), "cross", "check",
//   "lock", "gear", "play", "plus", and "coin" (in gold).
// Parameterised names are made on first use: "rounded:R" (corner radius R
// pixels), "ring:T" (ring of thickness T on a 128 pixel circle), "shadow:R".
// A name ending in ".png" is an image file of the content folder
// ("icons/skins/00000001.png"), loaded on first use.
// One sprite pixel is one canvas unit in a sliced image's border.
class Sprite {
public:
    const std::string& name() const { return _name; }
    int page() const { return _page; }
    // Size in pixels.
    Vector2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Border for slicing in pixels: left, bottom, right, top.
    const Vector4& border() const { return _border; }
    // Texture coordinates of the sprite on its page: u grows right, v grows
    // down the page's rows; min is the top-left corner.
    Vector2 uvMin() const;
    Vector2 uvMax() const;
    // Texture coordinate of a point given as fractions of the sprite
    // (0,0 bottom-left .. 1,1 top-right).
    Vector2 UvAt(float fx, float fy) const;

    // The sprite with that name, making built-in and parameterised ones on
    // first use; an unknown name logs an error once and gives null.
    static Sprite* Find(std::string_view name);
    // Only sprites that already exist (no error, no making).
    static Sprite* FindExisting(std::string_view name);
    // A sprite from straight-alpha RGBA pixels (rows top to bottom). An
    // existing sprite of that name is returned unchanged.
    static Sprite* FromPixels(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba,
                              Vector4 border = {});
    // A sprite from a PNG file; null (and an error) when it cannot be read.
    static Sprite* LoadPng(const std::string& name, const std::string& path, Vector4 border = {});
    // The plain white sprite (solid colour quads).
    static Sprite* White();
    static std::vector<std::string> Names();

    Sprite(std::string name, int page, int x, int y, int width, int height, Vector4 border);

private:
    std::string _name;
    int _page;
    int _x;
    int _y;
    int _width;
    int _height;
    Vector4 _border;
};

}  // namespace Pellmoor::Platform
