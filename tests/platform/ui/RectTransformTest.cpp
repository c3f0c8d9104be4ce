/*
 * Checks how rectangles are placed from anchors, pivot, anchored position and size, and how a
 * canvas scales to the screen. One group of tests places children in a fixed parent and compares
 * their world corners with hand-computed screen positions. The others change the display size,
 * load prefabs from JSON or view a canvas through a camera, and run a frame before they read the
 * resulting layout.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/Cloner.h"
#include "platform/assets/ContentLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/scene/World.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

}  // namespace

// A parent rectangle of 1000x800 whose lower-left corner sits at (40, 60) on
// the screen; each case places a child in it.
class RectLayout : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        parent = MakeRect("Parent", canvas->transform(), {0, 0}, {1000, 800});
        // With anchors and pivot all at 0, the anchored position is the lower-left corner itself,
        // so the parent spans 40 to 1040 by 60 to 860. The expected values below are built on
        // these numbers.
        parent->SetLayout({0, 0}, {0, 0}, {0, 0}, {40, 60}, {1000, 800});
        Canvas::ForceUpdateCanvases();
    }
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
};

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 bottomLeft, topRight;  // expected screen corners
};

class AnchorTable : public RectLayout, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTable, CornersFollowAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    RectTransform* child = MakeRect("Child", parent, {0, 0}, {1, 1});
    child->SetLayout(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], c.bottomLeft, c.name);
    ExpectNear(corners[2], c.topRight, c.name);
    // Corners run clockwise from the bottom left: 0 bottom left, 1 top left, 2 top right, 3 bottom
    // right.
    ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, c.name);
    Rect r = child->rect();
    EXPECT_NEAR(r.width, c.topRight.x - c.bottomLeft.x, 1e-3f) << c.name;
    // The local rectangle has its origin at the pivot: a width of 410 with pivot 0.2 starts at
    // -82.
    EXPECT_NEAR(r.x, -c.pivot.x * r.width, 1e-3f) << c.name;
    // The edge offsets describe the same corners, relative to the anchors.
    Vector2 anchorLow{40 + 1000 * c.anchorMin.x, 60 + 800 * c.anchorMin.y};
    Vector2 anchorHigh{40 + 1000 * c.anchorMax.x, 60 + 800 * c.anchorMax.y};
    // In the partial stretch case the low anchor is at x 140 and the corner at 143, so offsetMin.x
    // is 3.
    EXPECT_NEAR(child->offsetMin().x, c.bottomLeft.x - anchorLow.x, 1e-3f) << c.name;
    EXPECT_NEAR(child->offsetMax().y, c.topRight.y - anchorHigh.y, 1e-3f) << c.name;
    // Frames later (the UI's own layout pass) nothing has moved.
    Frames(2);
    child->GetWorldCorners(corners);
    ExpectNear(corners[0], c.bottomLeft, c.name);
}

// Partial stretch, worked in x: the anchors lie at 140 and 540, so the width is 400 + 10 = 410.
// The pivot sits at 140 + 0.2 * 400 + 5 = 225, the left edge at 225 - 0.2 * 410 = 143 and the
// right edge at 553. The tests are named by index because GoogleTest accepts no spaces or
// punctuation such as commas in test names, and the case names contain them.
INSTANTIATE_TEST_SUITE_P(
    AnchorCases, AnchorTable,
    ::testing::Values(
        AnchorCase{"centre point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 435}, {590, 485}},
        AnchorCase{"top-left pinned", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {50, 790}, {150, 840}},
        AnchorCase{"full stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {50, 80}, {1030, 840}},
        AnchorCase{"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 100}, {40, 90}, {1040, 190}},
        AnchorCase{"pivot at a corner", {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {200, 100}, {340, 360}, {540, 460}},
        AnchorCase{"partial stretch, odd pivot", {.1f, .2f}, {.5f, .6f}, {.2f, .7f}, {5, -5}, {10, 20}, {143, 201},
                   {553, 541}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RectLayout, EdgeSettersMoveOneEdgeAndKeepTheOther) {
    RectTransform* child = MakeRect("Child", parent, {0, 0}, {1, 1});
    // The off-centre pivot makes the setters work: moving an edge changes the size, so the
    // anchored position has to shift with it or the opposite edge would move.
    child->SetLayout({0, 0}, {1, 1}, {.3f, .6f}, {0, 0}, {0, 0});  // fills the parent
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    Vector3 c[4];
    child->GetWorldCorners(c);
    ExpectNear(c[0], {50, 80}, "after both offsets");
    ExpectNear(c[2], {1010, 820}, "after both offsets");

    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(child->rect().width, 500, 1e-3f);
    // The inset counts down from the parent's top at 860: top edge 845, bottom edge 725.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 120);
    child->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 60 + 800 - 15, 1e-3f);
    EXPECT_NEAR(c[0].y, 60 + 800 - 15 - 120, 1e-3f);
}

TEST_F(RectLayout, LocalScaleAndRotationTurnTheRectangleAboutItsPivot) {
    RectTransform* child = MakeRect("Child", parent, {0, 0}, {1, 1});
    child->SetLayout({0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 50});
    child->SetLocalScale({2, 2, 1});
    // Scale acts before rotation: 200 by 50 becomes 400 by 100, then the lower edge of 400 points
    // up to y 560 and the left edge of 100 points left to x 40.
    child->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
    Vector3 c[4];
    child->GetWorldCorners(c);
    // The pivot (its lower-left corner) stays at (140, 160); +x now points up.
    ExpectNear(c[0], {140, 160}, "pivot corner");
    ExpectNear(c[3], {140, 560}, "former lower-right corner");
    ExpectNear(c[1], {40, 160}, "former upper-left corner");
}

TEST_F(RectLayout, PositionSetDirectlyBecomesTheAnchoredPosition) {
    RectTransform* child = MakeRect("Child", parent, {0, 0}, {1, 1});
    child->SetLayout({1, 1}, {1, 1}, {.5f, .5f}, {-50, -50}, {100, 100});
    child->SetPosition({300, 400, 0});  // a screen point, as markers are placed
    EXPECT_NEAR(child->anchoredPosition().x, 300 - 1040, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, 400 - 860, 1e-3f);
    Frames(1);
    EXPECT_NEAR(child->position().x, 300, 1e-3f);
    // Growing the parent keeps the child at its offset from the top-right anchor.
    parent->SetSizeDelta({1200, 900});
    // Read without a frame in between, so position() has to take the parent's new size into
    // account at once.
    EXPECT_NEAR(child->position().x, 300 + 200, 1e-3f);
    EXPECT_NEAR(child->position().y, 400 + 100, 1e-3f);
}

TEST_F(RectLayout, ReparentingWithoutKeepingWorldPlacementKeepsTheLayout) {
    RectTransform* other = MakeRect("Other", canvas->transform(), {0, 0}, {1, 1});
    other->SetLayout({0, 0}, {0, 0}, {0, 0}, {500, 1000}, {300, 300});
    RectTransform* child = MakeRect("Child", parent, {0, 0}, {1, 1});
    child->SetLayout({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    // With false the anchors, pivot and offsets are kept and the world position gives way. The
    // child's top-right corner leaves (1040, 860) for that of Other, at 500 + 300 and 1000 + 300.
    child->SetParent(other, false);
    Canvas::ForceUpdateCanvases();
    Vector3 c[4];
    child->GetWorldCorners(c);
    ExpectNear(c[2], {800, 1300}, "top-right of the new parent");
}

struct ScaleCase {
    int width, height;
    CanvasScaleMode mode;
    float match;
    float scale;
    Vector2 canvasSize;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScaleFactorAndCanvasSizeFollowTheScreen) {
    const ScaleCase& c = GetParam();
    Display::SetSize(c.width, c.height);
    Canvas* canvas = MakeCanvas();
    canvas->uiScaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    // Set in all cases, though just the ConstantPixelSize row expects 2; the other rows show that
    // scaling with the screen ignores it.
    canvas->scaleFactor = 2.0f;
    Frames(1);
    EXPECT_NEAR(canvas->effectiveScaleFactor(), c.scale, 1e-4f);
    // rect() is in canvas units, the screen size divided by the scale, while the world corners
    // below are in pixels.
    Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(r.height, c.canvasSize.y, 0.05f);
    // The canvas covers the screen exactly.
    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0}, "screen origin");
    ExpectNear(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height)}, "screen corner");
}

// Match 0 follows the width and match 1 the height. For 1080x2400 against 1080x1920 the ratios are
// 1 and 1.25, and match 0.5 takes their geometric mean, sqrt(1.25), about 1.118; the canvas is
// then about 966 by 2147 units.
INSTANTIATE_TEST_SUITE_P(
    CanvasScreens, CanvasScaling,
    ::testing::Values(ScaleCase{540, 960, CanvasScaleMode::ScaleWithScreenSize, 0, 0.5f, {1080, 1920}},
                      ScaleCase{1080, 2400, CanvasScaleMode::ScaleWithScreenSize, 0, 1.0f, {1080, 2400}},
                      ScaleCase{1080, 2400, CanvasScaleMode::ScaleWithScreenSize, 1, 1.25f, {864, 1920}},
                      ScaleCase{1080, 2400, CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(1.25f),
                                {1080 / std::sqrt(1.25f), 2400 / std::sqrt(1.25f)}},
                      ScaleCase{800, 600, CanvasScaleMode::ConstantPixelSize, 0, 2.0f, {400, 300}}));

TEST_F(UiFixture, AScreenResizeMovesPinnedElements) {
    Canvas* canvas = MakeCanvas();
    RectTransform* corner = MakeRect("Corner", canvas->transform(), {0, 0}, {1, 1});
    corner->SetLayout({1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
    Frames(1);
    // The pivot is the top-right corner, so position() is that corner: 1080 - 10. After the resize
    // only the height differs, and y becomes 2400 - 10.
    EXPECT_NEAR(corner->position().x, 1070, 1e-3f);
    Display::SetSize(1080, 2400);
    Frames(1);
    EXPECT_NEAR(corner->position().y, 2390, 1e-3f);
}

TEST_F(UiFixture, ContentReplacesTheTransformWithARectTransform) {
    const char* json = R"({
        "name": "Panel",
        "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "sizeDelta": [-100, -200] } ],
        "children": [ { "name": "Badge",
            "components": [ { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                              "pivot": [1, 1], "anchoredPosition": [-5, -5], "sizeDelta": [80, 40] },
                            { "type": "Image", "sprite": "circle", "imageType": "Filled",
                              "fillMethod": "Horizontal", "fillAmount": 0.25, "color": [1, 0, 0, 1] } ] } ]
    })";
    // The counter is static and may already be above zero, so the test compares it before and
    // after the load.
    const size_t errorsBefore = ContentLoader::ErrorCount();
    GameObject* prefab = ContentLoader::LoadPrefab(json, "panel.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(ContentLoader::ErrorCount(), errorsBefore);
    ASSERT_NE(dynamic_cast<RectTransform*>(prefab->transform()), nullptr);

    Canvas* canvas = MakeCanvas();
    GameObject* a = Instantiate(prefab, canvas->transform());
    GameObject* b = Instantiate(prefab, canvas->transform());
    Frames(1);
    for (GameObject* copy : {a, b}) {
        auto* badge = dynamic_cast<RectTransform*>(copy->transform()->Find("Badge"));
        ASSERT_NE(badge, nullptr);
        Vector3 c[4];
        badge->GetWorldCorners(c);
        // The panel is inset 50 / 100 from the 1080x1920 canvas; the badge sits in its top-right corner.
        ExpectNear(c[2], {1080 - 50 - 5, 1920 - 100 - 5}, "badge corner");
        ExpectNear(c[0], {1080 - 50 - 5 - 80, 1920 - 100 - 5 - 40}, "badge corner");
        Image* image = badge->GetComponent<Image>();
        EXPECT_EQ(image->sprite, "circle");
        EXPECT_EQ(image->type, ImageType::Filled);
        EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
        EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    }
}

TEST_F(UiFixture, ACameraCanvasFillsTheViewAndPointersReachItThroughTheCamera) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    // A shifted and tilted camera makes sure the canvas is placed from the camera's pose and not
    // along the world axes.
    camGo->transform()->SetPositionAndRotation({3, 4, -10}, Quaternion::Euler(10, 20, 0));
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 50;
    Canvas* canvas = MakeCanvas("Sky");
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 20;
    Image* target = MakeImage("Target", canvas->transform(), {200, 1700}, {200, 200});
    Frames(1);
    ASSERT_TRUE(canvas->usesCamera());
    Vector3 corners[4];
    canvas->rectTransform()->GetWorldCorners(corners);
    Vector3 lowLeft = cam->WorldToScreenPoint(corners[0]);
    Vector3 upRight = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowLeft.x, 0, 0.05f);
    EXPECT_NEAR(lowLeft.y, 0, 0.05f);
    EXPECT_NEAR(upRight.x, 1080, 0.05f);
    EXPECT_NEAR(upRight.y, 1920, 0.05f);
    EXPECT_NEAR(lowLeft.z, 20, 1e-3f);
    EXPECT_EQ(EventSystem::RaycastTop({200, 1700}), target->gameObject());
    EXPECT_EQ(EventSystem::RaycastTop({200, 1500}), nullptr);
    // Without a camera it falls back to the overlay.
    camGo->SetActive(false);
    Frames(1);
    EXPECT_FALSE(canvas->usesCamera());
    EXPECT_EQ(EventSystem::RaycastTop({200, 1700}), target->gameObject());
}

TEST_F(UiFixture, GraphicsAndCanvasesBringTheirRectTransformWhenContentForgetsIt) {
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Canvas>();
    // transform() is asked for after the Canvas was added, because that is when the plain
    // transform gives way to a RectTransform.
    EXPECT_NE(dynamic_cast<RectTransform*>(plain->transform()), nullptr);

    const char* json = R"({ "name": "Row", "children": [
        { "name": "Icon", "components": [ { "type": "Image", "sprite": "heart" } ],
          "children": [ { "name": "Badge", "components": [ { "type": "Text", "text": "3" } ] } ] } ] })";
    GameObject* prefab = ContentLoader::LoadPrefab(json, "row.json");
    ASSERT_NE(prefab, nullptr);
    GameObject* row = Instantiate(prefab, plain->transform());
    Frames(1);
    Transform* icon = row->transform()->Find("Icon");
    ASSERT_NE(icon, nullptr);
    auto* iconRect = dynamic_cast<RectTransform*>(icon);
    ASSERT_NE(iconRect, nullptr);
    ASSERT_NE(dynamic_cast<RectTransform*>(row->transform()->Find("Icon/Badge")), nullptr);
    // The JSON gives no size, so this is the default of 100 by 100.
    EXPECT_EQ(iconRect->rect().size(), Vector2(100, 100));
}
