/*
 * Checks how a camera maps world points to screen and viewport and back, how it builds rays, and
 * how cameras are picked and ordered. The tests place cameras through one helper and compare
 * results with values worked out by hand, with a freshly made camera or with the inverse mapping.
 * The expected pixels assume the fixture's virtual screen of 540 x 960, a size set on the Camera
 * class and shared by all cameras.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/MathTestHelpers.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "render/RenderFixture.h"

using namespace Pellmoor::Platform;
using MathTest::Near;

namespace {

class CameraTest : public RenderFixture {
protected:
    // The default of 90 degrees keeps the arithmetic simple: the tangent of half the angle is 1,
    // so the view is as high above its centre as the point is deep.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, float fov = 90.0f) {
        GameObject* go = GameObject::Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        Camera* cam = go->AddComponent<Camera>();
        cam->fieldOfView = fov;
        return cam;
    }
};

// Hand-computed: a 90 degree vertical view on the 540 x 960 virtual screen
// (aspect 0.5625) sees x/z up to 0.5625 and y/z up to 1 at the edges.
TEST_F(CameraTest, WorldToScreenPointMatchesHandComputedValues) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // For {1, 0, 2}, x/z is 0.5; divided by the aspect of 0.5625 that is 0.889 of the half width,
    // so 270 + 240 = 510. The third component is the depth in world units, passed through
    // unscaled.
    const Case cases[] = {
        {{0, 0, 10}, {270, 480, 10}},
        {{1, 0, 2}, {270 + 270 * (1.0f / (2 * 0.5625f)), 480, 2}},  // 510
        {{0, 1, 2}, {270, 480 + 480 * 0.5f, 2}},                   // 720
        {{-1.125f, -2, 2}, {0, 0, 2}},                             // the bottom-left corner
        {{2.25f, 4, 4}, {540, 960, 4}},                            // the top-right corner
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f));
    // Viewport coordinates are the same position as a share of the screen, from 0 to 1, with the
    // depth kept.
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({1, 0, 2}), {510.0f / 540.0f, 0.5f, 2}));
}

TEST_F(CameraTest, ProjectionFollowsTheCameraPlacement) {
    // Above and behind the origin, looking down at 45 degrees: the origin is
    // in the middle of the screen, sqrt(200) in front of the camera.
    Camera* cam = MakeCamera({0, 10, -10}, {45, 0, 0}, 60.0f);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 0}), {270, 480, std::sqrt(200.0f)}, 1e-3f));
    // Turned to look along +X, a point ahead on X is centred.
    Camera* side = MakeCamera({5, 0, 0}, {0, 90, 0}, 60.0f);
    // The depth counts from the camera at x = 5, so the point at x = 15 is 10 away.
    EXPECT_TRUE(Near(side->WorldToScreenPoint({15, 0, 0}), {270, 480, 10}, 1e-3f));
    // Up on the screen is +Y in the world, right is the camera's right (-Z here).
    EXPECT_GT(side->WorldToScreenPoint({15, 1, 0}).y, 480.0f);
    EXPECT_GT(side->WorldToScreenPoint({15, 0, -1}).x, 270.0f);
}

// Projections are kept between calls: every change of placement or lens
// must still show in the next one, also on the same camera.
TEST_F(CameraTest, ProjectionFollowsChangesOfTheSameCamera) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Vector3 point{1, 1, 4};
    // Gives the expected value from a new camera with the same placement and lens, which cannot
    // hold a projection from an earlier call. A further lens setting changed in this test has to
    // be copied here too.
    auto fresh = [&] {
        Camera* copy = MakeCamera(cam->transform()->position(), cam->transform()->eulerAngles(), cam->fieldOfView);
        copy->orthographic = cam->orthographic;
        copy->orthographicSize = cam->orthographicSize;
        const Vector3 p = copy->WorldToScreenPoint(point);
        copy->gameObject()->SetActive(false);
        return p;
    };
    // Fills whatever the camera keeps before the first change, and serves as the reference for the
    // last check.
    const Vector3 first = cam->WorldToScreenPoint(point);
    cam->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(point), fresh(), 1e-3f));
    cam->transform()->SetEulerAngles({0, 10, 0});
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(point), fresh(), 1e-3f));
    cam->fieldOfView = 50.0f;
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(point), fresh(), 1e-3f));
    cam->orthographic = true;
    cam->orthographicSize = 3.0f;
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(point), fresh(), 1e-3f));
    // Guards against a test that passes because nothing moved: after all changes the point must
    // land elsewhere.
    EXPECT_FALSE(Near(cam->WorldToScreenPoint(point), first, 1e-3f));
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -5}).z, -5.0f, 1e-4f);
    // Off to the side and only half a unit behind, the sign must still tell that the point is not
    // in view.
    EXPECT_LT(cam->WorldToViewportPoint({3, 1, -0.5f}).z, 0.0f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    const Camera* cams[] = {MakeCamera({0, 0, 0}, {0, 0, 0}), MakeCamera({3, 8, -6}, {50, -20, 0}, 45.0f),
                            MakeCamera({-4, 2, 9}, {10, 200, 15}, 70.0f)};
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 7}, {-3, 1, 12}, {0.25f, 0.5f, 1}};
    for (const Camera* cam : cams) {
        for (const Vector3& p : points) {
            // The points serve as seeds for screen positions: {1.5, -2, 7} becomes pixel (350,
            // 200) at depth 7. The one with x = -3 lies at pixel -100, left of the screen, and
            // must survive the round trip as well.
            const Vector3 world = cam->ScreenToWorldPoint({p.x * 100 + 200, p.y * 100 + 400, p.z});
            const Vector3 back = cam->WorldToScreenPoint(world);
            EXPECT_TRUE(Near(back, {p.x * 100 + 200, p.y * 100 + 400, p.z}, 2e-2f));
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera* cam = MakeCamera({1, 2, 3}, {30, 40, 0}, 60.0f);
    // The middle of the 540 x 960 screen, where the ray must equal the camera's forward direction.
    const Ray centre = cam->ScreenPointToRay(Vector2{270, 480});
    EXPECT_TRUE(Near(centre.direction, cam->transform()->forward()));
    EXPECT_TRUE(Near(centre.origin, cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane));

    const Ray corner = cam->ScreenPointToRay(Vector2{20, 900});
    // A second point under the same pixel, at depth 25. The line from the ray's origin to it
    // matches the ray's direction only if the ray stays under that pixel at any depth.
    const Vector3 far = cam->ScreenToWorldPoint({20, 900, 25});
    const Vector3 toFar = (far - corner.origin).normalized();
    EXPECT_TRUE(Near(toFar, corner.direction));
    EXPECT_NEAR(corner.direction.magnitude(), 1.0f, 1e-5f);
}

TEST_F(CameraTest, OrthographicCamerasProjectWithoutPerspective) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 5;  // 10 units high, 5.625 wide on the virtual screen
    // 1.40625 of 5.625 and 2.5 of 10 are both a quarter, added to the centre at 0.5. Ten times the
    // depth in the next check must not shift the result.
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({1.40625f, 2.5f, 7}), {0.75f, 0.75f, 7}));
    EXPECT_TRUE(Near(cam->WorldToViewportPoint({1.40625f, 2.5f, 70}), {0.75f, 0.75f, 70}));
    const Ray ray = cam->ViewportPointToRay({0.75f, 0.75f, 0});
    EXPECT_TRUE(Near(ray.direction, Vector3::forward()));
    // Without perspective the origin moves sideways with the viewport point, while the direction
    // stays the same.
    EXPECT_TRUE(Near(ray.origin, {1.40625f, 2.5f, cam->nearClipPlane}));
}

TEST_F(CameraTest, VirtualScreenSizeDrivesAspectAndPixels) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Set after the camera was made, so an existing camera has to pick up the new size: 1000 / 500
    // gives an aspect of 2 and a centre at (500, 250).
    Camera::SetVirtualScreenSize(1000, 500);
    EXPECT_EQ(cam->pixelWidth(), 1000);
    EXPECT_EQ(cam->pixelHeight(), 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 3}), {500, 250, 3}));
    Camera::SetVirtualScreenSize(0, -4);  // clamped to a pixel
    EXPECT_EQ(cam->pixelWidth(), 1);
    EXPECT_EQ(cam->pixelHeight(), 1);
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedEnabledOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* tagged = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Without a tag in the scene, the camera made first is the fallback.
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    // The tag does not help a disabled camera, so the untagged one takes over again.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    // Neither camera is usable now: one is disabled itself, the other sits on an inactive object.
    EXPECT_EQ(Camera::main(), nullptr);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    // The destroyed camera must drop out of the lookup at once, with no frame in between.
    Object::DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawInOrderOfDepth) {
    Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* c = MakeCamera({0, 0, 0}, {0, 0, 0});
    a->depth = 5;
    b->depth = -1;
    c->depth = 5;
    // The lowest depth comes first; a and c share depth 5 and keep the order in which they were
    // made.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

}  // namespace
