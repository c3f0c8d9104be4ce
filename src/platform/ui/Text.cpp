/*
 * Turns a label's text and settings into quads for a UI mesh. Drawing starts from a cached layout,
 * which is rebuilt when the text, the settings or the rectangle differ from those it was made
 * with. Laid glyphs become quads from the glyph atlas, or from a sprite page for inline sprites;
 * the shadow pass is added first, then the faces, then the caret. Scroll and clipping are applied
 * while the quads are built, so scrolling a text field needs no new layout.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace Pellmoor::Platform {

namespace {
constexpr float kFakeItalicSlant = 0.2f;
constexpr float kFakeBoldDilate = 0.1f;
constexpr float kComposedDilate = 0.05f;  // composed Hangul: its jamo are drawn smaller, so thinner
constexpr float kMaxOutline = 0.45f;

// Non-finite input becomes 0 before the clamp, and lround rounds to the nearest step: 0.5 gives
// 127.5 and is stored as 128.
uint8_t To8(float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(std::isfinite(f) ? f : 0.0f) * 255.0f)); }

// The outline colour is stored premultiplied: (1, 0.5, 0) at alpha 0.5 becomes 128, 64, 0 with
// alpha 128.
void SetOutline(UiVertex& v, const Color& c) {
    float a = Mathf::Clamp01(c.a);
    v.outlineR = To8(c.r * a);
    v.outlineG = To8(c.g * a);
    v.outlineB = To8(c.b * a);
    v.outlineA = To8(a);
}
}  // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
    t.PELLMOOR_FIELD(text)
        .PELLMOOR_FIELD(fontSize)
        .PELLMOOR_FIELD(fontStyle)
        .PELLMOOR_FIELD(alignment)
        .PELLMOOR_FIELD(horizontalOverflow)
        .PELLMOOR_FIELD(verticalOverflow)
        .PELLMOOR_FIELD(lineSpacing)
        .PELLMOOR_FIELD(richText)
        .PELLMOOR_FIELD(resizeTextForBestFit)
        .PELLMOOR_FIELD(resizeTextMinSize)
        .PELLMOOR_FIELD(resizeTextMaxSize)
        .PELLMOOR_FIELD(outlineWidth)
        .PELLMOOR_FIELD(outlineColor)
        .PELLMOOR_FIELD(shadow)
        .PELLMOOR_FIELD(shadowColor)
        .PELLMOOR_FIELD(shadowOffset)
        .PELLMOOR_FIELD(shadowSoftness);
}

TextSettings Text::settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    // The colour is part of the settings because the layout stores a colour in each glyph,
    // starting from this one.
    s.color = color;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    s.richText = richText;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return s;
}

const TextLayoutResult& Text::layout() {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    TextSettings s = settings();
    // The inputs are saved next to the result, so the next call compares against what was really
    // laid out. The returned reference points into this cache, and a later rebuild changes what it
    // shows.
    if (!_layoutValid || _layoutText != text || !(_layoutSettings == s) || !(_layoutRect == r)) {
        _layout = TextLayout::Layout(text, s, r);
        _layoutText = text;
        _layoutSettings = s;
        _layoutRect = r;
        _layoutValid = true;
    }
    return _layout;
}

float Text::preferredWidth() const { return TextLayout::PreferredWidth(text, settings()); }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // A width of -1 turns wrapping off, so the height then counts just the lines made by explicit
    // line breaks.
    float wrap = (horizontalOverflow == HorizontalWrapMode::Wrap && rt) ? rt->rect().width : -1.0f;
    return TextLayout::PreferredHeight(text, settings(), wrap);
}

void Text::SetCaret(int index, const Color& caretColor, float caretWidth) {
    // The index is stored unchecked; CaretAt clamps it when the mesh is built, so it may exceed
    // the length of a text that has since become shorter.
    _caret = index;
    _caretColor = caretColor;
    _caretWidth = caretWidth;
}

void Text::SetScroll(float offsetX, bool clip) {
    _scrollX = std::isfinite(offsetX) ? offsetX : 0.0f;
    _clip = clip;
}

void Text::PopulateMesh(UiMesh& mesh, float alpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextLayoutResult& L = layout();
    const Matrix4x4& m = rt->localToWorldMatrix();
    const Rect r = rt->rect();
    const Color tintColor = tint();
    GlyphAtlas& atlas = GlyphAtlas::Get();
    const float raster = static_cast<float>(GlyphAtlas::kRasterSize);
    const float spread = static_cast<float>(GlyphAtlas::kSpread);
    const float scroll = _scrollX;

    // Glyphs are dropped whole, not cut: one is skipped when its advance cell sticks out of the
    // rectangle by more than 0.01. With the left edge at 0 and a scroll of 5, a character laid at
    // x 3 starts at -2 and is left out.
    auto clipped = [&](const LaidGlyph& g) {
        if (!_clip) return false;
        const CharPlace& c = L.chars[static_cast<size_t>(g.charIndex)];
        float x0 = c.x - scroll, x1 = x0 + c.advance;
        return x0 < r.xMin() - 0.01f || x1 > r.xMax() + 0.01f;
    };

    auto emit = [&](const LaidGlyph& g, Vector2 offset, Color face, Color outline, float soft) {
        if (g.isSprite) {
            const Sprite* s = g.sprite;
            float x0 = g.x - scroll + offset.x, x1 = x0 + g.spriteWidth;
            float y0 = g.y + g.spriteBottom + offset.y, y1 = g.y + g.spriteTop + offset.y;
            UiVertex q[4] = {Vertex(m, {x0, y0}, s->UvAt(0, 0), face), Vertex(m, {x0, y1}, s->UvAt(0, 1), face),
                             Vertex(m, {x1, y1}, s->UvAt(1, 1), face), Vertex(m, {x1, y0}, s->UvAt(1, 0), face)};
            // The last two arguments choose the texture: a sprite page with -1 for the glyph page
            // here, and the reverse for glyph quads below.
            mesh.AddQuad(q, s->page(), -1);
            return;
        }
        const GlyphAtlas::Entry* e = atlas.Find(g.key);
        // A glyph with no atlas entry, no pixels or no page adds no quad; the remaining glyphs are
        // still drawn.
        if (!e || e->empty || e->page < 0) return;
        const GlyphAtlas::Page& page = atlas.page(e->page);
        const float f = g.size / raster;  // canvas units per raster pixel
        float x0 = g.x - scroll + offset.x + static_cast<float>(e->left) * f;
        float x1 = x0 + static_cast<float>(e->width) * f;
        float y1 = g.y + offset.y + static_cast<float>(e->top) * f;
        float y0 = y1 - static_cast<float>(e->height) * f;
        float u0 = static_cast<float>(e->x) / static_cast<float>(page.width);
        float u1 = static_cast<float>(e->x + e->width) / static_cast<float>(page.width);
        float v0 = static_cast<float>(e->y) / static_cast<float>(page.height);  // top row
        float v1 = static_cast<float>(e->y + e->height) / static_cast<float>(page.height);
        float slant = g.fakeItalic ? kFakeItalicSlant : 0.0f;
        float base = g.y + offset.y;
        auto corner = [&](float x, float y, float u, float v) {
            // The shear is measured from the baseline, so the foot of the letter stays in place: a
            // corner 30 units above it moves 6 to the right, one 10 units below it moves 2 to the
            // left.
            UiVertex vert = Vertex(m, {x + slant * (y - base), y}, {u, v}, face);
            SetOutline(vert, outline);
            vert.mode = 1.0f;
            vert.dilate = (g.fakeBold ? kFakeBoldDilate : 0.0f) +
                          (g.key.face == Font::kHangulFace ? kComposedDilate : 0.0f);
            // The outline width is converted from canvas units to raster pixels, then to a
            // fraction of twice the spread, so it looks equally wide at every font size. If f were
            // 0.5 and the spread 8, a width of 2 would be 4 pixels and give 0.25. The cap limits
            // how wide an outline can get.
            float outlinePx = std::max(0.0f, std::isfinite(outlineWidth) ? outlineWidth : 0.0f) / f;
            vert.outline = std::min(kMaxOutline, outlinePx / (2.0f * spread));
            vert.softness = soft;
            return vert;
        };
        // Atlas rows run downwards while canvas y runs upwards, so the bottom corners take v1 and
        // the top corners v0.
        UiVertex q[4] = {corner(x0, y0, u0, v1), corner(x0, y1, u0, v0), corner(x1, y1, u1, v0),
                         corner(x1, y0, u1, v1)};
        mesh.AddQuad(q, -1, e->page);
    };

    auto faceColor = [&](const LaidGlyph& g) {
        Color c = g.color * tintColor;
        c.a *= alpha;
        return c;
    };
    Color outline = outlineColor * tintColor;
    outline.a *= alpha;
    if (outlineWidth <= 0.0f) outline = Color::clear();

    if (shadow && shadowColor.a > 0.0f) {
        Color sc = shadowColor * tintColor;
        sc.a *= alpha;
        // Softness 0..1 is scaled to 0..0.2, so the default of 0.5 reaches the vertices as 0.1.
        float soft = Mathf::Clamp01(std::isfinite(shadowSoftness) ? shadowSoftness : 0.0f) * 0.2f;
        for (const LaidGlyph& g : L.glyphs) {
            if (clipped(g)) continue;
            Color gc = sc;
            // The shadow keeps its own colour but follows the glyph's alpha: a glyph at 0.5 gets a
            // face shadow half as strong.
            if (!g.isSprite) gc.a *= Mathf::Clamp01(g.color.a);
            // Passing the shadow colour as the outline makes the shadow as wide as the outlined
            // glyph.
            emit(g, shadowOffset, gc, outlineWidth > 0.0f ? sc : Color::clear(), soft);
        }
    }
    for (const LaidGlyph& g : L.glyphs) {
        if (clipped(g)) continue;
        // Sprites are drawn in white to keep their own colours; only the alpha of the tint and of
        // the label reaches them.
        Color c = g.isSprite ? Color{1, 1, 1, alpha * tintColor.a} : faceColor(g);
        emit(g, {0, 0}, c, outline, 0.0f);
    }

    if (_caret >= 0) {
        float x = 0, top = 0, h = 0;
        if (!L.CaretAt(_caret, x, top, h)) {
            x = r.xMin();
            top = r.yMax();
            h = fontSize * 1.2f;
        }
        x -= scroll;
        const Sprite* white = Sprite::White();
        if (white) {
            Color c = _caretColor;
            c.a *= alpha;
            float x0 = x - _caretWidth * 0.5f, x1 = x + _caretWidth * 0.5f;
            // All four corners sample the middle of the white sprite, so the caret is a flat fill
            // whatever its size.
            Vector2 uv = white->UvAt(0.5f, 0.5f);
            UiVertex q[4] = {Vertex(m, {x0, top - h}, uv, c), Vertex(m, {x0, top}, uv, c), Vertex(m, {x1, top}, uv, c),
                             Vertex(m, {x1, top - h}, uv, c)};
            mesh.AddQuad(q, white->page(), -1);
        }
    }
}

}  // namespace Pellmoor::Platform
