#pragma once
#include <string>

#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace Pellmoor::Platform {

// A label: rich text (see RichText) laid out in the rectangle (see
// TextLayout) and drawn from the glyph atlas. Sizes are canvas units. The
// outline (outlineWidth canvas units of outlineColor around every glyph)
// and the soft shadow (shadowColor, moved by shadowOffset, blurred by
// shadowSoftness 0..1) come from the same glyphs, so they cost no extra
// texture. Text a user typed must go through RichText::Escape.
class Text : public Graphic {
    PELLMOOR_OBJECT(Text, Graphic)
public:
    std::string text;
    float fontSize = 32.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    float resizeTextMaxSize = 40.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::black();
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset{2.0f, -3.0f};
    float shadowSoftness = 0.5f;

    static void Reflect(TypeBuilder<Text>& t);

    // The layout for the current text, settings and rectangle (cached).
    const TextLayoutResult& layout();
    TextSettings settings() const;
    // Width of the text on one line; height when wrapped at the rectangle's width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    void PopulateMesh(UiMesh& mesh, float alpha) override;

    // Text fields draw a caret before character `index` (-1: none), and
    // may scroll the text left and clip it to the rectangle.
    void SetCaret(int index, const Color& caretColor, float caretWidth);
    void SetScroll(float offsetX, bool clip);

private:
    TextLayoutResult _layout;
    std::string _layoutText;
    TextSettings _layoutSettings;
    Rect _layoutRect;
    bool _layoutValid = false;
    int _caret = -1;
    Color _caretColor;
    float _caretWidth = 3.0f;
    float _scrollX = 0.0f;
    bool _clip = false;
};

}  // namespace Pellmoor::Platform
