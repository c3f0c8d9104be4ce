#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace Pellmoor::Platform {

// The look of one piece of a label: what the tags around it set.
struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    Color color = Color::white();
    float size = 32.0f;  // canvas units
};

// One visible element of a parsed label.
struct RichTextItem {
    enum class Kind { Char, Sprite, LineBreak };
    Kind kind = Kind::Char;
    char32_t codePoint = 0;
    std::string sprite;  // Kind::Sprite: the sprite's name
    RichTextStyle style;
};

// The label markup:
//   <b>..</b>  <i>..</i>  <color=#RRGGBB[AA]> or <color=name> ..</color>
//   <size=N> (canvas units), <size=N%>, <size=+N>/<size=-N> ..</size>
//   <sprite name="coin">  (also <sprite="coin">, <sprite=coin>)
//   <br>  <noparse>..</noparse>  <lt> (a literal '<')
// Tag names are case-insensitive. A tag that is unknown, malformed, has a bad
// value or closes nothing is shown as plain text.
class RichText {
public:
    // Parses markup into visible items. With richText false every character
    // is literal. '\n' becomes a line break, '\r' is dropped.
    static std::vector<RichTextItem> Parse(std::string_view text, const RichTextStyle& base,
                                           bool richText = true);
    // Makes typed text safe to put into a rich label: the result shows
    // exactly the given characters and never acts as markup.
    static std::string Escape(std::string_view userText);
    // The characters a label shows for the markup (sprites as U+FFFC).
    static std::string ToPlainText(std::string_view text);
};

}  // namespace Pellmoor::Platform
