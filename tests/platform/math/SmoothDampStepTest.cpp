#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Pellmoor::Platform;

namespace {

// One run of the spring along a single axis: the float form and the vector
// forms moved along any one of their axes must give the same positions and
// velocities, step for step, with the other axes staying at rest.
struct DampCase {
    const char* name;
    float from;
    float to;
    float startVelocity;
    float smoothTime;
    float maxSpeed;
    float deltaTime;
    int steps;
};

const DampCase kCases[] = {
    {"gentle approach", 0.0f, 10.0f, 0.0f, 0.3f, Mathf::Infinity, 0.02f, 200},
    {"backwards", 4.0f, -6.0f, 0.0f, 0.5f, Mathf::Infinity, 0.016f, 200},
    {"speed cap binds", 0.0f, 100.0f, 0.0f, 1.0f, 5.0f, 0.02f, 300},
    {"moving away at start", 0.0f, 3.0f, -20.0f, 0.2f, Mathf::Infinity, 0.02f, 100},
    {"step far longer than smoothTime", 0.0f, 1.0f, 0.0f, 0.05f, Mathf::Infinity, 2.0f, 3},
    {"smoothTime below the floor", 1.0f, 2.0f, 0.0f, 0.0f, Mathf::Infinity, 0.02f, 5},
    {"already there but moving", 5.0f, 5.0f, 3.0f, 0.3f, Mathf::Infinity, 0.02f, 50},
    {"zero step", 1.0f, 5.0f, 2.0f, 0.3f, Mathf::Infinity, 0.0f, 3},
};

void ExpectClose(float expected, float actual, const char* what, const DampCase& c, int step) {
    const float tolerance = 1e-5f * std::fmax(1.0f, std::fabs(expected));
    EXPECT_NEAR(expected, actual, tolerance) << c.name << ", " << what << ", step " << step;
}

}  // namespace

TEST(SmoothDampStep, FloatVector2AndVector3FormsAgreeAlongEveryAxis) {
    for (const DampCase& c : kCases) {
        for (int axis = 0; axis < 3; ++axis) {
            float f = c.from;
            float fv = c.startVelocity;
            Vector3 v3, v3vel;
            v3[axis] = c.from;
            v3vel[axis] = c.startVelocity;
            Vector3 goal3;
            goal3[axis] = c.to;

            const int axis2 = axis % 2;
            Vector2 v2, v2vel, goal2;
            v2[axis2] = c.from;
            v2vel[axis2] = c.startVelocity;
            goal2[axis2] = c.to;

            for (int step = 0; step < c.steps; ++step) {
                f = Mathf::SmoothDamp(f, c.to, fv, c.smoothTime, c.maxSpeed, c.deltaTime);
                v3 = Vector3::SmoothDamp(v3, goal3, v3vel, c.smoothTime, c.maxSpeed, c.deltaTime);
                if (axis < 2) v2 = Vector2::SmoothDamp(v2, goal2, v2vel, c.smoothTime, c.maxSpeed, c.deltaTime);

                ExpectClose(f, v3[axis], "Vector3 position", c, step);
                ExpectClose(fv, v3vel[axis], "Vector3 velocity", c, step);
                for (int other = 0; other < 3; ++other) {
                    if (other == axis) continue;
                    EXPECT_EQ(v3[other], 0.0f) << c.name << ", off-axis drift, step " << step;
                    EXPECT_EQ(v3vel[other], 0.0f) << c.name << ", off-axis velocity, step " << step;
                }
                if (axis < 2) {
                    ExpectClose(f, v2[axis2], "Vector2 position", c, step);
                    ExpectClose(fv, v2vel[axis2], "Vector2 velocity", c, step);
                    EXPECT_EQ(v2[1 - axis2], 0.0f) << c.name << ", off-axis drift, step " << step;
                }
                if (testing::Test::HasFailure()) return;  // one broken case is enough to read
            }
        }
    }
}

TEST(SmoothDampStep, VectorSpeedCapLimitsTheWholeOffsetNotEachAxis) {
    // Diagonal chase with a cap: the vector form trails by at most
    // maxSpeed * smoothTime along the offset, so each axis moves less than a
    // float spring on that axis alone would.
    const float smoothTime = 1.0f;
    const float maxSpeed = 2.0f;
    Vector2 v, velocity;
    float f = 0.0f;
    float fVelocity = 0.0f;
    for (int i = 0; i < 10; ++i) {
        v = Vector2::SmoothDamp(v, Vector2(100.0f, 100.0f), velocity, smoothTime, maxSpeed, 0.02f);
        f = Mathf::SmoothDamp(f, 100.0f, fVelocity, smoothTime, maxSpeed, 0.02f);
    }
    EXPECT_NEAR(v.x, v.y, 1e-5f);
    EXPECT_NEAR(v.x, f / std::sqrt(2.0f), 1e-4f);
}
