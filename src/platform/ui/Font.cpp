/*
 * Opens a fixed set of font faces through fontconfig and FreeType, picks a face for each
 * character, and renders single glyphs as signed distance fields. Resolve turns a character and
 * style into a glyph key, which Metrics, Kerning, SdfSize and RenderSdf then take. Metrics and
 * kerning are in em and so serve every pixel size; the two SDF calls scale the metrics through the
 * same bounds, so the size reported matches the bitmap rendered. Hangul syllables that no loaded
 * face has are composed from separate jamo. Faces are opened once in the constructor, and resolved
 * glyphs and metrics stay cached.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

namespace {

// Positions in Impl::faces, so the first five must keep the order of kMainFaces. Optional Korean
// and symbol faces follow from FirstExtra on, in the order they were found.
enum FaceIndex : uint16_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3, Fallback = 4, FirstExtra = 5 };

// The faces, asked of fontconfig by family and style, with the Debian paths
// of the shipped font packages as the fallback when fontconfig has no
// answer (or no configuration).
struct FaceWanted {
    const char* pattern;   // a fontconfig pattern
    const char* family;    // the family a match must have to be taken as is
    const char* fallback;  // a known file
};

const FaceWanted kMainFaces[] = {
    {"DejaVu Sans:weight=regular:slant=roman", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans:weight=bold:slant=roman", "DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVu Sans:weight=regular:slant=oblique", "DejaVu Sans",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf"},
    {"DejaVu Sans:weight=bold:slant=oblique", "DejaVu Sans",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"},
    {"Droid Sans Fallback", "Droid Sans Fallback", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
};

// Faces with Hangul, used when installed (the first one found).
const FaceWanted kKoreanFaces[] = {
    {"NanumGothic", "NanumGothic", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"},
    {"NanumBarunGothic", "NanumBarunGothic", "/usr/share/fonts/truetype/nanum/NanumBarunGothic.ttf"},
    {"Noto Sans CJK KR", "Noto Sans CJK KR", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
    {"UnDotum", "UnDotum", "/usr/share/fonts/truetype/unfonts-core/UnDotum.ttf"},
    {"Baekmuk Gulim", "Baekmuk Gulim", "/usr/share/fonts/truetype/baekmuk/gulim.ttf"},
};

// The file fontconfig matches for a pattern; `exact` tells whether the
// match is of the family asked for (fontconfig always answers something).
std::string FontconfigFile(const char* pattern, const char* family, bool& exact) {
    // Returns an empty path when fontconfig cannot start or has no match; exact is then false as
    // well.
    exact = false;
    static const bool ready = FcInit() == FcTrue;
    if (!ready) return {};
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) return {};
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // rules, the second fills in what the pattern left open.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    std::string file;
    if (match) {
        // These strings belong to match, so they are copied or compared before it is destroyed.
        FcChar8* path = nullptr;
        FcChar8* found = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
            exact = std::string(reinterpret_cast<const char*>(found)) == family;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

// Faces with emoji and other pictographs, in outline (monochrome) form like
// every other face here: a name typed with an emoji shows it instead of a
// missing-glyph box. Used when installed (the first one found).
const FaceWanted kSymbolFaces[] = {
    {"Symbola", "Symbola", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"},
    {"Symbola", "Symbola", "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf"},
};

// The outline is rasterized at twice the final size in each direction, so every distance field
// pixel averages 2 x 2 = 4 samples.
constexpr int kOversample = 2;

// Control characters, zero-width spaces and joiners, the byte order mark and the emoji variation
// selector. Caught before the face lookup, so they never show up as missing-glyph boxes.
bool IsZeroWidth(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x200B || cp == 0x200C || cp == 0x200D ||
           cp == 0x2060 || cp == 0xFEFF || cp == 0xFE0F;
}

// The 19 x 21 x 28 = 11172 precomposed syllables; HangulLayout's arithmetic holds only inside this
// range.
bool IsHangulSyllable(char32_t cp) { return cp >= 0xAC00 && cp <= 0xD7A3; }

// A coverage raster, rows bottom to top (FreeType's direction).
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Called by FreeType with the covered runs of one row. Rows and runs are clipped to the raster, so
// nothing is written outside pixels.
void SpanToCoverage(int y, int count, const FT_Span* spans, void* user) {
    auto* c = static_cast<Coverage*>(user);
    if (y < 0 || y >= c->height) return;
    uint8_t* row = c->pixels.data() + static_cast<size_t>(y) * c->width;
    for (int i = 0; i < count; ++i) {
        int x0 = std::max(0, static_cast<int>(spans[i].x));
        int x1 = std::min(c->width, static_cast<int>(spans[i].x) + static_cast<int>(spans[i].len));
        // Keeps the larger value, so jamo drawn one after another into the same raster can overlap
        // without erasing each other or overflowing a byte.
        for (int x = x0; x < x1; ++x) row[x] = std::max(row[x], spans[i].coverage);
    }
}

// Direct mode hands spans to the callback instead of filling a bitmap. The target must already
// have its size, and the outline must be in 1/64 pixels with the raster's lower left corner at the
// origin.
bool RenderOutline(FT_Library lib, FT_Outline* outline, Coverage& target) {
    FT_Raster_Params params{};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = SpanToCoverage;
    params.user = &target;
    params.clip_box = {0, 0, target.width, target.height};
    return FT_Outline_Render(lib, outline, &params) == 0;
}

// Squared distance transform of one line (Felzenszwalb and Huttenlocher).
void DistanceLine(const double* f, int n, double* d, int* v, double* z) {
    // For every q this finds the smallest (q - p)^2 + f[p] over all p, as the lower envelope of
    // one parabola per position. v holds the positions of the parabolas on the envelope and z the
    // borders between them, so z needs n + 1 entries. A line of {0, 1e12, 1e12} gives {0, 1, 4}.
    const double inf = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        double s = ((f[q] + double(q) * q) - (f[v[k]] + double(v[k]) * v[k])) / (2.0 * q - 2.0 * v[k]);
        // The new parabola overtakes the last one before that one even begins, so the last is
        // hidden and dropped. z[0] is minus infinity, which stops this at the first parabola.
        while (s <= z[k]) {
            --k;
            s = ((f[q] + double(q) * q) - (f[v[k]] + double(v[k]) * v[k])) / (2.0 * q - 2.0 * v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    // Positions only rise, so the envelope index only moves forward and the pass stays linear.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = (double(q) - v[k]) * (double(q) - v[k]) + f[v[k]];
    }
}

// Euclidean distance from every pixel to the nearest pixel where `feature` holds.
std::vector<double> DistanceField(const Coverage& c, bool insideIsFeature) {
    // Runs the line transform down the columns, then along the rows, on squared distances; the
    // root is taken last. A nearest feature 3 pixels across and 4 up gives 16 after the columns, 9
    // + 16 = 25 after the rows, and 5 in the end.
    const int w = c.width, h = c.height, n = std::max(w, h);
    // Larger than any real squared distance, yet finite: subtracting two infinities in
    // DistanceLine would give NaN.
    const double big = 1e12;
    std::vector<double> grid(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < grid.size(); ++i) {
        // Half coverage or more counts as inside. ToSdf tests with the same limit, and the two
        // must agree.
        bool inside = c.pixels[i] >= 128;
        grid[i] = (inside == insideIsFeature) ? 0.0 : big;
    }
    std::vector<double> f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
        DistanceLine(f.data(), h, d.data(), v.data(), z.data());
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        double* row = grid.data() + static_cast<size_t>(y) * w;
        std::copy(row, row + w, f.begin());
        DistanceLine(f.data(), w, d.data(), v.data(), z.data());
        for (int x = 0; x < w; ++x) row[x] = std::sqrt(d[x]);
    }
    return grid;
}

// Turns an oversampled coverage raster into a distance field at 1/k of its
// resolution.
void ToSdf(const Coverage& hi, int k, int spread, SdfBitmap& out) {
    std::vector<double> toInside = DistanceField(hi, true);    // outside pixels: distance to the shape
    std::vector<double> toOutside = DistanceField(hi, false);  // inside pixels: distance to the background
    // Divides without remainder, since RenderSdf makes both sides multiples of k.
    out.width = hi.width / k;
    out.height = hi.height / k;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    // Maps spread final pixels on either side of the edge to the range 0 to 1. With spread 4 and k
    // 2 it is 1/16, so 8 raster pixels inside give 1.0, 8 outside give 0.0, and the edge itself
    // 0.5. spread must be above zero.
    const double scale = 1.0 / (2.0 * spread * k);
    for (int by = 0; by < out.height; ++by) {
        for (int bx = 0; bx < out.width; ++bx) {
            double sum = 0;
            for (int sy = 0; sy < k; ++sy)
                for (int sx = 0; sx < k; ++sx) {
                    size_t i = static_cast<size_t>(by * k + sy) * hi.width + static_cast<size_t>(bx * k + sx);
                    bool inside = hi.pixels[i] >= 128;
                    // Distances run between pixel centres while the edge lies halfway between
                    // them. Taking off 0.5 gives the two pixels beside an edge +0.5 and -0.5
                    // instead of a jump from +1 to -1.
                    sum += inside ? (toOutside[i] - 0.5) : -(toInside[i] - 0.5);
                }
            double signedDistance = sum / (k * k);
            double value = std::clamp(0.5 + signedDistance * scale, 0.0, 1.0);
            // Coverage rows run bottom to top; the bitmap's run top to bottom.
            out.pixels[static_cast<size_t>(out.height - 1 - by) * out.width + bx] =
                static_cast<uint8_t>(std::lround(value * 255.0));
        }
    }
}

// Where the jamo of a composed syllable go, in em.
struct JamoBox {
    // Measured from the pen position on the baseline with y upwards, so a negative y0 reaches
    // below the baseline.
    float x0, y0, x1, y1;
    float stretchX = 1.25f;  // how much wider / taller than uniform the jamo may get
    float stretchY = 1.25f;
};

}  // namespace

struct Font::Impl {
    FT_Library lib = nullptr;
    std::vector<FT_Face> faces;  // by FaceIndex; null when missing
    // Keyed by character and style, while metrics is keyed by the packed glyph key, so characters
    // that resolve to the same glyph share one metrics entry.
    std::unordered_map<uint64_t, ResolvedGlyph> resolved;
    std::unordered_map<uint64_t, GlyphMetrics> metrics;
    GlyphMetrics none;

    // Faces belong to the library, so they are closed before it.
    ~Impl() {
        for (FT_Face f : faces)
            if (f) FT_Done_Face(f);
        if (lib) FT_Done_FreeType(lib);
    }

    FT_Face Face(uint16_t index) const { return index < faces.size() ? faces[index] : nullptr; }

    bool Has(uint16_t face, char32_t cp, uint32_t& glyph) const {
        FT_Face f = Face(face);
        if (!f) return false;
        glyph = FT_Get_Char_Index(f, cp);
        // FreeType returns index 0 for a character the face does not have.
        return glyph != 0;
    }

    // Boxes of the initial, the vowel and the final of a Hangul syllable,
    // with the compatibility jamo that draw them (the fallback face has
    // those, not the conjoining vowels).
    static void HangulLayout(char32_t cp, char32_t jamo[3], JamoBox boxes[3], int& parts) {
        // Tables are needed because the compatibility jamo block mixes final clusters in among the
        // initials. Its vowels lie in a row from U+314F, so an addition does for them.
        static const char32_t kInitial[19] = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                              0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                              0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
        static const char32_t kFinal[28] = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136,
                                            0x3137, 0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E,
                                            0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146,
                                            0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
        // A syllable's index is initial * 588 + vowel * 28 + final, with 588 = 21 * 28. For
        // U+D55C, s is 10588, so l = 18, v = 0 and t = 4: the jamo U+314E, U+314F and U+3134. A t
        // of 0 means no final.
        int s = static_cast<int>(cp - 0xAC00);
        int l = s / 588, v = (s % 588) / 28, t = s % 28;
        jamo[0] = kInitial[l];
        jamo[1] = 0x314F + static_cast<char32_t>(v);
        jamo[2] = kFinal[t];
        parts = t ? 3 : 2;
        // With a final, the initial and vowel stay above 0.3 em, clear of the final's box, which
        // ends at 0.24.
        float y0 = t ? 0.3f : -0.06f, y1 = 0.8f;
        // Vertical vowels stand to the right of the initial, horizontal ones below it. The
        // remaining ones do both, so their box spans the whole area with the initial set in its
        // upper left.
        bool vertical = v <= 7 || v == 20;
        bool horizontal = v == 8 || v == 12 || v == 13 || v == 17 || v == 18;
        float mid = y0 + 0.48f * (y1 - y0);
        if (vertical) {
            boxes[0] = {0.08f, y0 + 0.04f, 0.56f, y1 - 0.04f};
            // A tall, thin vowel may stretch up to three times along its length to fill the box;
            // horizontal vowels get the same freedom in width.
            boxes[1] = {0.60f, y0, 0.92f, y1, 1.25f, 3.0f};
        } else if (horizontal) {
            boxes[0] = {0.22f, mid + 0.02f, 0.78f, y1};
            boxes[1] = {0.08f, y0, 0.92f, mid - 0.04f, 3.0f, 1.25f};
        } else {
            boxes[0] = {0.08f, mid + 0.02f, 0.56f, y1};
            boxes[1] = {0.08f, y0, 0.92f, y1, 1.6f, 1.6f};
        }
        boxes[2] = {0.16f, -0.08f, 0.84f, 0.24f, 1.6f, 1.25f};
    }
};

Font& Font::Get() {
    static Font font;
    return font;
}

Font::Font() : _impl(std::make_unique<Impl>()) {
    Impl& m = *_impl;
    // Stops before any face is opened; Resolve and Metrics test _available and then hand out
    // default values.
    if (FT_Init_FreeType(&m.lib) != 0) {
        Log::Error("Font: FreeType could not start; labels draw nothing");
        m.lib = nullptr;
        return;
    }
    auto open = [&](const char* path) -> FT_Face {
        FT_Face face = nullptr;
        if (FT_New_Face(m.lib, path, 0, &face) != 0) return nullptr;
        // Selects the Unicode map, so that FT_Get_Char_Index takes code points.
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        return face;
    };
    // The family asked for, then the known file, then whatever fontconfig
    // offers instead (another sans serif beats no text at all).
    auto find = [&](const FaceWanted& wanted, bool acceptSubstitute) -> FT_Face {
        bool exact = false;
        const std::string matched = FontconfigFile(wanted.pattern, wanted.family, exact);
        if (exact)
            if (FT_Face f = open(matched.c_str())) return f;
        if (FT_Face f = open(wanted.fallback)) return f;
        if (acceptSubstitute && !matched.empty()) return open(matched.c_str());
        return nullptr;
    };
    for (const FaceWanted& wanted : kMainFaces) {
        FT_Face f = find(wanted, true);
        if (!f) Log::Error(std::string("Font: cannot find ") + wanted.pattern + " (nor " + wanted.fallback + ")");
        // A missing face is stored as null, so that those after it keep their FaceIndex.
        m.faces.push_back(f);
    }
    for (const FaceWanted& wanted : kKoreanFaces)
        if (FT_Face f = find(wanted, false)) {
            m.faces.push_back(f);
            break;
        }
    for (const FaceWanted& wanted : kSymbolFaces)
        if (FT_Face f = find(wanted, false)) {
            m.faces.push_back(f);
            break;
        }
    // The regular face is the one that must exist. Line metrics come from it alone, so every style
    // shares the same baseline and line height.
    FT_Face main = m.Face(Regular);
    if (!main) return;
    _available = true;
    const float upem = static_cast<float>(main->units_per_EM);
    _ascender = static_cast<float>(main->ascender) / upem;
    _descender = static_cast<float>(main->descender) / upem;
    _lineHeight = static_cast<float>(main->height) / upem;
}

Font::~Font() = default;

ResolvedGlyph Font::Resolve(char32_t cp, bool bold, bool italic) {
    Impl& m = *_impl;
    // Italic is bit 0, bold bit 1 and the code point sits above them: a bold 'A' (65) gives 65 * 4
    // + 2 = 262.
    const uint64_t cacheKey = (static_cast<uint64_t>(cp) << 2) | (bold ? 2u : 0u) | (italic ? 1u : 0u);
    if (auto it = m.resolved.find(cacheKey); it != m.resolved.end()) return it->second;

    ResolvedGlyph r;
    if (!_available) return m.resolved[cacheKey] = r;
    r.valid = true;
    uint16_t wanted = bold ? (italic ? BoldItalic : Bold) : (italic ? Italic : Regular);
    uint32_t glyph = 0;
    if (IsZeroWidth(cp)) {
        r.key = {Regular, 0xFFFFFFFFu};  // draws nothing, advances nothing
    } else if (m.Has(wanted, cp, glyph)) {
        r.key = {wanted, glyph};
    } else if (m.Has(Regular, cp, glyph)) {
        // The styled face lacks the character but the regular one has it; the flags tell the
        // caller which part of the style is not in the glyph.
        r.key = {Regular, glyph};
        r.fakeBold = bold;
        r.fakeItalic = italic;
    } else {
        bool found = false;
        // Tries the general fallback first, then the Korean and symbol faces in load order.
        for (uint16_t f = Fallback; f < m.faces.size() && !found; ++f)
            if (m.Has(f, cp, glyph)) {
                r.key = {f, glyph};
                found = true;
            }
        // Composing is the last resort, when no face has the whole syllable. The key then carries
        // the code point in place of a glyph index.
        if (!found && IsHangulSyllable(cp) && m.Face(Fallback)) {
            r.key = {kHangulFace, static_cast<uint32_t>(cp)};
            found = true;
        }
        if (!found) r.key = {Regular, 0};  // the missing-glyph box
        r.fakeBold = bold;
        r.fakeItalic = italic;
    }
    return m.resolved[cacheKey] = r;
}

// The returned reference stays good as the cache grows, because unordered_map does not move its
// elements and nothing here erases them.
const GlyphMetrics& Font::Metrics(const GlyphKey& key) {
    Impl& m = *_impl;
    if (auto it = m.metrics.find(key.Packed()); it != m.metrics.end()) return it->second;
    GlyphMetrics g;
    if (key.face == Regular && key.glyph == 0xFFFFFFFFu) {
        // zero width: nothing
    } else if (key.face == kHangulFace) {
        // A composed syllable takes its advance from a real full-width glyph of the fallback face,
        // U+AC00 or else U+4E00; one em stands if that cannot be loaded.
        g.advance = 1.0f;
        if (FT_Face f = m.Face(Fallback); f && FT_Load_Glyph(f, FT_Get_Char_Index(f, 0xAC00) ? FT_Get_Char_Index(f, 0xAC00)
                                                                                               : FT_Get_Char_Index(f, 0x4E00),
                                                               FT_LOAD_NO_SCALE) == 0)
            g.advance = static_cast<float>(f->glyph->advance.x) / static_cast<float>(f->units_per_EM);
        // These bounds enclose every box HangulLayout hands out. They have to grow with those
        // boxes, or the jamo would run into the spread margin or be cut off.
        g.left = 0.06f;
        g.right = 0.94f;
        g.bottom = -0.08f;
        g.top = 0.8f;
        g.empty = false;
    } else if (FT_Face f = m.Face(key.face); f && FT_Load_Glyph(f, key.glyph, FT_LOAD_NO_SCALE) == 0) {
        // Unscaled loading gives font units, and dividing by units per em makes them independent
        // of size.
        const float upem = static_cast<float>(f->units_per_EM);
        const FT_Glyph_Metrics& gm = f->glyph->metrics;
        g.advance = static_cast<float>(f->glyph->advance.x) / upem;
        g.left = static_cast<float>(gm.horiBearingX) / upem;
        g.top = static_cast<float>(gm.horiBearingY) / upem;
        g.right = g.left + static_cast<float>(gm.width) / upem;
        g.bottom = g.top - static_cast<float>(gm.height) / upem;
        // Blank glyphs such as the space keep their advance but are never rendered. Glyphs without
        // an outline count as empty too.
        g.empty = gm.width == 0 || gm.height == 0 || f->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
                  f->glyph->outline.n_points == 0;
    } else if (_available) {
        // A glyph that cannot be loaded still takes half an em, so its neighbours do not run
        // together.
        g.advance = 0.5f;
    }
    return m.metrics[key.Packed()] = g;
}

float Font::Kerning(const GlyphKey& left, const GlyphKey& right) {
    // Glyph indices of different faces have nothing to do with each other, and composed syllables
    // have no glyph index at all.
    if (left.face != right.face || left.face == kHangulFace) return 0.0f;
    FT_Face f = _impl->Face(left.face);
    if (!f || !FT_HAS_KERNING(f)) return 0.0f;
    FT_Vector k{};
    if (FT_Get_Kerning(f, left.glyph, right.glyph, FT_KERNING_UNSCALED, &k) != 0) return 0.0f;
    return static_cast<float>(k.x) / static_cast<float>(f->units_per_EM);
}

namespace {
// Bitmap bounds in pixels at the raster size, with the spread around.
bool SdfBounds(const GlyphMetrics& gm, int pixelSize, int spread, int& bx0, int& by0, int& bx1, int& by1) {
    // Rounds outwards so partly covered pixels fit, then adds the spread. For left 0.06 and right
    // 0.94 at size 48 with spread 6, bx0 = 2 - 6 = -4 and bx1 = 46 + 6 = 52, a width of 56.
    if (gm.empty || pixelSize <= 0) return false;
    bx0 = static_cast<int>(std::floor(gm.left * pixelSize)) - spread;
    by0 = static_cast<int>(std::floor(gm.bottom * pixelSize)) - spread;
    bx1 = static_cast<int>(std::ceil(gm.right * pixelSize)) + spread;
    by1 = static_cast<int>(std::ceil(gm.top * pixelSize)) + spread;
    return bx1 - bx0 <= 8 * pixelSize && by1 - by0 <= 8 * pixelSize;  // else an absurd glyph
}
}  // namespace

bool Font::SdfSize(const GlyphKey& key, int pixelSize, int spread, int& width, int& height) {
    // Lets a caller learn the bitmap size without rendering. Returns false for blank glyphs and
    // leaves width and height untouched.
    int bx0, by0, bx1, by1;
    if (!SdfBounds(Metrics(key), pixelSize, spread, bx0, by0, bx1, by1)) return false;
    width = bx1 - bx0;
    height = by1 - by0;
    return true;
}

bool Font::RenderSdf(const GlyphKey& key, int pixelSize, int spread, SdfBitmap& out) {
    Impl& m = *_impl;
    int bx0, by0, bx1, by1;
    if (!SdfBounds(Metrics(key), pixelSize, spread, bx0, by0, bx1, by1)) return false;
    const int k = kOversample;
    const int hiSize = pixelSize * k;

    Coverage hi;
    hi.width = (bx1 - bx0) * k;
    hi.height = (by1 - by0) * k;
    hi.pixels.assign(static_cast<size_t>(hi.width) * hi.height, 0);

    // Draws one glyph into hi. A plain glyph is scaled by FreeType; a jamo is loaded in font units
    // and fitted to its box. The steps below change the outline inside the face's own slot, so
    // each call loads it afresh.
    auto place = [&](FT_Face face, uint32_t glyph, const JamoBox* box) -> bool {
        if (box) {
            if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return false;
        } else {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(hiSize));
            // Hinting would shift the outline away from the unhinted metrics from which the bounds
            // were computed.
            if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
        }
        FT_GlyphSlot slot = face->glyph;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        FT_Outline* outline = &slot->outline;
        if (box) {
            // Fit the jamo's outline (font units) into its box.
            FT_BBox cb;
            FT_Outline_Get_CBox(outline, &cb);
            // At least 1, so an outline without width or height does not divide by zero.
            double w = std::max<double>(1.0, static_cast<double>(cb.xMax - cb.xMin));
            double h = std::max<double>(1.0, static_cast<double>(cb.yMax - cb.yMin));
            // Pixels per font unit: close to uniform so strokes keep their
            // weight; long thin jamo may stretch along their length.
            double sx = (box->x1 - box->x0) * hiSize / w;
            double sy = (box->y1 - box->y0) * hiSize / h;
            const double uniform = std::min(sx, sy);
            // If the box allows 0.10 across but 0.04 up, uniform is 0.04, and with stretchX 1.25
            // sx ends at 0.05.
            sx = std::min(sx, uniform * box->stretchX);
            sy = std::min(sy, uniform * box->stretchY);
            // Space left over by the stretch limit is split evenly, which centres the jamo in its
            // box.
            const double offsetX = ((box->x1 - box->x0) * hiSize - w * sx) * 0.5;
            const double offsetY = ((box->y1 - box->y0) * hiSize - h * sy) * 0.5;
            // The matrix is 16.16 fixed point, hence 65536; the extra 64 turns font units into the
            // 1/64 pixels the rasterizer expects.
            FT_Matrix mat{static_cast<FT_Fixed>(sx * 64.0 * 65536.0), 0, 0, static_cast<FT_Fixed>(sy * 64.0 * 65536.0)};
            // Brings the lower left corner to the origin before scaling, so the later shift alone
            // decides the position.
            FT_Outline_Translate(outline, -cb.xMin, -cb.yMin);
            FT_Outline_Transform(outline, &mat);
            FT_Outline_Translate(outline, static_cast<FT_Pos>((box->x0 * hiSize + offsetX - bx0 * k) * 64.0),
                                 static_cast<FT_Pos>((box->y0 * hiSize + offsetY - by0 * k) * 64.0));
        } else {
            // Moves the bitmap's corner to the raster's origin. With bx0 = -4 and k = 2 the
            // outline shifts right by 512 units, which is 8 raster pixels.
            FT_Outline_Translate(outline, -static_cast<FT_Pos>(bx0) * k * 64, -static_cast<FT_Pos>(by0) * k * 64);
        }
        return RenderOutline(m.lib, outline, hi);
    };

    bool drawn = false;
    if (key.face == kHangulFace) {
        FT_Face f = m.Face(Fallback);
        if (!f) return false;
        char32_t jamo[3];
        JamoBox boxes[3];
        int parts = 0;
        Impl::HangulLayout(static_cast<char32_t>(key.glyph), jamo, boxes, parts);
        for (int i = 0; i < parts; ++i) {
            uint32_t g = FT_Get_Char_Index(f, jamo[i]);
            // place comes first in the expression; the other way round, the first jamo drawn would
            // short-circuit the rest.
            if (g) drawn = place(f, g, &boxes[i]) || drawn;
        }
    } else if (FT_Face f = m.Face(key.face)) {
        drawn = place(f, key.glyph, nullptr);
    }
    // Nothing could be drawn, so out is left as it was.
    if (!drawn) return false;
    ToSdf(hi, k, spread, out);
    // Offsets from the pen position to the bitmap's left and top edges in final pixels, spread
    // included, with top counted upwards from the baseline.
    out.left = bx0;
    out.top = by1;
    return true;
}

}  // namespace Pellmoor::Platform
