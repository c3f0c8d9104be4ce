#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Pellmoor::Platform {

// A glyph of one of the font faces.
struct GlyphKey {
    uint16_t face = 0;
    uint32_t glyph = 0;
    bool operator==(const GlyphKey&) const = default;
    uint64_t Packed() const { return (static_cast<uint64_t>(face) << 32) | glyph; }
};

// Glyph placement in em units (1 em = the font size), y up from the baseline.
struct GlyphMetrics {
    float advance = 0.0f;
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool empty = true;  // nothing to draw (spaces, controls)
};

struct ResolvedGlyph {
    GlyphKey key;
    bool fakeBold = false;    // the face has no bold: thicken when drawing
    bool fakeItalic = false;  // the face has no italic: slant when drawing
    bool valid = false;       // false only when no font could be loaded
};

// A glyph as a signed distance field: 0.5 (128) on the outline, more inside.
struct SdfBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pixels (at the raster size) from the pen position to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top edge
    std::vector<uint8_t> pixels;  // rows top to bottom
};

// The label fonts, through FreeType: DejaVu Sans (regular, bold, oblique,
// bold oblique) for Latin, Greek and Cyrillic, Droid Sans Fallback for
// Chinese and Japanese, then a Korean face when one is installed (Nanum,
// Noto CJK, Un or Baekmuk), then Symbola for emoji and pictographs when
// installed. The face is chosen per code point. Hangul
// syllables missing from every face are composed from Droid's conjoining
// jamo, so Korean text never shows blank. A code point no face has shows
// the main face's missing-glyph box. Missing font files are logged once;
// text then measures with a default advance and draws nothing.
class Font {
public:
    static Font& Get();
    ~Font();

    ResolvedGlyph Resolve(char32_t codePoint, bool bold, bool italic);
    const GlyphMetrics& Metrics(const GlyphKey& key);
    // Kerning between two glyphs of the same face, in em.
    float Kerning(const GlyphKey& left, const GlyphKey& right);

    // Line metrics of the main face, in em.
    float ascender() const { return _ascender; }
    float descender() const { return _descender; }
    float lineHeight() const { return _lineHeight; }
    bool available() const { return _available; }

    // Renders a glyph as a distance field at `pixelSize` pixels per em with
    // `spread` pixels of distance on either side of the outline; false when
    // the glyph has nothing to draw.
    bool RenderSdf(const GlyphKey& key, int pixelSize, int spread, SdfBitmap& out);
    // The size RenderSdf's bitmap will have (false: nothing to draw).
    bool SdfSize(const GlyphKey& key, int pixelSize, int spread, int& width, int& height);

    // Face index of composed Hangul syllables (the glyph is the code point).
    static constexpr uint16_t kHangulFace = 0xFFFF;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> _impl;
    float _ascender = 0.93f;
    float _descender = -0.24f;
    float _lineHeight = 1.17f;
    bool _available = false;
};

}  // namespace Pellmoor::Platform
