/*
 * Turns a sprite and a rectangle into textured quads, drawn whole, in nine slices or partly
 * filled. PopulateMesh resolves the sprite by name, combines colour, tint and alpha, settles the
 * type and the rectangle, then takes one branch per type. Simple, sliced and straight fills go
 * through AddRect, which pairs a piece of the rectangle with the matching fraction of the sprite.
 * Radial fills build a fan around the centre instead.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace Pellmoor::Platform {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.PELLMOOR_FIELD(sprite)
        .PELLMOOR_FIELD_AS("imageType", type)  // "type" names the component in content
        .PELLMOOR_FIELD(fillMethod)
        .PELLMOOR_FIELD(fillOrigin)
        .PELLMOOR_FIELD(fillAmount)
        .PELLMOOR_FIELD(fillClockwise)
        .PELLMOOR_FIELD(fillCenter)
        .PELLMOOR_FIELD(preserveAspect)
        .PELLMOOR_FIELD(pixelsPerUnitMultiplier);
}

// Looks the sprite up again only when the name differs from the last one resolved, so calling this
// for every mesh and layout query stays cheap.
const Sprite* Image::activeSprite() const {
    if (sprite.empty()) return nullptr;
    if (sprite != _resolvedName) {
        _resolvedName = sprite;
        _resolved = Sprite::Find(sprite);
    }
    return _resolved;
}

float Image::preferredWidth() const {
    const Sprite* s = activeSprite();
    return s ? s->size().x : -1.0f;
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite();
    return s ? s->size().y : -1.0f;
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->size().y);
}

namespace {

struct Ctx {
    UiMesh& mesh;
    const Matrix4x4& m;
    const Sprite& sprite;
    Color color;
    Rect rect;
};

// A rectangle of local space showing the fractions (fx0, fy0)..(fx1, fy1) of the sprite.
template <class VertexFn>
void AddRect(Ctx& c, float x0, float y0, float x1, float y1, float fx0, float fy0, float fx1, float fy1, VertexFn vertex) {
    // Callers rely on this to drop empty pieces, such as the side columns of a sprite whose left
    // and right borders are zero.
    if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) return;
    UiVertex q[4] = {vertex({x0, y0}, c.sprite.UvAt(fx0, fy0)), vertex({x0, y1}, c.sprite.UvAt(fx0, fy1)),
                     vertex({x1, y1}, c.sprite.UvAt(fx1, fy1)), vertex({x1, y0}, c.sprite.UvAt(fx1, fy0))};
    c.mesh.AddQuad(q, c.sprite.page(), -1);
}

// Shrinks one side of the rectangle to the sprite's ratio and shares out the spare space by the
// pivot. A 200 x 100 sprite in a 100 x 100 rectangle becomes 50 high, and pivot 0.5 moves it up by
// 25. Empty sizes return the rectangle unchanged, which avoids dividing by zero.
Rect FitAspect(const Rect& r, const Sprite& s, Vector2 pivot) {
    Vector2 size = s.size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = size.x / size.y;
    float rectRatio = r.width / r.height;
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y = r.y + (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x = r.x + (r.width - out.width) * pivot.x;
    }
    return out;
}

}  // namespace

void Image::PopulateMesh(UiMesh& mesh, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Sprite* s = activeSprite();
    // Without a sprite the image is drawn as a plain rectangle in its colour.
    if (!s) s = Sprite::White();
    if (!s) return;
    Color c = color * tint();
    c.a *= alpha;
    // Written as a negation so that a NaN alpha is rejected as well.
    if (!(c.a > 0.0f)) return;
    const Matrix4x4& m = rt->localToWorldMatrix();
    Rect r = rt->rect();
    Ctx ctx{mesh, m, *s, c, r};
    auto vertex = [&](Vector2 local, Vector2 uv) { return Vertex(m, local, uv, c); };

    ImageType kind = type;
    Vector4 border = s->border();
    // With no border there is nothing to slice. Changing the type before the next line also lets
    // preserveAspect apply, which sliced images ignore.
    if (kind == ImageType::Sliced && border.x + border.y + border.z + border.w <= 0.0f) kind = ImageType::Simple;
    if (kind != ImageType::Sliced && preserveAspect) r = FitAspect(r, *s, rt->pivot());

    if (kind == ImageType::Simple) {
        AddRect(ctx, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, vertex);
        return;
    }
    if (kind == ImageType::Sliced) {
        float ppu = (std::isfinite(pixelsPerUnitMultiplier) && pixelsPerUnitMultiplier > 0.01f) ? pixelsPerUnitMultiplier : 1.0f;
        // The border holds left, bottom, right, top. A multiplier of 2 draws it half as thick.
        float bl = border.x / ppu, bb = border.y / ppu, br = border.z / ppu, bt = border.w / ppu;
        // Borders too wide for the rectangle shrink in proportion: 30 + 30 in a width of 40 gives
        // k = 2/3 and 20 each, leaving the middle column empty.
        if (bl + br > r.width && bl + br > 0) {
            float k = std::max(0.0f, r.width) / (bl + br);
            bl *= k;
            br *= k;
        }
        if (bb + bt > r.height && bb + bt > 0) {
            float k = std::max(0.0f, r.height) / (bb + bt);
            bb *= k;
            bt *= k;
        }
        Vector2 size = s->size();
        float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
        // Taken from the unscaled border, so thinner corners show the whole corner art scaled down
        // and not cropped. A border of 10 on a sprite 40 wide puts the cut at 0.25.
        float us[4] = {0, border.x / size.x, 1 - border.z / size.x, 1};
        float vs[4] = {0, border.y / size.y, 1 - border.w / size.y, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                AddRect(ctx, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], vertex);
            }
        return;
    }

    // Filled.
    float amount = std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.0f;
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Horizontal) {
        // Origin 1 fills from the right, other values from the left. The sprite is uncovered, not
        // squeezed: amount 0.25 from the left shows its left quarter.
        if (fillOrigin == 1)
            AddRect(ctx, r.xMax() - r.width * amount, r.yMin(), r.xMax(), r.yMax(), 1 - amount, 0, 1, 1, vertex);
        else
            AddRect(ctx, r.xMin(), r.yMin(), r.xMin() + r.width * amount, r.yMax(), 0, 0, amount, 1, vertex);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 1)
            AddRect(ctx, r.xMin(), r.yMax() - r.height * amount, r.xMax(), r.yMax(), 0, 1 - amount, 1, 1, vertex);
        else
            AddRect(ctx, r.xMin(), r.yMin(), r.xMax(), r.yMin() + r.height * amount, 0, 0, 1, amount, vertex);
        return;
    }
    // A complete circle needs no fan; one quad covers it.
    if (amount >= 1.0f) {
        AddRect(ctx, r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1, vertex);
        return;
    }
    // Radial: a fan of triangles from the centre over the swept part of the
    // outline. Angles are taken in the image's own square space (corners at
    // 45 degrees), so a fill of 1/8 always reaches a corner whatever the
    // aspect; corners inside the sweep split the fan.
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    if (hx <= 0 || hy <= 0) return;
    const Vector2 centre = r.center();
    // Start angles by origin: bottom, right, top, left, with 0 degrees pointing right and angles
    // growing counterclockwise.
    static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * amount;
    const float corners[4] = {45.0f, 135.0f, 225.0f, 315.0f};
    // Holds degrees swept from the start in the fill direction, not absolute angles. From the top,
    // clockwise at amount 0.25, it ends up as 0, 45, 90, which makes two triangles.
    std::vector<float> params{0.0f};
    for (float a : corners) {
        float p = fillClockwise ? start - a : a - start;
        // fmod keeps the sign of its input, so 360 is added and the remainder taken again.
        // Clockwise from 90, the corner at 225 gives -135 and then 225.
        p = std::fmod(std::fmod(p, 360.0f) + 360.0f, 360.0f);
        // Strict bounds keep a corner lying exactly on either end from being added twice.
        if (p > 0.0f && p < sweep) params.push_back(p);
    }
    params.push_back(sweep);
    // Corners are gathered in counterclockwise order, which need not match the sweep; the fan
    // needs them rising.
    std::sort(params.begin(), params.end());
    auto onOutline = [&](float param) {
        float a = (start + (fillClockwise ? -param : param)) * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Stretches the direction until its larger component is 1, which puts it on the unit
        // square. At 45 degrees both are about 0.707 and t is 1.414, so the point lands on the
        // corner (hx, hy).
        float t = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return centre + Vector2{d.x * t * hx, d.y * t * hy};
    };
    auto uvOf = [&](Vector2 p) { return s->UvAt((p.x - r.xMin()) / r.width, (p.y - r.yMin()) / r.height); };
    UiVertex cv = vertex(centre, uvOf(centre));
    for (size_t i = 0; i + 1 < params.size(); ++i) {
        Vector2 a = onOutline(params[i]);
        Vector2 b = onOutline(params[i + 1]);
        // AddQuad takes four vertices, so the last one is repeated; the quad's second triangle
        // then has no area and only the fan's slice shows.
        UiVertex q[4] = {cv, vertex(a, uvOf(a)), vertex(b, uvOf(b)), vertex(b, uvOf(b))};
        mesh.AddQuad(q, s->page(), -1);
    }
}

}  // namespace Pellmoor::Platform
