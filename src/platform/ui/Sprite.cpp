/*
 * Makes sprites on demand and keeps them in one registry keyed by name. A lookup tries the
 * registry, then the built-in and parameterised names, then image files; whatever is made reserves
 * an atlas slot and queues a painter, so no pixels are drawn here. Texture coordinates are worked
 * out from the atlas at each call rather than stored, because pages can grow.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <set>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/render/PngCodec.h"

namespace Pellmoor::Platform {

namespace {

// Owns each sprite through a unique_ptr, so the raw pointers handed out stay valid while the map
// grows. The reported set holds names that have already failed, to keep errors from repeating. The
// transparent comparator lets a string_view be looked up without building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> reported;
};

Registry& R() {
    static Registry r;
    return r;
}

// Callers check that the name is free first: assigning over an entry would destroy a sprite that
// others may still point to.
Sprite* Make(const std::string& name, int width, int height, Vector4 border, SpriteAtlas::Painter painter) {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    SpriteAtlas::Slot slot = atlas.Allocate(width, height);
    atlas.Paint(slot, width, height, std::move(painter));
    auto sprite = std::make_unique<Sprite>(name, slot.page, slot.x, slot.y, width, height, border);
    Sprite* raw = sprite.get();
    R().sprites[name] = std::move(sprite);
    return raw;
}

// Accepts only a whole number from 1 to 256 after the prefix: "rounded:12" gives 12, while
// "rounded:12x", "rounded:0" and "rounded:" fail. The value may have been written even when the
// result is false.
bool ParseParameter(std::string_view name, std::string_view prefix, int& value) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    std::string_view digits = name.substr(prefix.size());
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return ec == std::errc() && ptr == digits.data() + digits.size() && value >= 1 && value <= 256;
}

Sprite* MakeRounded(const std::string& name, int radius) {
    // Radius 32 gives size 70 and border 34, leaving a 2 pixel middle to stretch. The border
    // covers the corner, the 1 pixel margin of the painter and one pixel more.
    int size = 2 * radius + 6;
    float b = static_cast<float>(radius + 2);
    return Make(name, size, size, {b, b, b, b}, SpriteShapes::RoundedRect(static_cast<float>(radius)));
}

Sprite* MakeShadow(const std::string& name, int radius) {
    // Radius 32 gives blur 24, size 120 and border 58, so the corner and its whole fade stay in
    // the unstretched part, with 4 pixels between.
    int blur = std::max(8, radius * 3 / 4);
    int size = 2 * (radius + blur) + 8;
    float b = static_cast<float>(radius + blur + 2);
    return Make(name, size, size, {b, b, b, b},
                SpriteShapes::Shadow(static_cast<float>(radius), static_cast<float>(blur)));
}

// Makes a built-in or parameterised sprite; null for unknown names.
Sprite* MakeKnown(std::string_view view) {
    std::string name(view);
    int n = 0;
    if (name == "white" || name == "square") return Make(name, 8, 8, {3, 3, 3, 3}, SpriteShapes::Solid());
    if (name == "circle") return Make(name, 128, 128, {63, 63, 63, 63}, SpriteShapes::Circle());
    if (name == "ring") return Make(name, 128, 128, {63, 63, 63, 63}, SpriteShapes::Ring(14));
    if (name == "rounded") return MakeRounded(name, 32);
    if (name == "shadow") return MakeShadow(name, 32);
    if (name == "glow") return Make(name, 128, 128, {}, SpriteShapes::Glow());
    if (SpriteShapes::IsIcon(name)) return Make(name, 128, 128, {}, SpriteShapes::Icon(name));
    if (ParseParameter(name, "rounded:", n)) return MakeRounded(name, n);
    if (ParseParameter(name, "shadow:", n)) return MakeShadow(name, n);
    // Thickness is capped at 63, the outer radius of a 128 pixel ring, where the hole closes.
    if (ParseParameter(name, "ring:", n))
        return Make(name, 128, 128, {63, 63, 63, 63}, SpriteShapes::Ring(static_cast<float>(std::min(n, 63))));
    return nullptr;
}

}  // namespace

Sprite::Sprite(std::string name, int page, int x, int y, int width, int height, Vector4 border)
    : _name(std::move(name)), _page(page), _x(x), _y(y), _width(width), _height(height), _border(border) {}

// Dividing by the current page size matters: a sprite at y 4 has v 4/256 at first and 4/512 once
// the page has doubled. Coordinates kept by a caller go stale when the atlas's layoutVersion
// changes.
Vector2 Sprite::uvMin() const {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    return {static_cast<float>(_x) / static_cast<float>(atlas.pageWidth(_page)),
            static_cast<float>(_y) / static_cast<float>(atlas.pageHeight(_page))};
}

Vector2 Sprite::uvMax() const {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    return {static_cast<float>(_x + _width) / static_cast<float>(atlas.pageWidth(_page)),
            static_cast<float>(_y + _height) / static_cast<float>(atlas.pageHeight(_page))};
}

Vector2 Sprite::UvAt(float fx, float fy) const {
    Vector2 a = uvMin(), b = uvMax();
    // Flips the vertical axis, since fy grows upwards and v downwards: fy 0 gives the bottom row's
    // b.y, fy 1 gives a.y.
    return {a.x + (b.x - a.x) * fx, b.y + (a.y - b.y) * fy};
}

Sprite* Sprite::FindExisting(std::string_view name) {
    auto it = R().sprites.find(name);
    return it == R().sprites.end() ? nullptr : it->second.get();
}

Sprite* Sprite::Find(std::string_view name) {
    if (Sprite* s = FindExisting(name)) return s;
    if (Sprite* s = MakeKnown(name)) return s;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
        // An image of the content folder, named by its path inside it.
        std::string n(name);
        // A file that failed once is not read again through this path, which avoids a disk access
        // on every lookup.
        if (R().reported.count(n)) return nullptr;
        if (Sprite* s = LoadPng(n, Assets::Root() + "/" + n)) return s;
        R().reported.insert(n);
        return nullptr;
    }
    // insert reports true only the first time, so each unknown name is logged once. An empty name
    // gives null silently.
    if (!name.empty() && R().reported.insert(std::string(name)).second)
        Log::Error("Sprite: unknown sprite '" + std::string(name) + "'");
    return nullptr;
}

Sprite* Sprite::White() { return Find("white"); }

Sprite* Sprite::FromPixels(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba,
                           Vector4 border) {
    if (Sprite* s = FindExisting(name)) return s;
    // The cast makes the product size_t, so large sizes do not overflow int. A longer buffer is
    // accepted and its surplus ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Sprite '" + name + "': pixel data does not match its size");
        return nullptr;
    }
    // The painter runs later, and again after the page's pixels are released, so it needs its own
    // copy of the pixels. The shared_ptr lets copies of the painter share that one buffer.
    auto pixels = std::make_shared<std::vector<uint8_t>>(rgba.begin(), rgba.begin() + static_cast<long>(width) * height * 4);
    return Make(name, width, height, border, [pixels](uint8_t* dst, int stride, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* s = pixels->data() + (static_cast<size_t>(y) * w + x) * 4;
                uint8_t* d = dst + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
                const unsigned a = s[3];
                // Premultiplies, rounding to nearest: colour 150 at alpha 200 becomes (30000 +
                // 127) / 255 = 118.
                d[0] = static_cast<uint8_t>((s[0] * a + 127) / 255);
                d[1] = static_cast<uint8_t>((s[1] * a + 127) / 255);
                d[2] = static_cast<uint8_t>((s[2] * a + 127) / 255);
                d[3] = static_cast<uint8_t>(a);
            }
    });
}

Sprite* Sprite::LoadPng(const std::string& name, const std::string& path, Vector4 border) {
    if (Sprite* s = FindExisting(name)) return s;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!PngCodec::Read(path, rgba, w, h) || w <= 0 || h <= 0) {
        Log::Error("Sprite '" + name + "': cannot read the image " + path);
        return nullptr;
    }
    return FromPixels(name, w, h, rgba, border);
}

// Lists just the sprites made so far, in the map's sorted order; a built-in nobody has asked for
// is absent.
std::vector<std::string> Sprite::Names() {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : R().sprites) out.push_back(name);
    return out;
}

}  // namespace Pellmoor::Platform
