/*
 * Checks the vertices that images, labels, canvas groups and mesh effects contribute to the UI
 * mesh. A test builds a few elements under the fixture's canvas, sets their fields and calls
 * Build, which runs one frame and then collects a fresh mesh, so changes made between two builds
 * show in the second. Vertices come in groups of four per quad, in the order the elements are
 * drawn; corners 0 and 2 are opposite each other, lower left and upper right, and give a quad's
 * size and position. Where single corners would say too little, Measure reduces the mesh to its
 * area and centroid.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

// Half the absolute cross product of two edges, so the winding does not matter. For (0,0),
// (200,0), (200,120) it gives 200 * 120 / 2 = 12000.
float TriangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

struct Coverage {
    float area = 0;
    Vector2 centroid;
};

// Splits each quad along the diagonal from corner 0 to corner 2 and averages the triangle
// centroids, weighted by area. Overlapping quads count twice, so the area equals the visible one
// only where pieces do not overlap.
Coverage Measure(const UiMesh& mesh) {
    Coverage c;
    const auto& v = mesh.vertices();
    Vector2 weighted;
    // The bound adds 3 to q instead of subtracting it from size(), which is unsigned and would
    // wrap on an empty mesh.
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        for (auto [i, j, k] : {std::array<size_t, 3>{q, q + 1, q + 2}, std::array<size_t, 3>{q, q + 2, q + 3}}) {
            // A quad folded into a triangle or a line is fine: its flat half has no area and so no
            // weight in the centroid.
            float a = TriangleArea(v[i], v[j], v[k]);
            c.area += a;
            weighted += Vector2{(v[i].x + v[j].x + v[k].x) / 3, (v[i].y + v[j].y + v[k].y) / 3} * a;
        }
    }
    // An empty mesh has no centroid; the check avoids dividing by zero and leaves the default.
    if (c.area > 0) c.centroid = weighted / c.area;
    return c;
}

class MeshFixture : public UiFixture {
protected:
    // The base fixture goes first, because the canvas needs the engine and the UI module in place.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    UiMesh Build() {
        // The frame lets changes to fields and layout take effect before the mesh is collected.
        Frames(1);
        UiMesh mesh;
        UiSystem::Get().BuildMesh(mesh);
        return mesh;
    }
    Canvas* canvas = nullptr;
};

struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    Vector2 centroidSide;  // sign of the covered part's centroid from the centre (0: centred)
};

class RadialFill : public MeshFixture, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialFill, CoversTheFilledShareOnTheRightSide) {
    const RadialCase& c = GetParam();
    Image* image = MakeImage("Timer", canvas->transform(), {500, 500}, {200, 120});
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    Coverage cov = Measure(Build());
    // The sweep runs by angle in the image's own square space, so at each
    // eighth it meets a corner and the share of the area is exact.
    float eighths = c.amount * 8;
    // Quarters, halves and 0.625 (5 eighths) are checked exactly: 0.25 must cover 200 * 120 * 0.25
    // = 6000. Amounts such as 0.1 (0.8 eighths) or 0.999 (7.992 eighths) need only cover
    // something.
    if (std::fabs(eighths - std::round(eighths)) < 1e-4f) {
        EXPECT_NEAR(cov.area, 200 * 120 * c.amount, 0.5f);
    } else {
        EXPECT_GT(cov.area, 0.0f);
    }
    // An empty fill has no centroid and a full one is centred, so neither has a side to check.
    if (c.amount > 0 && c.amount < 1) {
        Vector2 d = cov.centroid - Vector2{500, 500};
        // A zero component leaves that axis unchecked. Otherwise the product is positive only when
        // the signs agree: a clockwise quarter from the top fills the upper right, whose centroid
        // is off by (50, 30), and the side {1, 1} accepts it.
        if (c.centroidSide.x != 0) {
            EXPECT_GT(d.x * c.centroidSide.x, 1.0f);
        }
        if (c.centroidSide.y != 0) {
            EXPECT_GT(d.y * c.centroidSide.y, 1.0f);
        }
    }
}

// Origins: 0 bottom, 1 right, 2 top, 3 left.
INSTANTIATE_TEST_SUITE_P(RadialCases, RadialFill,
                         ::testing::Values(RadialCase{2, true, 0.25f, {1, 1}}, RadialCase{2, false, 0.25f, {-1, 1}},
                                           RadialCase{0, true, 0.5f, {-1, 0}}, RadialCase{1, true, 0.5f, {0, -1}},
                                           RadialCase{3, false, 0.1f, {-1, -1}}, RadialCase{2, true, 0.625f, {1, 0}},
                                           RadialCase{2, true, 0.77f, {0, 0}},
                                           RadialCase{0, true, 0.0f, {0, 0}}, RadialCase{0, true, 1.0f, {0, 0}},
                                           RadialCase{2, true, 0.999f, {0, 0}}));

TEST_F(MeshFixture, LinearFillsAndPreservedAspect) {
    Image* bar = MakeImage("Bar", canvas->transform(), {500, 500}, {400, 50});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 1;  // from the right
    bar->fillAmount = 0.25f;
    UiMesh mesh = Build();
    ASSERT_EQ(mesh.quadCount(), 1);
    // The bar spans 300 to 700, and a quarter of 400 is 100, so filling from the right leaves 600
    // to 700.
    EXPECT_NEAR(mesh.vertices()[0].x, 700 - 100, 1e-3f);
    EXPECT_NEAR(mesh.vertices()[2].x, 700, 1e-3f);

    bar->fillAmount = 7.0f;  // out of range: full
    EXPECT_NEAR(Measure(Build()).area, 400 * 50, 1e-2f);

    bar->type = ImageType::Simple;
    bar->sprite = "star";  // square
    bar->preserveAspect = true;
    mesh = Build();
    ASSERT_EQ(mesh.quadCount(), 1);
    // A square sprite in a 400 by 50 box is limited by the height, so it becomes 50 by 50 and
    // starts at 475. The fill amount set above no longer matters for a simple image.
    EXPECT_NEAR(mesh.vertices()[2].x - mesh.vertices()[0].x, 50, 1e-3f);
    EXPECT_NEAR(mesh.vertices()[0].x, 500 - 25, 1e-3f) << "centred by the pivot";
}

TEST_F(MeshFixture, SlicedImagesKeepTheirCornersAndShrinkThemWhenSmall) {
    Image* panel = MakeImage("Panel", canvas->transform(), {500, 500}, {600, 300});
    panel->sprite = "rounded";  // corner radius 32, border 34
    panel->type = ImageType::Sliced;
    UiMesh mesh = Build();
    // Slicing cuts the sprite into three columns by three rows, and the corner pieces keep the
    // border's size of 34.
    ASSERT_EQ(mesh.quadCount(), 9);
    const auto& v = mesh.vertices();
    EXPECT_NEAR(v[2].x - v[0].x, 34, 1e-3f);  // lower-left corner piece
    EXPECT_NEAR(v[2].y - v[0].y, 34, 1e-3f);
    EXPECT_NEAR(Measure(mesh).area, 600 * 300, 0.5f);

    // Two borders of 34 need 68, more than the width of 40, so each shrinks to 20. The middle
    // column then has no width and its three quads are left out.
    panel->rectTransform()->SetSizeDelta({40, 300});
    mesh = Build();
    EXPECT_NEAR(mesh.vertices()[2].x - mesh.vertices()[0].x, 20, 1e-3f);
    EXPECT_EQ(mesh.quadCount(), 6) << "the empty middle column adds nothing";
    panel->rectTransform()->SetSizeDelta({600, 300});
    panel->fillCenter = false;
    EXPECT_EQ(Build().quadCount(), 8);
}

TEST_F(MeshFixture, GroupAlphaMultipliesDownAndTransparentThingsAddNothing) {
    auto* group = MakeRect("Group", canvas->transform(), {500, 500}, {100, 100})->gameObject()->AddComponent<CanvasGroup>();
    Image* inner = MakeImage("Inner", group->transform(), {50, 50}, {10, 10});
    auto* nested = inner->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    nested->alpha = 0.5f;
    UiMesh mesh = Build();
    ASSERT_EQ(mesh.quadCount(), 1);
    // The two groups multiply: 0.5 * 0.5 * 255 is 63.75, about 64. White is scaled by the same
    // alpha, so red is 64 as well.
    EXPECT_NEAR(mesh.vertices()[0].a, 64, 1);
    EXPECT_NEAR(mesh.vertices()[0].r, 64, 1) << "premultiplied";
    group->alpha = 0;
    EXPECT_EQ(Build().quadCount(), 0);
    group->alpha = 1;
    inner->color = Color::clear();
    EXPECT_EQ(Build().quadCount(), 0);
}

TEST_F(MeshFixture, LabelsMakeOneQuadPerInkedGlyphPlusShadowAndCaret) {
    Text* label = MakeRect("Label", canvas->transform(), {540, 960}, {800, 200})->gameObject()->AddComponent<Text>();
    label->text = "Hi <b>there</b> <sprite name=\"coin\">";
    // Two glyphs for "Hi", five for "there" and one coin; spaces and tags make no quads. A shadow
    // repeats the eight quads, and a caret adds a single one.
    EXPECT_EQ(Build().quadCount(), 2 + 5 + 1);
    label->shadow = true;
    EXPECT_EQ(Build().quadCount(), 2 * (2 + 5 + 1));
    label->shadow = false;
    label->SetCaret(3, Color::black(), 3);
    EXPECT_EQ(Build().quadCount(), 2 + 5 + 1 + 1);
}

// A lobby-like screen: panels, buttons with labels and icons, a coin
// counter. Sprites share one page and glyphs one page, so it all draws in
// one batch.
TEST_F(MeshFixture, AScreenOfWidgetsBatchesIntoOneDraw) {
    Image* panel = MakeImage("Panel", canvas->transform(), {540, 960}, {1000, 1700});
    panel->sprite = "rounded";
    panel->type = ImageType::Sliced;
    for (int i = 0; i < 20; ++i) {
        // Two columns at 270 and 810 and ten rows from 200 to 1550; the integer division gives
        // both buttons of a pair the same row.
        Vector2 at{270.0f + 540.0f * static_cast<float>(i % 2), 200.0f + 150.0f * static_cast<float>(i / 2)};
        // Elements are drawn in the order they are created, so the shadow comes before its button
        // to lie behind it.
        Image* shadow = MakeImage("Shadow", panel->transform(), at + Vector2{0, -6}, {460, 130});
        shadow->sprite = "shadow";
        shadow->type = ImageType::Sliced;
        shadow->color = {0, 0, 0, 0.3f};
        Image* button = MakeImage("Button", panel->transform(), at, {440, 110});
        button->sprite = "rounded";
        button->type = ImageType::Sliced;
        button->gameObject()->AddComponent<Button>();
        // Positions count from the button's lower-left corner, so 55 is the middle of its height
        // of 110.
        Image* icon = MakeImage("Icon", button->transform(), {50, 55}, {60, 60});
        icon->sprite = i % 2 ? "star" : "play";
        Text* label = MakeRect("Label", button->transform(), {260, 55}, {320, 90})->gameObject()->AddComponent<Text>();
        label->text = "Level " + std::to_string(i + 1) + " <sprite name=\"coin\"> 20";
        label->outlineWidth = 2;
    }
    UiMesh mesh = Build();
    // The lower bound proves that the widgets were really drawn; an almost empty mesh could meet
    // the batch check without showing anything.
    EXPECT_GT(mesh.quadCount(), 500);
    EXPECT_EQ(mesh.batches().size(), 1u);
}

}  // namespace

namespace {

// Paints its graphic's vertices a fixed colour.
class PaintEffect : public BaseMeshEffect {
    PELLMOOR_OBJECT(PaintEffect, BaseMeshEffect)
public:
    // The vector holds the vertices of other graphics too, so an effect must stay within first to
    // first + count.
    void ModifyMesh(std::vector<UiVertex>& vertices, size_t first, size_t count) override {
        for (size_t i = first; i < first + count; ++i) vertices[i].g = 7;
        lastCount = count;
    }
    size_t lastCount = 0;
};

// A mesh effect rewrites just its own graphic's vertices while it is on.
TEST_F(MeshFixture, AMeshEffectRewritesItsGraphicsVerticesWhileEnabled) {
    MakeImage("Plain", canvas->transform(), {100, 100}, {50, 50});
    Image* painted = MakeImage("Painted", canvas->transform(), {300, 100}, {50, 50});
    auto* effect = painted->gameObject()->AddComponent<PaintEffect>();
    UiMesh mesh = Build();
    // Vertices 0 to 3 belong to the plain image and 4 to 7 to the painted one, so the effect must
    // have been given exactly the last four.
    ASSERT_EQ(mesh.vertices().size(), 8u);
    EXPECT_NE(mesh.vertices()[0].g, 7);
    EXPECT_EQ(mesh.vertices()[4].g, 7);
    EXPECT_EQ(mesh.vertices()[7].g, 7);
    EXPECT_EQ(effect->lastCount, 4u);

    effect->SetEnabled(false);
    mesh = Build();
    EXPECT_NE(mesh.vertices()[4].g, 7);
}

}  // namespace
