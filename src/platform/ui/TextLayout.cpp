/*
 * Lays rich text out in a rectangle, in canvas units with y pointing up. The parsed items are
 * shaped into glyphs and advances, broken greedily into lines and measured; best fit repeats these
 * steps at other sizes, because wrapping changes with the size. The chosen block is then truncated
 * and aligned, and a last pass over its lines writes the drawable glyphs and one place per item.
 * Items keep their index through all stages, which is how a glyph or a caret index finds its
 * place. The preferred sizes share the shaping and breaking but apply neither best fit nor
 * truncation.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"

namespace Pellmoor::Platform {

namespace {

constexpr float kSpriteBottom = -0.19f;  // em below the baseline
constexpr float kSpriteHeight = 1.1f;    // em
constexpr float kSpriteGap = 0.05f;      // em after an inline sprite

bool IsCjk(char32_t cp) {
    // Text in these ranges may break between two characters without a space. They cover Hangul as
    // well, so Korean words can be split, and full-width punctuation, which NoBreakBefore then
    // holds back.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF) || (cp >= 0x1100 && cp <= 0x11FF);
}

// Characters a line should not start with.
bool NoBreakBefore(char32_t cp) {
    // Closing punctuation and the long vowel mark 0x30FC stay with the character before them, in
    // both full-width and ASCII forms.
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF09:
        case 0x300D: case 0x300F: case 0x3011: case 0xFF1A: case 0xFF1B: case 0x30FC:
        case '.': case ',': case '!': case '?': case ')': case ':': case ';':
            return true;
        default:
            return false;
    }
}

bool IsSpace(char32_t cp) { return cp == ' ' || cp == 0x3000 || cp == 0xA0 || cp == '\t'; }

// One parsed item with its measurements, at the same index as in the parser's output. The glyph is
// filled in for characters and the sprite for inline sprites; a line break keeps an advance of 0
// but still has a size, which gives blank lines their height.
struct Shaped {
    RichTextItem::Kind kind;
    char32_t cp = 0;
    float advance = 0;
    float size = 0;
    ResolvedGlyph glyph;
    const Sprite* sprite = nullptr;
    float spriteWidth = 0;
    Color color;
    bool bold = false;
    bool italic = false;
};

std::vector<Shaped> Shape(const std::vector<RichTextItem>& items, float scale) {
    Font& font = Font::Get();
    std::vector<Shaped> out;
    out.reserve(items.size());
    for (const RichTextItem& item : items) {
        // This pointer is taken afresh for each item and used before the push_back below, so it
        // always refers to the current last element.
        const Shaped* previous = out.empty() ? nullptr : &out.back();
        Shaped s;
        s.kind = item.kind;
        s.size = item.style.size * scale;
        s.color = item.style.color;
        s.bold = item.style.bold;
        s.italic = item.style.italic;
        if (item.kind == RichTextItem::Kind::Char) {
            s.cp = item.codePoint == '\t' ? U' ' : item.codePoint;
            s.glyph = font.Resolve(s.cp, s.bold, s.italic);
            if (s.glyph.valid) {
                // Font metrics are per em, so they are multiplied by the item's size.
                s.advance = font.Metrics(s.glyph.key).advance * s.size;
                // Pairs of different sizes are not kerned, since the kerning value is scaled by
                // one common size.
                if (previous && previous->kind == RichTextItem::Kind::Char && previous->size == s.size &&
                    previous->glyph.valid) {
                    // Kerning belongs to the previous glyph's advance.
                    float k = font.Kerning(previous->glyph.key, s.glyph.key) * s.size;
                    // The change lands in the previous item's advance, so line widths, clipping
                    // and caret positions include it.
                    out.back().advance += k;
                }
            } else {
                // A character the font cannot resolve takes up half an em and draws nothing.
                s.advance = 0.5f * s.size;
            }
        } else if (item.kind == RichTextItem::Kind::Sprite) {
            s.sprite = Sprite::Find(item.sprite);
            if (s.sprite) {
                Vector2 sz = s.sprite->size();
                float h = kSpriteHeight * s.size;
                // The width follows the sprite's aspect ratio: at size 20 the height is 22, so a
                // 64 by 32 sprite is 44 wide and advances 45 with its gap. A sprite without height
                // counts as square, and an unknown one keeps an advance of 0.
                s.spriteWidth = sz.y > 0 ? h * sz.x / sz.y : h;
                s.advance = s.spriteWidth + kSpriteGap * s.size;
            }
        }
        out.push_back(s);
    }
    return out;
}

// A half-open range of shaped items. The line break that ends a line is not inside the range: its
// index is the line's end.
struct LineSpan {
    int begin = 0;
    int end = 0;  // exclusive
    float width = 0;
    float maxSize = 0;
};

// Greedy line breaking. maxWidth < 0: no wrapping.
std::vector<LineSpan> BreakLines(const std::vector<Shaped>& s, float maxWidth, float baseSize) {
    std::vector<LineSpan> lines;
    const int n = static_cast<int>(s.size());
    int start = 0;
    while (true) {
        LineSpan line;
        line.begin = start;
        float x = 0;
        int lastBreak = -1;  // index after which the line may end
        int i = start;
        bool hardBreak = false;
        for (; i < n; ++i) {
            const Shaped& c = s[static_cast<size_t>(i)];
            if (c.kind == RichTextItem::Kind::LineBreak) {
                hardBreak = true;
                break;
            }
            bool space = c.kind == RichTextItem::Kind::Char && IsSpace(c.cp);
            // Spaces never cause a wrap, so they may hang over the edge. The check for i > start
            // leaves at least one item on each line, so the loop advances even when a single item
            // is wider than the line.
            if (maxWidth >= 0 && !space && x + c.advance > maxWidth + 1e-3f && i > start) {
                int cut = -1;
                if (lastBreak >= start) cut = lastBreak + 1;
                bool cjkHere = c.kind == RichTextItem::Kind::Char && IsCjk(c.cp) && !NoBreakBefore(c.cp);
                bool cjkBefore = s[static_cast<size_t>(i - 1)].kind == RichTextItem::Kind::Char && IsCjk(s[static_cast<size_t>(i - 1)].cp);
                // The line ends right here if this is a CJK character that may start a line, if it
                // follows one and may start a line, or if there was no earlier break, which splits
                // a long word. Otherwise it goes back to the last break. Take three ideographs
                // that fill the line, then 0x3002: the full stop may not start a line, the last
                // break is after the second ideograph, and so the third one moves down with the
                // stop.
                if (cjkHere || (cjkBefore && !NoBreakBefore(c.cp)) || cut < 0) cut = i;
                i = cut;
                break;
            }
            x += c.advance;
            if (space) lastBreak = i;
            // A CJK character allows a break after it unless the next one must stay attached; the
            // last item sets none, as nothing follows it.
            if (c.kind == RichTextItem::Kind::Char && IsCjk(c.cp) && i + 1 < n &&
                !(s[static_cast<size_t>(i + 1)].kind == RichTextItem::Kind::Char && NoBreakBefore(s[static_cast<size_t>(i + 1)].cp)))
                lastBreak = i;
            // The hyphen stays on the upper line, because the cut comes after the break index.
            if (c.kind == RichTextItem::Kind::Char && c.cp == '-') lastBreak = i;
        }
        line.end = i;
        // Width without trailing spaces; size of the tallest item.
        float w = 0, trailing = 0;
        for (int k = line.begin; k < line.end; ++k) {
            const Shaped& c = s[static_cast<size_t>(k)];
            line.maxSize = std::max(line.maxSize, c.size);
            if (c.kind == RichTextItem::Kind::Char && IsSpace(c.cp)) {
                trailing += c.advance;
            } else {
                // Spaces count only once something follows them. With letters 10 wide and spaces 5
                // wide, "a b " measures 25, so trailing spaces don't shift centred or
                // right-aligned lines.
                w += trailing + c.advance;
                trailing = 0;
            }
        }
        line.width = w;
        if (line.maxSize <= 0) {
            // A blank line takes the size of the line break that ends it; with no item there, as
            // for empty text, it takes the base size. So even empty text gives one line with a
            // height.
            line.maxSize = (line.end < n) ? s[static_cast<size_t>(line.end)].size : baseSize;
            if (line.maxSize <= 0) line.maxSize = baseSize;
        }
        lines.push_back(line);
        if (hardBreak) {
            // The break itself is consumed here, so it belongs to neither of the two lines.
            start = i + 1;
            if (start > n) break;
            if (start == n) {
                // A final line break starts an empty last line.
                LineSpan empty;
                empty.begin = empty.end = n;
                empty.maxSize = s.empty() ? baseSize : s.back().size;
                lines.push_back(empty);
                break;
            }
            continue;
        }
        if (i >= n) break;
        // Skip the spaces the line broke at.
        start = i;
        while (start < n && s[static_cast<size_t>(start)].kind == RichTextItem::Kind::Char &&
               IsSpace(s[static_cast<size_t>(start)].cp))
            ++start;
        if (start >= n) break;
    }
    return lines;
}

float LineHeight(float maxSize, float lineSpacing) {
    // A spacing that is not finite or not above zero counts as 1, which keeps line heights from
    // collapsing.
    return maxSize * Font::Get().lineHeight() * (std::isfinite(lineSpacing) && lineSpacing > 0 ? lineSpacing : 1.0f);
}

struct Block {
    std::vector<Shaped> shaped;
    std::vector<LineSpan> lines;
    float width = 0;
    float height = 0;
};

Block Build(const std::vector<RichTextItem>& items, float scale, float baseSize, float wrapWidth, float lineSpacing) {
    Block b;
    // The scale changes the item sizes but not the wrap width, so a larger scale can produce more
    // lines and the breaking has to run again.
    b.shaped = Shape(items, scale);
    b.lines = BreakLines(b.shaped, wrapWidth, baseSize);
    for (const LineSpan& l : b.lines) {
        b.width = std::max(b.width, l.width);
        b.height += LineHeight(l.maxSize, lineSpacing);
    }
    return b;
}

RichTextStyle BaseStyle(const TextSettings& s, float size) {
    RichTextStyle st;
    st.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    st.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    st.color = s.color;
    st.size = size;
    return st;
}

// Sizes end up above 0 and at most 1000, with 1 for unusable input. Layout divides by the base
// size, so it must not be zero.
float SafeSize(float size) { return std::isfinite(size) && size > 0.0f ? std::min(size, 1000.0f) : 1.0f; }

}  // namespace

bool TextLayoutResult::CaretAt(int index, float& x, float& top, float& h) const {
    // The output parameters are left untouched in this case, so the caller has to supply its own
    // position.
    if (lines.empty()) return false;
    index = std::clamp(index, 0, static_cast<int>(chars.size()));
    const TextLine* line = &lines.front();
    if (index < static_cast<int>(chars.size())) {
        const CharPlace& c = chars[static_cast<size_t>(index)];
        line = &lines[static_cast<size_t>(std::clamp(c.line, 0, static_cast<int>(lines.size()) - 1))];
        // A caret before a character sits at its left edge; an index past the last one uses the
        // right edge of the last character. With no characters, the line's own x is used, so the
        // caret of an empty field still follows the alignment.
        x = c.x;
    } else if (!chars.empty()) {
        const CharPlace& c = chars.back();
        line = &lines[static_cast<size_t>(std::clamp(c.line, 0, static_cast<int>(lines.size()) - 1))];
        x = c.x + c.advance;
    } else {
        x = line->x;
    }
    top = line->top;
    h = line->height;
    return true;
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings, const Rect& rect) {
    TextLayoutResult result;
    const float baseSize = SafeSize(settings.fontSize);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    // The width is kept at 0 or more, because a negative one would mean no wrapping to BreakLines.
    const float wrapWidth = wrap ? std::max(0.0f, rect.width) : -1.0f;
    std::vector<RichTextItem> items = RichText::Parse(text, BaseStyle(settings, baseSize), settings.richText);

    float scale = 1.0f;
    Block block = Build(items, scale, baseSize, wrapWidth, settings.lineSpacing);
    if (settings.bestFit) {
        // The two limits may be given in either order.
        float lo = SafeSize(std::min(settings.minSize, settings.maxSize));
        float hi = SafeSize(std::max(settings.minSize, settings.maxSize));
        auto fits = [&](const Block& b) {
            // With wrapping on, only the height decides, since the lines have already been broken
            // to the width.
            return b.height <= rect.height + 1e-3f && (wrap || b.width <= rect.width + 1e-3f);
        };
        // Largest whole size that fits, else the smallest.
        int a = static_cast<int>(std::ceil(lo)), z = static_cast<int>(std::floor(hi));
        int best = a;
        Block bestBlock = Build(items, static_cast<float>(a) / baseSize, baseSize, wrapWidth, settings.lineSpacing);
        // A binary search that relies on larger sizes not fitting once a smaller one fails. From
        // 10 to 40 with 30 as the largest fit, it tries 25, 33, 29, 31 and 30. The smallest size
        // was built beforehand, so there is a result even if nothing fits.
        while (a <= z) {
            int mid = (a + z) / 2;
            Block b = Build(items, static_cast<float>(mid) / baseSize, baseSize, wrapWidth, settings.lineSpacing);
            if (fits(b)) {
                best = mid;
                bestBlock = std::move(b);
                a = mid + 1;
            } else {
                z = mid - 1;
            }
        }
        // The result is a ratio to the base size, so sizes set inside the text shrink or grow
        // along: 24 for a font size of 32 scales everything by 0.75.
        scale = static_cast<float>(best) / baseSize;
        block = std::move(bestBlock);
    }
    result.fontSize = baseSize * scale;

    // Vertical truncation: keep the lines that fit (at least the first).
    std::vector<LineSpan> lines = block.lines;
    float height = 0;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        size_t keep = 0;
        float h = 0;
        for (; keep < lines.size(); ++keep) {
            float lh = LineHeight(lines[keep].maxSize, settings.lineSpacing);
            // Three lines of 40 in a height of 100 reach 40, 80 and 120, so two are kept. The
            // first is exempt and stays even if it is taller than the rectangle.
            if (keep > 0 && h + lh > rect.height + 1e-3f) break;
            h += lh;
        }
        if (keep < lines.size()) {
            result.truncated = true;
            lines.resize(keep);
        }
    }
    float width = 0;
    for (const LineSpan& l : lines) {
        // Only the kept lines are added up, so the alignment below places the visible text rather
        // than the full block.
        height += LineHeight(l.maxSize, settings.lineSpacing);
        width = std::max(width, l.width);
    }
    result.width = width;
    result.height = height;

    // The anchor values are read row by row with three columns: 4 gives column 1 and row 1, which
    // is centred both ways.
    const int col = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = rect.yMax();
    // A block taller than the rectangle makes the difference negative and sticks out equally at
    // the top and bottom.
    if (row == 1) top = rect.yMax() - (rect.height - height) * 0.5f;
    if (row == 2) top = rect.yMin() + height;

    Font& font = Font::Get();
    // There is a place for each item, including spaces, line breaks and items that draw nothing,
    // so a glyph's charIndex and a caret index both address this array.
    result.chars.assign(block.shaped.size(), CharPlace{});
    int lineIndex = 0;
    int lastEnd = 0;
    for (const LineSpan& l : lines) {
        TextLine line;
        line.height = LineHeight(l.maxSize, settings.lineSpacing);
        line.top = top;
        // The tallest item sets the baseline and smaller ones share it. Line spacing is not part
        // of this, so extra spacing appears below the text of a line.
        line.baseline = top - l.maxSize * font.ascender();
        line.width = l.width;
        line.x = rect.xMin();
        if (col == 1) line.x = rect.xMin() + (rect.width - l.width) * 0.5f;
        if (col == 2) line.x = rect.xMax() - l.width;
        line.firstChar = l.begin;
        line.endChar = l.end;
        // Characters skipped between lines (break spaces) sit at the end of
        // the previous line.
        for (int k = lastEnd; k < l.begin; ++k) {
            CharPlace& cp = result.chars[static_cast<size_t>(k)];
            cp.line = std::max(0, lineIndex - 1);
            const TextLine& prev = result.lines.empty() ? line : result.lines.back();
            cp.x = prev.x + prev.width;
            cp.advance = 0;
        }
        float x = line.x;
        for (int k = l.begin; k < l.end; ++k) {
            const Shaped& s = block.shaped[static_cast<size_t>(k)];
            result.chars[static_cast<size_t>(k)] = {x, s.advance, lineIndex};
            // Items that draw nothing get no glyph, but they have their place above and still move
            // x forward below.
            if (s.kind == RichTextItem::Kind::Char && s.glyph.valid && !font.Metrics(s.glyph.key).empty) {
                LaidGlyph g;
                g.key = s.glyph.key;
                g.fakeBold = s.glyph.fakeBold;
                g.fakeItalic = s.glyph.fakeItalic;
                g.bold = s.bold;
                g.x = x;
                g.y = line.baseline;
                g.size = s.size;
                g.color = s.color;
                g.charIndex = k;
                result.glyphs.push_back(g);
            } else if (s.kind == RichTextItem::Kind::Sprite && s.sprite) {
                LaidGlyph g;
                g.isSprite = true;
                g.sprite = s.sprite;
                g.x = x;
                g.y = line.baseline;
                g.size = s.size;
                g.spriteWidth = s.spriteWidth;
                g.spriteBottom = kSpriteBottom * s.size;
                g.spriteTop = (kSpriteBottom + kSpriteHeight) * s.size;
                g.color = Color::white();
                g.charIndex = k;
                result.glyphs.push_back(g);
            }
            x += s.advance;
        }
        // The line break character itself sits at the end of its line.
        if (l.end < static_cast<int>(block.shaped.size()) &&
            block.shaped[static_cast<size_t>(l.end)].kind == RichTextItem::Kind::LineBreak)
            result.chars[static_cast<size_t>(l.end)] = {x, 0, lineIndex};
        // Stepping past the line break keeps the next line's loop over skipped characters from
        // overwriting the place just given to it.
        lastEnd = l.end + ((l.end < static_cast<int>(block.shaped.size()) &&
                            block.shaped[static_cast<size_t>(l.end)].kind == RichTextItem::Kind::LineBreak)
                               ? 1
                               : 0);
        result.lines.push_back(line);
        top -= line.height;
        ++lineIndex;
    }
    // Characters of truncated lines keep the last line's end.
    for (size_t k = static_cast<size_t>(lastEnd); k < result.chars.size(); ++k) {
        // There is at least one line here, because BreakLines returns one even for empty text and
        // truncation keeps the first.
        const TextLine& last = result.lines.back();
        result.chars[k] = {last.x + last.width, 0, lineIndex - 1};
    }
    result.visibleChars = static_cast<int>(block.shaped.size());
    return result;
}

float TextLayout::PreferredWidth(std::string_view text, const TextSettings& settings) {
    const float size = SafeSize(settings.fontSize);
    auto items = RichText::Parse(text, BaseStyle(settings, size), settings.richText);
    // Without wrapping, this is the width of the widest line between explicit breaks, at the set
    // font size.
    return Build(items, 1.0f, size, -1.0f, settings.lineSpacing).width;
}

float TextLayout::PreferredHeight(std::string_view text, const TextSettings& settings, float wrapWidth) {
    const float size = SafeSize(settings.fontSize);
    auto items = RichText::Parse(text, BaseStyle(settings, size), settings.richText);
    return Build(items, 1.0f, size, wrapWidth, settings.lineSpacing).height;
}

}  // namespace Pellmoor::Platform
