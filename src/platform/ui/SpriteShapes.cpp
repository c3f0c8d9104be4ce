/*
 * Draws the built-in sprites from signed distances: a function gives the distance from a pixel to
 * a shape's edge, Coverage turns it into an antialiased opacity, and Layer makes that a
 * premultiplied colour. Fill runs this for each pixel of a slot. The public functions only return
 * painters, which capture their parameters by value because the atlas runs them later, possibly
 * more than once. Shapes are combined by arithmetic: the minimum of two distances joins them, and
 * the maximum with a negated one cuts a hole.
 */
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace Pellmoor::Platform {

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// Source over destination, both premultiplied.
Rgba Over(const Rgba& src, const Rgba& dst) {
    // The share of the destination that still shows through. With premultiplied colours the same
    // formula serves all four channels.
    float k = 1.0f - src.a;
    return {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
}

// Takes a straight colour and returns it premultiplied, so colour and alpha fade together at an
// edge.
Rgba Layer(float coverage, float r, float g, float b) {
    coverage = Mathf::Clamp01(coverage);
    return {r * coverage, g * coverage, b * coverage, coverage};
}

// Coverage of a shape from its signed distance in pixels (negative inside).
float Coverage(float distancePx) { return Mathf::Clamp01(0.5f - distancePx); }

using PixelFn = std::function<Rgba(Vector2 p)>;  // p in pixels from the image centre, y up

// The stride is the byte length of a row of the whole page, not of this image, so each row is
// located through it.
void Fill(uint8_t* dst, int stride, int w, int h, const PixelFn& fn) {
    for (int y = 0; y < h; ++y) {
        uint8_t* row = dst + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            // Samples pixel centres and turns y upwards: in a 128 pixel image the top-left pixel
            // is (-63.5, 63.5).
            Vector2 p{static_cast<float>(x) + 0.5f - static_cast<float>(w) * 0.5f,
                      static_cast<float>(h) * 0.5f - (static_cast<float>(y) + 0.5f)};
            Rgba c = fn(p);
            auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
            row[x * 4 + 0] = to8(c.r);
            row[x * 4 + 1] = to8(c.g);
            row[x * 4 + 2] = to8(c.b);
            row[x * 4 + 3] = to8(c.a);
        }
    }
}

// Signed distance functions --------------------------------------------------

float SdCircle(Vector2 p, float r) { return p.magnitude() - r; }

// Outside, the distance is the length of the overshoot on both axes; inside, it is the negative
// distance to the nearest side. For half size (10, 5), point (13, 9) gives 5 and point (8, 0)
// gives -2.
float SdBox(Vector2 p, Vector2 half) {
    Vector2 d{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
    Vector2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f);
}

float SdRoundedBox(Vector2 p, Vector2 half, float r) {
    // The box is shrunk by r and the distance then lowered by r, which rounds the corners and
    // keeps the outer size. Capping r at the smaller half side keeps the shrunken box from turning
    // negative.
    r = std::min({r, half.x, half.y});
    return SdBox(p, half - Vector2{r, r}) - r;
}

float SdSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    // The position of the nearest point along the segment, held to 0..1 so that points past an end
    // measure to that end. The tiny minimum avoids dividing by zero when both ends coincide.
    float h = Mathf::Clamp01(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-12f));
    return (pa - ba * h).magnitude();
}

// Distance to an arc of `radius` around the origin, opening to the right
// over +-halfAngle radians (round ends).
float SdArc(Vector2 p, float radius, float halfAngle) {
    // Taking the absolute y folds the lower half onto the upper, so one end point serves both. The
    // result is an unsigned distance to a thin line; callers subtract half the stroke width.
    const float angle = std::atan2(std::fabs(p.y), p.x);
    if (angle <= halfAngle) return std::fabs(p.magnitude() - radius);
    Vector2 end{std::cos(halfAngle) * radius, std::sin(halfAngle) * radius};
    return (Vector2{p.x, std::fabs(p.y)} - end).magnitude();
}

// Exact signed distance to a simple polygon (either winding).
float SdPolygon(Vector2 p, const std::vector<Vector2>& v) {
    // Works with squared distances and takes a single root at the end. The polygon needs at least
    // one point.
    float d = Vector2::Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        Vector2 b = w - e * Mathf::Clamp01(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1e-12f));
        d = std::min(d, Vector2::Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // The sign flips for each edge that a horizontal ray from p crosses, so an odd number of
        // crossings means inside. Pairing >= with < counts a corner shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// The tip is at the origin and the notch at (0, 1); the left half mirrors the right. Above the
// line x + y = 1 the edge is a circle round (0.25, 0.75). Below it, the nearer of the notch and
// the diagonal x = y counts, and a point right of the diagonal is outside.
float SdHeart(Vector2 p) {
    p.x = std::fabs(p.x);
    auto dot2 = [](Vector2 v) { return Vector2::Dot(v, v); };
    if (p.y + p.x > 1.0f) return std::sqrt(dot2(p - Vector2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
    float m = 0.5f * std::max(p.x + p.y, 0.0f);
    return std::sqrt(std::min(dot2(p - Vector2{0.0f, 1.0f}), dot2(p - Vector2{m, m}))) * Mathf::Sign(p.x - p.y);
}

std::vector<Vector2> StarPoints(float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners: 5 points give 10 corners, 36
        // degrees apart.
        float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return v;
}

std::vector<Vector2> GearPoints(int teeth, float outer, float root) {
    std::vector<Vector2> v;
    float pitch = 2.0f * Mathf::PI / static_cast<float>(teeth);
    auto polar = [](float r, float a) { return Vector2{std::cos(a) * r, std::sin(a) * r}; };
    // Five corners a tooth: up the flank, across the top, down the flank, and one at the middle of
    // the gap so that the gap bends with the root circle. With 8 teeth the pitch is 45 degrees and
    // a tooth top spans 7.2 degrees either side of its centre.
    for (int i = 0; i < teeth; ++i) {
        float a = static_cast<float>(i) * pitch;
        v.push_back(polar(root, a - pitch * 0.27f));
        v.push_back(polar(outer, a - pitch * 0.16f));
        v.push_back(polar(outer, a + pitch * 0.16f));
        v.push_back(polar(root, a + pitch * 0.27f));
        v.push_back(polar(root, a + pitch * 0.5f));
    }
    return v;
}

// Icons are drawn in a unit square [-1, 1]^2; `unit` is pixels per unit.
float IconDistance(std::string_view name, Vector2 q) {
    // Distances here are in icon units, so the caller must scale them to pixels before using
    // Coverage. A constant subtracted from a polygon's distance grows it and rounds its corners;
    // on a segment it is half the stroke width.
    if (name == "star") {
        static const std::vector<Vector2> star = StarPoints(0.92f, 0.42f, 5);
        return SdPolygon(q + Vector2{0.0f, 0.06f}, star) - 0.05f;
    }
    // Shrinks and shifts the point into the heart's own space, which puts the tip near y -0.84,
    // then divides by the same 0.62 to get the distance back in icon units.
    if (name == "heart") return SdHeart({q.x * 0.62f, q.y * 0.62f + 0.52f}) / 0.62f;
    if (name == "arrow") {
        static const std::vector<Vector2> arrow{{-0.78f, -0.2f}, {0.12f, -0.2f}, {0.12f, -0.62f}, {0.82f, 0.0f},
                                                {0.12f, 0.62f},  {0.12f, 0.2f},  {-0.78f, 0.2f}};
        return SdPolygon(q, arrow) - 0.04f;
    }
    if (name == "cross")
        return std::min(SdSegment(q, {-0.6f, -0.6f}, {0.6f, 0.6f}), SdSegment(q, {-0.6f, 0.6f}, {0.6f, -0.6f})) - 0.17f;
    if (name == "check")
        return std::min(SdSegment(q, {-0.64f, 0.02f}, {-0.2f, -0.44f}), SdSegment(q, {-0.2f, -0.44f}, {0.68f, 0.5f})) -
               0.16f;
    if (name == "plus")
        return std::min(SdRoundedBox(q, {0.74f, 0.18f}, 0.08f), SdRoundedBox(q, {0.18f, 0.74f}, 0.08f));
    if (name == "play") {
        static const std::vector<Vector2> tri{{-0.44f, -0.64f}, {0.7f, 0.0f}, {-0.44f, 0.64f}};
        return SdPolygon(q, tri) - 0.12f;
    }
    if (name == "lock") {
        float body = SdRoundedBox(q - Vector2{0.0f, -0.34f}, {0.72f, 0.56f}, 0.14f);
        Vector2 key = q - Vector2{0.0f, -0.26f};
        float hole = std::min(SdCircle(key, 0.14f), SdBox(key - Vector2{0.0f, -0.2f}, {0.055f, 0.18f}));
        // Cuts the keyhole, a circle joined to a slot, out of the body.
        body = std::max(body, -hole);
        const float cy = 0.3f, r = 0.44f, t = 0.12f;
        float legs = std::min(SdSegment(q, {-r, cy}, {-r, -0.1f}), SdSegment(q, {r, cy}, {r, -0.1f})) - t;
        // Only the upper half of the ring is used; below cy the huge value leaves the straight
        // legs to win. They run down to -0.1, under the body's top edge at 0.22, so no gap shows.
        float arch = q.y >= cy ? std::fabs((q - Vector2{0.0f, cy}).magnitude() - r) - t : 1e9f;
        return std::min(body, std::min(legs, arch));
    }
    if (name == "speaker") {
        // A cone with two sound waves to its right.
        static const std::vector<Vector2> cone{{-0.86f, -0.26f}, {-0.5f, -0.26f}, {-0.06f, -0.66f},
                                               {-0.06f, 0.66f},  {-0.5f, 0.26f},  {-0.86f, 0.26f}};
        float d = SdPolygon(q, cone) - 0.06f;
        const Vector2 c = q - Vector2{-0.16f, 0.0f};
        for (float radius : {0.44f, 0.78f}) d = std::min(d, SdArc(c, radius, 0.9f) - 0.08f);
        return d;
    }
    if (name == "phone") {
        // A phone outline with a screen cut out, and short buzz marks on both
        // sides: the phone is vibrating.
        float body = SdRoundedBox(q, {0.36f, 0.72f}, 0.12f);
        float screen = SdRoundedBox(q - Vector2{0.0f, 0.04f}, {0.24f, 0.5f}, 0.04f);
        float d = std::max(body, -screen);
        d = std::min(d, SdCircle(q - Vector2{0.0f, -0.6f}, 0.06f) + 0.0f);
        for (float side : {-1.0f, 1.0f}) {
            d = std::min(d, SdSegment(q, {side * 0.56f, -0.3f}, {side * 0.56f, 0.3f}) - 0.07f);
            d = std::min(d, SdSegment(q, {side * 0.8f, -0.16f}, {side * 0.8f, 0.16f}) - 0.07f);
        }
        return d;
    }
    if (name == "battery") {
        // A battery lying on its side, terminal to the right, half full.
        float shell = SdRoundedBox(q - Vector2{-0.06f, 0.0f}, {0.76f, 0.44f}, 0.1f);
        float inside = SdRoundedBox(q - Vector2{-0.06f, 0.0f}, {0.62f, 0.3f}, 0.04f);
        float d = std::max(shell, -inside);
        // The terminal's left side, 0.78 - 0.08, meets the shell's right side at 0.7.
        d = std::min(d, SdRoundedBox(q - Vector2{0.78f, 0.0f}, {0.08f, 0.18f}, 0.04f));
        d = std::min(d, SdRoundedBox(q - Vector2{-0.36f, 0.0f}, {0.22f, 0.2f}, 0.03f));
        return d;
    }
    if (name == "gear") {
        static const std::vector<Vector2> gear = GearPoints(8, 0.94f, 0.7f);
        return std::max(SdPolygon(q, gear) - 0.02f, -SdCircle(q, 0.3f));
    }
    // Far outside any shape, so a name without a branch above paints nothing.
    return 1e9f;
}

}  // namespace

SpriteShapes::Painter SpriteShapes::Solid() {
    return [](uint8_t* dst, int stride, int w, int h) {
        // All bytes 255 is opaque white, which needs no premultiplying.
        for (int y = 0; y < h; ++y) std::fill_n(dst + static_cast<size_t>(y) * stride, w * 4, uint8_t{255});
    };
}

SpriteShapes::Painter SpriteShapes::RoundedRect(float radius) {
    return [radius](uint8_t* dst, int stride, int w, int h) {
        // One pixel is left free on each side so the soft edge is not cut off by the image border.
        Vector2 half{static_cast<float>(w) * 0.5f - 1.0f, static_cast<float>(h) * 0.5f - 1.0f};
        Fill(dst, stride, w, h, [&](Vector2 p) { return Layer(Coverage(SdRoundedBox(p, half, radius)), 1, 1, 1); });
    };
}

SpriteShapes::Painter SpriteShapes::Circle() {
    return [](uint8_t* dst, int stride, int w, int h) {
        float r = static_cast<float>(std::min(w, h)) * 0.5f - 1.0f;
        Fill(dst, stride, w, h, [&](Vector2 p) { return Layer(Coverage(SdCircle(p, r)), 1, 1, 1); });
    };
}

SpriteShapes::Painter SpriteShapes::Ring(float thickness) {
    return [thickness](uint8_t* dst, int stride, int w, int h) {
        float outer = static_cast<float>(std::min(w, h)) * 0.5f - 1.0f;
        // Thickness 14 in a 128 pixel image gives outer 63 and mid 56, a band from 49 to 63. The
        // upper limit keeps the inner radius from going negative.
        float t = std::clamp(thickness, 1.0f, outer);
        float mid = outer - t * 0.5f;
        Fill(dst, stride, w, h, [&](Vector2 p) {
            return Layer(Coverage(std::fabs(p.magnitude() - mid) - t * 0.5f), 1, 1, 1);
        });
    };
}

SpriteShapes::Painter SpriteShapes::Shadow(float radius, float blur) {
    return [radius, blur](uint8_t* dst, int stride, int w, int h) {
        // Leaves room for the fade: size 120 with blur 24 gives a half size of 34.
        Vector2 half{static_cast<float>(w) * 0.5f - blur - 2.0f, static_cast<float>(h) * 0.5f - blur - 2.0f};
        float sigma = std::max(blur / 2.5f, 0.5f);
        Fill(dst, stride, w, h, [&](Vector2 p) {
            float d = SdRoundedBox(p, half, radius);
            // A Gaussian-blurred edge: opacity is one half on the outline, nears 1 inside, and has
            // dropped to about 0.006 at a distance of blur, 2.5 sigma out.
            return Layer(0.5f * std::erfc(d / (sigma * std::sqrt(2.0f))), 1, 1, 1);
        });
    };
}

SpriteShapes::Painter SpriteShapes::Glow() {
    return [](uint8_t* dst, int stride, int w, int h) {
        float r = static_cast<float>(std::min(w, h)) * 0.5f - 1.0f;
        Fill(dst, stride, w, h, [&](Vector2 p) {
            float t = Mathf::Clamp01(1.0f - p.magnitude() / r);
            // A smoothstep falloff: 1 at the centre, 0.5 halfway and 0 at the rim, flat at both
            // ends so neither shows a visible edge.
            return Layer(t * t * (3.0f - 2.0f * t), 1, 1, 1);
        });
    };
}

// Keep this list in step with the shapes: Icon refuses a name that is not here, and one listed
// without a shape comes out transparent. The coin has its own branch in Icon because it is
// coloured.
bool SpriteShapes::IsIcon(std::string_view name) {
    static const std::array<std::string_view, 13> icons{"star", "heart", "arrow",   "cross", "check",
                                                        "lock", "coin",  "gear",    "play",  "plus",
                                                        "speaker", "phone", "battery"};
    return std::find(icons.begin(), icons.end(), name) != icons.end();
}

SpriteShapes::Painter SpriteShapes::Icon(std::string_view name) {
    if (!IsIcon(name)) return {};
    // A copy, since the view's text may be gone by the time the painter runs.
    std::string icon(name);
    return [icon](uint8_t* dst, int stride, int w, int h) {
        const float unit = static_cast<float>(std::min(w, h)) * 0.5f - 3.0f;  // pixels per unit
        if (icon == "coin") {
            static const std::vector<Vector2> star = StarPoints(0.4f, 0.18f, 5);
            Fill(dst, stride, w, h, [&](Vector2 p) {
                Vector2 q = p / unit;
                // Runs from 0 at the bottom to 1 at the top, making the coin's face lighter
                // upwards: its green goes from 0.68 to 0.84.
                float lift = Mathf::Clamp01((q.y + 1.0f) * 0.5f);
                // Layers go from back to front: dark rim, face, engraved ring, star. Each distance
                // is multiplied by unit so its edge stays about one pixel soft.
                Rgba c = Layer(Coverage(SdCircle(q, 1.0f) * unit), 0.78f, 0.47f, 0.06f);
                c = Over(Layer(Coverage(SdCircle(q, 0.84f) * unit), 1.0f, 0.68f + 0.16f * lift, 0.1f + 0.2f * lift), c);
                c = Over(Layer(Coverage((std::fabs(q.magnitude() - 0.66f) - 0.035f) * unit), 0.86f, 0.55f, 0.08f), c);
                c = Over(Layer(Coverage((SdPolygon(q + Vector2{0.0f, 0.03f}, star) - 0.02f) * unit), 1.0f, 0.93f, 0.6f),
                         c);
                return c;
            });
            return;
        }
        // The point is divided by unit to reach icon space and the distance multiplied back into
        // pixels; at 128 pixels unit is 61.
        Fill(dst, stride, w, h, [&](Vector2 p) { return Layer(Coverage(IconDistance(icon, p / unit) * unit), 1, 1, 1); });
    };
}

}  // namespace Pellmoor::Platform
