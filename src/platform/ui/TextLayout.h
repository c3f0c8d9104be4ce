#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/Font.h"

namespace Pellmoor::Platform {

class Sprite;

PELLMOOR_ENUM(TextAnchor,
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)

PELLMOOR_ENUM(HorizontalWrapMode, Wrap, Overflow)

PELLMOOR_ENUM(VerticalWrapMode, Truncate, Overflow)

PELLMOOR_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

struct TextSettings {
    float fontSize = 32.0f;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    bool operator==(const TextSettings&) const = default;
};

// A placed glyph or inline sprite, in the text rectangle's local space.
struct LaidGlyph {
    bool isSprite = false;
    GlyphKey key;
    bool fakeBold = false;
    bool fakeItalic = false;
    bool bold = false;
    const Sprite* sprite = nullptr;
    float x = 0;     // pen position on the baseline
    float y = 0;
    float size = 0;  // font size in canvas units
    float spriteWidth = 0, spriteBottom = 0, spriteTop = 0;  // sprites: box relative to the pen
    Color color;
    int charIndex = 0;
};

struct TextLine {
    float baseline = 0;
    float top = 0;
    float height = 0;
    float x = 0;  // left edge after alignment
    float width = 0;
    int firstChar = 0;
    int endChar = 0;  // one past the last character of the line
};

// Where each visible character sits (also spaces and line breaks), for
// carets and hit tests.
struct CharPlace {
    float x = 0;
    float advance = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<CharPlace> chars;
    float width = 0;   // widest line
    float height = 0;  // all lines
    float fontSize = 0;  // the size used (differs from the setting with best fit)
    int visibleChars = 0;
    bool truncated = false;

    // The caret position before character `index` (0..chars): its x and the
    // line's baseline, top and height.
    bool CaretAt(int index, float& x, float& top, float& height) const;
};

// Lays rich text out in a rectangle: wraps at spaces (and between CJK
// characters, and inside words longer than a line), aligns lines, drops the
// lines below the rectangle with vertical truncation (the first line always
// stays), and with best fit picks the largest size in minSize..maxSize that
// fits (all sizes of the text scale together).
class TextLayout {
public:
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings, const Rect& rect);
    // Width without wrapping and height when wrapped at `wrapWidth`
    // (negative: no wrapping), at the settings' font size.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float wrapWidth);
};

}  // namespace Pellmoor::Platform
