/*
 * Checks where an agent's marker is put on screen, first as plain arithmetic and then through a
 * real camera. The table test feeds projected points straight to Place. The fixture tests pass
 * world positions to UpdatePosition and read back the marker's transform and whether the name
 * label is active. Finite coordinates are required throughout, because points in the camera plane
 * or at the camera have no ordinary projection.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "ui/DeathMatchAgentUI.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// False if any coordinate is NaN or infinite.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(DeathMatchAgentUIPlace, ProjectedPointsOnAndOffScreen) {
    struct Case {
        const char* what;
        Vector3 projected;
        Vector2Int frame;
        Vector3 expected;
        bool onScreen;
    };
    const Vector2Int screen{1000, 500};
    // An off-screen point is pulled along the line to the centre (500, 250) until it meets the
    // frame, and its depth becomes 0. From (-100, 100) the line runs (-600, -150): the left edge
    // is 500 away, so y is 250 - 150 x 500/600 = 125. With an inset of 50 only 450 remain and y is
    // 137.5. For (600, 900) the top comes first: x is 500 + 100 x 250/650 = 538.46. The offset of
    // 20 is added only to points inside, after the test, so (10, 480) may end at 500.
    const Case cases[] = {
        {"inside: raised by the offset, depth kept", {300, 200, 7}, {0, 0}, {300, 220, 7}, true},
        {"on the frame edge still counts as inside", {10, 480, 3}, {10, 20}, {10, 500, 3}, true},
        {"right of the screen, above the centre", {1500, 375, 9}, {0, 0}, {1000, 312.5f, 0}, false},
        {"left of and below the centre: crosses the left edge first", {-100, 100, 4}, {0, 0}, {0, 125, 0}, false},
        {"inset frame: stops at the inset", {-100, 100, 4}, {50, 20}, {50, 137.5f, 0}, false},
        {"above the top: crosses the top edge", {600, 900, 2}, {0, 0}, {538.4615f, 500, 0}, false},
        {"on the vertical centre line: the frame's corner", {500, 900, 2}, {30, 40}, {30, 40, 0}, false},
        {"level with the centre, right", {1500, 250, 5}, {0, 0}, {1000, 250, 0}, false},
        {"level with the centre, left", {-300, 250, 5}, {30, 40}, {30, 250, 0}, false},
        {"level with the centre, far left", {-1e9f, 250, 5}, {0, 0}, {0, 250, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeathMatchAgentUI::Placement p = DeathMatchAgentUI::Place(c.projected, screen, c.frame, 20);
        EXPECT_EQ(p.onScreen, c.onScreen);
        ASSERT_TRUE(Finite(p.point));
        EXPECT_NEAR(p.point.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.point.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.point.z, c.expected.z, 1e-3f);
    }
}

// A camera at the origin looking down +Z on a 1000 x 500 virtual screen and
// one marker with a name label and an inset frame.
class DeathMatchAgentUITest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen is set before any projection is made. Its centre is then (500, 250), which
        // the expected values below rely on.
        Camera::SetVirtualScreenSize(1000, 500);
        GameObject* cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Camera>();
        GameObject* markerObject = GameObject::Create("Marker");
        marker = markerObject->AddComponent<DeathMatchAgentUI>();
        GameObject* nick = GameObject::Create("Nick");
        nick->transform()->SetParent(markerObject->transform(), false);
        marker->nickLabel = nick->AddComponent<Text>();
        marker->screenFrame = {40, 30};
        marker->positionOffset = {0, 10};
        marker->CacheCamera(camera);
    }
    void TearDown() override {
        // The size is static and outlives the fixture, so 1000 x 500 must not carry over into
        // other tests.
        Camera::SetVirtualScreenSize(540, 960);
        EngineFixture::TearDown();
    }
    // Also updates the label, so NickShown refers to the last position passed here.
    Vector3 MarkerAt(const Vector3& world) {
        marker->UpdatePosition(world);
        return marker->transform()->position();
    }
    bool NickShown() const { return marker->nickLabel->gameObject()->activeSelf(); }

    Camera* camera = nullptr;
    DeathMatchAgentUI* marker = nullptr;
};

// The side must match the agent's real side even behind the camera. Dividing by the depth alone
// would mirror it: -5 / -10 is positive, which would place a left-hand agent on the right.
TEST_F(DeathMatchAgentUITest, AgentsInFrontBesideAndBehindTheCamera) {
    enum Side { Centre, Left, Right };
    struct Case {
        const char* what;
        Vector3 world;
        bool onScreen;
        Side side;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true, Centre},
        {"behind and to the left", {-5, 0, -10}, false, Left},
        {"behind and to the right, a little up", {4, 1, -3}, false, Right},
        {"exactly in the camera plane, left", {-5, 0, 0}, false, Left},
        {"exactly in the camera plane, right and up", {3, 2, 0}, false, Right},
        {"in the plane level with the centre, left", {-6, 0, 0}, false, Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 p = MarkerAt(c.world);
        ASSERT_TRUE(Finite(p));
        EXPECT_EQ(NickShown(), c.onScreen);
        // With the 40 by 30 inset the marker must stay within x 40 to 960 and y 30 to 470. Only an
        // on-screen marker may go 10 higher, as its offset is added after the frame test.
        EXPECT_GE(p.x, 40.0f);
        EXPECT_LE(p.x, 960.0f);
        EXPECT_GE(p.y, 30.0f);
        EXPECT_LE(p.y, 470.0f + (c.onScreen ? 10.0f : 0.0f));
        if (c.side == Centre) {
            EXPECT_NEAR(p.x, 500.0f, 1e-2f);
            // The screen centre at 250 plus the offset of 10. The depth stays the 10 units in
            // front of the camera.
            EXPECT_NEAR(p.y, 260.0f, 1e-2f);
            EXPECT_NEAR(p.z, 10.0f, 1e-3f);
        } else {
            EXPECT_EQ(p.z, 0.0f);
            if (c.side == Left) EXPECT_LT(p.x, 500.0f);
            else EXPECT_GT(p.x, 500.0f);
        }
    }
    // Off-screen markers level with the centre sit on the side edge.
    const Vector3 level = MarkerAt({-6, 0, 0});
    EXPECT_NEAR(level.x, 40.0f, 1e-3f);
    // Exactly the centre height: the offset is not added off screen.
    EXPECT_NEAR(level.y, 250.0f, 1e-2f);
}

TEST_F(DeathMatchAgentUITest, AnAgentAtTheCameraItselfGivesAFinitePlace) {
    camera->transform()->SetPosition({2, 3, 4});
    camera->transform()->SetRotation(Quaternion::Euler(30, 45, 0));
    // Zero distance has no direction, so only a finite result is asked for, not a particular
    // place.
    EXPECT_TRUE(Finite(MarkerAt({2, 3, 4})));
    // A step along the camera's own right axis keeps the depth at zero whatever the rotation, so
    // the marker belongs on the right half with its name hidden.
    const Vector3 inPlane = camera->transform()->position() + camera->transform()->right() * 2.0f;
    const Vector3 p = MarkerAt(inPlane);
    ASSERT_TRUE(Finite(p));
    EXPECT_GT(p.x, 500.0f);
    EXPECT_FALSE(NickShown());
}

TEST_F(DeathMatchAgentUITest, NamesStayHiddenWhenTheyAreSwitchedOff) {
    marker->showNick = false;
    // The same position shows the name when showNick is left alone, so only the switch can hide it
    // here.
    MarkerAt({0, 0, 10});
    EXPECT_FALSE(NickShown());
}

}  // namespace
