#include <gtest/gtest.h>

#include "math/MathTestHelpers.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "render/RenderFixture.h"

using namespace Pellmoor::Platform;
using MathTest::Near;

namespace {

class TrailRendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        go = GameObject::Create("Toy");
        trail = go->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.5f;
        Frames(1);  // the first frame has no time
    }
    // Moves the object by `step` along X every frame for `frames` frames.
    void Move(float step, int frames) {
        for (int i = 0; i < frames; ++i) {
            go->transform()->SetPosition(go->transform()->position() + Vector3{step, 0, 0});
            Frames(1);
        }
    }
    GameObject* go = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsPointsOnlyAfterMovingFarEnough) {
    ASSERT_EQ(trail->positionCount(), 1);
    Move(0.2f, 2);  // 0.4 from the first point: not yet
    EXPECT_EQ(trail->positionCount(), 1);
    Move(0.2f, 1);  // 0.6
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_TRUE(Near(trail->GetPosition(1), {0.6f, 0, 0}));
    Move(0.0f, 5);  // standing still adds nothing
    EXPECT_EQ(trail->positionCount(), 2);
}

TEST_F(TrailRendererTest, PointsExpireAfterTheTrailTime) {
    Move(1.0f, 10);  // a point every frame
    EXPECT_EQ(trail->positionCount(), 11);
    Move(0.0f, 20);  // 0.4 s later the oldest ones are gone
    EXPECT_LT(trail->positionCount(), 11);
    EXPECT_GT(trail->positionCount(), 0);
    Move(0.0f, 10);  // 0.6 s after the last move: only the current place remains
    EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailRendererTest, ClearingAndReenablingForgetThePath) {
    Move(1.0f, 5);
    ASSERT_GT(trail->positionCount(), 3);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    Move(1.0f, 3);
    ASSERT_EQ(trail->positionCount(), 3);
    go->SetActive(false);
    go->transform()->SetPosition({100, 0, 0});
    go->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0);  // no streak from the old place
    trail->emitting = false;
    Move(1.0f, 3);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, WidthAndColourRunFromStartToEnd) {
    trail->startWidth = 2;
    trail->endWidth = 0;
    trail->startColor = Color(1, 0, 0, 1);
    trail->endColor = Color(1, 0, 0, 0);
    EXPECT_FLOAT_EQ(trail->WidthAt(0), 2);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 1);
    EXPECT_FLOAT_EQ(trail->WidthAt(5), 0);
    EXPECT_EQ(trail->ColorAt(0.25f), Color(1, 0, 0, 0.5f));
}

}  // namespace
