/*
 * Draws canvas widgets with the real renderer and checks the picture that comes back. Each test
 * builds its elements through the fixture's helpers, runs a few frames, calls Read() to fetch the
 * pixels and only then samples them, so a later change to the canvas stays unseen until both steps
 * are repeated. Layout is given in reference units, while the checks use window pixels at half
 * that scale, with y counted up from the bottom. One test counts the ink of single glyphs; the
 * other builds a full screen, saves it and samples a few points and the draw call total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlFixture.h"
#include "platform/render/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"

using namespace Pellmoor::Platform;

namespace {

const Color kSky{0.55f, 0.80f, 0.95f, 1.0f};
const Color kInk{0.16f, 0.22f, 0.34f, 1.0f};

class UiRender : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so the derived one
        // has to stop by itself before it creates objects.
        if (HasFatalFailure()) return;
        UiModule::Install(false);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // The camera takes the colour here, once. A test that changes `background` afterwards must
        // set the camera's colour as well.
        cam->AddComponent<Camera>()->backgroundColor = background;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    // An element placed by anchors, pivot, position and size (canvas units
    // of the 1080x1920 reference screen).
    RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                        Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetParent(parent, false);
        // One point serves as both anchors, so `size` is the element's own size and `position` is
        // the offset of its pivot from that point.
        rt->SetLayout(anchor, anchor, pivot, position, size);
        return rt;
    }
    Image* Img(const std::string& name, Transform* parent, const std::string& sprite, Color color, Vector2 anchor,
               Vector2 position, Vector2 size) {
        Image* image = Rect(name, parent, anchor, position, size)->gameObject()->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        // rfind(..., 0) == 0 means "starts with", so "rounded:48" and "shadow:50" are sliced
        // whatever their radius, but "circle" must match exactly. Other sprites, such as "ring:14"
        // or "star", keep the default type.
        if (sprite.rfind("rounded", 0) == 0 || sprite.rfind("shadow", 0) == 0 || sprite == "circle") image->type = ImageType::Sliced;
        return image;
    }
    Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, Color color,
                Vector2 anchor, Vector2 position, Vector2 box, TextAnchor align = TextAnchor::MiddleCenter) {
        Text* t = Rect(name, parent, anchor, position, box)->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->alignment = align;
        // A label lies over the button or field it names and must not take the pointer from it.
        t->raycastTarget = false;
        return t;
    }
    // A soft shadow under a card or button of the given size.
    void Shadow(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, int radius, float alpha) {
        // The shadow reaches 20 units past each side and sits 10 lower, so it shows 10 above and
        // 30 below. A 300x100 plate at y -100 gets a 340x140 shadow at y -110. Call this before
        // creating the plate, so that the plate is drawn over it.
        Image* s = Img("Shadow", parent, "shadow:" + std::to_string(radius), {0.05f, 0.15f, 0.3f, alpha}, anchor,
                       position + Vector2{0, -10}, size + Vector2{40, 40});
        s->raycastTarget = false;
    }

    // Lit pixels (clearly brighter than the background) inside a box of
    // screen pixels, and the pixels of the box.
    void CountLit(float x0, float y0, float x1, float y1, int& lit, int& total) const {
        // Both ends of the box are included. Pixels outside the window count in neither number, so
        // a box wholly off screen gives 0 of 0.
        lit = total = 0;
        for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                // The rows of `pixels` run from the top down while y runs up, hence height - 1 -
                // y.
                const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                ++total;
                // Lit means a channel average above 160. The fixture's background sums to about
                // 92, far below the limit of 480, and white sums to 765.
                if (p[0] + p[1] + p[2] > 3 * 160) ++lit;
            }
    }

    Color background{0.08f, 0.1f, 0.18f, 1.0f};
    GameObject* canvas = nullptr;
};

}  // namespace

// Every glyph of Latin, Cyrillic, Chinese, Japanese and Korean labels shows
// ink inside its own box, and the box is not simply filled.
TEST_F(UiRender, LabelsDrawGlyphsOfEveryScript) {
    const char* lines[] = {"Splash Duck", "Жук Утка Ёж", "中文 日本語 カナ", "한국어 오리"};
    std::vector<Text*> labels;
    // The line centres are 200 units apart, which puts them at pixel rows 810, 710, 610 and 510 of
    // the 960 high window.
    for (int i = 0; i < 4; ++i)
        labels.push_back(Label("Line" + std::to_string(i), canvas->transform(), lines[i], 72, Color::white(),
                               {0.5f, 1.0f}, {0, -300.0f - 200.0f * static_cast<float>(i)}, {1000, 160}));
    Frames(2);
    Read();
    // The strip checked at the end is worked out by hand for half scale, so another window width
    // would make its numbers meaningless.
    ASSERT_EQ(width, 540);
    Font& font = Font::Get();
    for (Text* label : labels) {
        const TextLayoutResult& layout = label->layout();
        ASSERT_FALSE(layout.glyphs.empty()) << label->text;
        for (const LaidGlyph& g : layout.glyphs) {
            const GlyphMetrics& m = font.Metrics(g.key);
            // Glyph metrics are fractions of the font size, measured from the glyph's origin g.x,
            // g.y. Scaling by g.size and transforming the two corners gives the ink box in screen
            // pixels.
            Vector3 lo = label->transform()->TransformPoint({g.x + m.left * g.size, g.y + m.bottom * g.size, 0});
            Vector3 hi = label->transform()->TransformPoint({g.x + m.right * g.size, g.y + m.top * g.size, 0});
            int lit = 0, total = 0;
            CountLit(lo.x, lo.y, hi.x, hi.y, lit, total);
            // Every laid glyph must show ink, so this relies on the layout holding no entries for
            // the spaces in the lines. An unlit box fails here, a fully lit one in the next check.
            EXPECT_GE(lit, 6) << label->text << " glyph " << g.charIndex;
            EXPECT_LT(lit, total) << label->text << " glyph " << g.charIndex << " is a solid block";
        }
    }
    // Nothing is drawn between the lines.
    int lit = 0, total = 0;
    // The divisions by 2 turn units into pixels: 960 - 150 - 50 + 10 = 770. The strip covers rows
    // 770 to 772, which is 40 pixels below the centre of the first line and 60 above that of the
    // second.
    CountLit(20, 960 - 300 / 2.0f - 100 / 2.0f + 10, 520, 960 - 300 / 2.0f - 100 / 2.0f + 12, lit, total);
    EXPECT_EQ(lit, 0);
}

// A sample screen with the widgets the game uses. It writes
// ui_sample_screen.png to the test temporary folder for a look.
TEST_F(UiRender, SampleScreenLooksRight) {
    // SetUp() has already copied the old colour to the camera, so both the field and the camera
    // are changed.
    background = kSky;
    Camera::main()->backgroundColor = kSky;
    Transform* root = canvas->transform();
    const Vector2 top{0.5f, 1.0f}, middle{0.5f, 0.5f}, bottom{0.5f, 0.0f};

    // Coin counter and level badge.
    Shadow(root, {1, 1}, {-200, -100}, {300, 100}, 50, 0.25f);
    Img("Coins", root, "rounded:50", {1, 1, 1, 0.95f}, {1, 1}, {-200, -100}, {300, 100});
    Img("CoinIcon", root, "coin", Color::white(), {1, 1}, {-300, -100}, {84, 84});
    Label("CoinCount", root, "<b>1,250</b>", 52, kInk, {1, 1}, {-170, -100}, {200, 80});
    Shadow(root, {0, 1}, {210, -100}, {320, 100}, 50, 0.25f);
    Img("Level", root, "rounded:50", {1, 1, 1, 0.95f}, {0, 1}, {210, -100}, {320, 100});
    Img("Star", root, "star", {1.0f, 0.75f, 0.15f, 1}, {0, 1}, {100, -100}, {70, 70});
    // Overflow keeps the badge text on one line even if it is wider than its 200 unit box.
    Label("LevelText", root, "<b>Level 12</b>", 44, kInk, {0, 1}, {250, -100}, {200, 80}, TextAnchor::MiddleLeft)
        ->horizontalOverflow = HorizontalWrapMode::Overflow;

    Text* title = Label("Title", root, "Splash Arena", 120, Color::white(), top, {0, -360}, {1000, 180});
    title->fontStyle = FontStyle::Bold;
    title->outlineWidth = 7;
    title->outlineColor = {0.12f, 0.35f, 0.7f, 1};
    title->shadow = true;
    title->shadowColor = {0.05f, 0.15f, 0.4f, 0.45f};
    title->shadowOffset = {0, -10};
    title->shadowSoftness = 0.6f;

    // The card.
    Shadow(root, middle, {0, 180}, {880, 560}, 48, 0.3f);
    // The card's centre is 180 units above the middle, so on screen it covers x 50 to 490 and y
    // 430 to 710. Its children are placed from its top edge.
    RectTransform* card = Img("Card", root, "rounded:48", Color::white(), middle, {0, 180}, {880, 560})->rectTransform();
    Label("CardTitle", card, "<b>Daily reward</b>", 58, kInk, top, {0, -70}, {800, 80});
    Label("CardText", card, "Collect <color=#E8950E><b>+50</b></color>  <sprite name=\"coin\"> today!", 46,
          {0.35f, 0.4f, 0.5f, 1}, top, {0, -150}, {800, 70});
    Img("BarBack", card, "rounded:20", {0.9f, 0.92f, 0.96f, 1}, top, {0, -235}, {720, 40});
    // The fill is 0.65 * 720 = 468 units long. Its x of -360 is the left end of the bar, so the
    // pivot is moved to the left edge next; with the centred pivot from Rect() it would straddle
    // that end.
    RectTransform* fill = Img("BarFill", card, "rounded:20", {0.36f, 0.82f, 0.46f, 1}, top, {-360, -235}, {0.65f * 720, 40})->rectTransform();
    fill->SetPivot({0, 0.5f});
    // Each name serves as both object name and sprite, and pairs with the tint at the same index.
    // The loop runs to 8, so both arrays must keep eight entries.
    const char* icons[] = {"star", "heart", "gear", "lock", "check", "cross", "plus", "arrow"};
    const Color tints[] = {{1, 0.75f, 0.15f, 1},  {0.95f, 0.3f, 0.4f, 1}, {0.5f, 0.55f, 0.65f, 1}, {0.35f, 0.4f, 0.5f, 1},
                           {0.3f, 0.78f, 0.42f, 1}, {0.93f, 0.33f, 0.3f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.25f, 0.55f, 0.95f, 1}};
    for (int i = 0; i < 8; ++i)
        Img(icons[i], card, icons[i], tints[i], top, {-315.0f + 90.0f * static_cast<float>(i), -330}, {64, 64});
    Img("TimerBack", card, "ring:14", {0.9f, 0.92f, 0.96f, 1}, top, {0, -460}, {110, 110});
    Image* timer = Img("Timer", card, "ring:14", {1.0f, 0.6f, 0.15f, 1}, top, {0, -460}, {110, 110});
    // Only the coloured ring is filled in part: 0.7 of a full turn is 252 degrees, and the pale
    // ring of the same size shows through in the rest.
    timer->type = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->fillAmount = 0.7f;
    Label("TimerText", card, "<b>12</b>", 40, kInk, top, {0, -460}, {100, 60});

    // The name field.
    Shadow(root, middle, {0, -220}, {640, 110}, 55, 0.18f);
    Image* fieldBox = Img("Name", root, "rounded:55", Color::white(), middle, {0, -220}, {640, 110});
    auto* field = fieldBox->gameObject()->AddComponent<InputField>();
    // The box is 560 wide and centred 320 from the left end of the 640 wide field, which leaves a
    // margin of 40 on both sides.
    field->textComponent = Label("NameText", fieldBox->transform(), "", 46, kInk, {0, 0.5f}, {320, 0}, {560, 80},
                                 TextAnchor::MiddleLeft);
    field->SetTextWithoutNotify("Duckling <3");

    // The play button.
    Shadow(root, middle, {0, -400}, {560, 150}, 75, 0.3f);
    Image* play = Img("Play", root, "rounded:75", {0.3f, 0.78f, 0.42f, 1}, middle, {0, -400}, {560, 150});
    play->gameObject()->AddComponent<Button>();
    Img("PlayIcon", play->transform(), "play", Color::white(), {0, 0.5f}, {110, 0}, {70, 70});
    Text* playText = Label("PlayText", play->transform(), "PLAY", 76, Color::white(), middle, {30, 0}, {300, 110});
    playText->fontStyle = FontStyle::Bold;
    playText->shadow = true;
    playText->shadowColor = {0.1f, 0.4f, 0.2f, 0.5f};
    playText->shadowOffset = {0, -5};

    // The joystick, shown at rest.
    Image* area = Img("Joystick", root, "", Color::clear(), bottom, {0, 330}, {1080, 660});
    auto* stick = area->gameObject()->AddComponent<Joystick>();
    Image* ring = Img("Background", area->transform(), "ring:12", {1, 1, 1, 0.75f}, {0.5f, 0.5f}, {0, -40}, {280, 280});
    // The shadow is a child of the ring, created before the knob so that it lies beneath it.
    Img("HandleShadow", ring->transform(), "glow", {0.05f, 0.15f, 0.3f, 0.35f}, {0.5f, 0.5f}, {0, -8}, {150, 150});
    Image* knob = Img("Handle", ring->transform(), "circle", Color::white(), {0.5f, 0.5f}, {0, 0}, {110, 110});
    // Img() makes every "circle" sliced; the knob is set back so that the whole sprite is scaled
    // to its size.
    knob->type = ImageType::Simple;
    stick->background = ring->rectTransform();
    stick->handle = knob->rectTransform();
    stick->alwaysVisible = true;

    Frames(3);
    Read();
    std::string path = ::testing::TempDir() + "ui_sample_screen.png";
    EXPECT_TRUE(PngCodec::Write(path, pixels, width, height, true));
    std::printf("sample screen: %s\n", path.c_str());

    // Spot checks (screen pixels: the 540x960 window shows the reference at half size).
    Color button = At({270 - 60, 480 - 200 + 50, 0});
    EXPECT_GT(button.g, button.r + 0.2f) << button;
    // The icon's centre is at x 540 - 150 = 390, y 960 - 50 = 910, and its half width is 21
    // pixels, so 13 to the left is still on the coin.
    Color coin = At({540 - 150 - 13, 960 - 50, 0});  // the coin's face, beside its star
    EXPECT_GT(coin.r, 0.8f) << coin;
    EXPECT_LT(coin.b, 0.5f) << coin;
    // The card's shadow begins at x 40, so x 30 is bare background.
    Color sky = At({30, 480, 0});
    EXPECT_NEAR(sky.b, kSky.b, 0.05f) << sky;
    // This is pixel (460, 450), 30 in from the card's right edge and 20 above its bottom, clear of
    // the rounded corner, the icons and the timer.
    Color cardWhite = At({270 + 380 / 2.0f, 480 + 90 - 120, 0});
    EXPECT_GT(cardWhite.r, 0.9f) << cardWhite;
    EXPECT_GE(UiSystem::Get().lastDrawCalls(), 1);
    // The whole screen, with its shapes, icons and text, must be batched into at most three draws.
    // An element that breaks the batches fails here even if it looks right.
    EXPECT_LE(UiSystem::Get().lastDrawCalls(), 3);
}
