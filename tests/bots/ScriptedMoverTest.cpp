/*
 * Tests the movers that follow fixed rules instead of a brain: a follower that loops over the
 * nodes of a path, and a mover that shifts its object once by a random offset. Each test builds
 * its objects in an empty engine scene, sets the component's fields after adding it, and then runs
 * frames so that the component can act on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bots/AIPath.h"
#include "bots/AIPathFollower.h"
#include "bots/BotsModule.h"
#include "bots/RandomMover.h"
#include "platform/core/Random.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

class ScriptedMoverTest : public EngineFixture {
protected:
    // The component types are registered after the base set-up and before a test adds any of them.
    void SetUp() override {
        EngineFixture::SetUp();
        BotsModule::Register();
    }

    AIPath* MakePath(const std::vector<Vector3>& nodes, const Vector3& at) {
        GameObject* go = GameObject::Create("Path");
        go->transform()->SetPosition(at);
        auto* path = go->AddComponent<AIPath>();
        path->nodes = nodes;
        return path;
    }
};

TEST_F(ScriptedMoverTest, NodesAreOffsetsFromThePathAndOutOfRangeIsZero) {
    // The path stands away from the origin so that offsets and world positions differ: node 0 is
    // 10 + 1 = 11 on x. An index out of range gives the world origin, not the path's own position.
    AIPath* path = MakePath({{1, 0, 0}, {0, 0, 2}}, {10, 0, 0});
    EXPECT_EQ(path->NodesCount(), 2);
    EXPECT_EQ(path->GetNode(0), (Vector3{11, 0, 0}));
    EXPECT_EQ(path->GetNode(1), (Vector3{10, 0, 2}));
    EXPECT_EQ(path->GetNode(2), Vector3::zero());
    EXPECT_EQ(path->GetNode(-1), Vector3::zero());
}

// The follower glides to node 0, then loops 0 -> 1 -> 2 -> 0, one segment
// per second at moveSpeed 1.
TEST_F(ScriptedMoverTest, AFollowerReachesNodeZeroThenLoopsOverThreeNodes) {
    AIPath* path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, {0, 0, 0});
    GameObject* go = GameObject::Create("Boat");
    // Starting three units short of node 0 makes the follower approach the path first; it counts
    // as on the path only after that.
    go->transform()->SetPosition({0, 0, -3});
    auto* follower = go->AddComponent<AIPathFollower>();
    follower->path = path;
    for (int i = 0; i < 200 && !follower->IsOnThePath(); ++i) Frames(1);
    ASSERT_TRUE(follower->IsOnThePath());
    EXPECT_EQ(follower->GetTargetNodeIndex(), 1);
    std::vector<int> visited;
    int last = 1;
    // 160 frames of 0.02 s cover three segments of one second each. The target starts at 1 and
    // changes to 2, 0 and 1, and a fourth change would come only at about 4 s.
    for (int i = 0; i < 160; ++i) {  // 3.2 s
        Frames(1);
        if (follower->GetTargetNodeIndex() != last) {
            last = follower->GetTargetNodeIndex();
            visited.push_back(last);
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 0, 1}));
    EXPECT_TRUE(go->transform()->position().y == 0.0f);
}

TEST_F(ScriptedMoverTest, AFollowerWithoutNodesOrPathStaysPut) {
    // The empty path lies away from object A, so gliding to the path's own position would show up
    // as a move.
    AIPath* empty = MakePath({}, {5, 0, 5});
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({1, 0, 1});
    a->AddComponent<AIPathFollower>()->path = empty;
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({2, 0, 2});
    auto* orphan = b->AddComponent<AIPathFollower>();
    Frames(20);
    // Called directly because a follower with no path must also take this call without moving or
    // getting onto a path.
    orphan->SwitchToNextNode();
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(b->transform()->position(), (Vector3{2, 0, 2}));
    EXPECT_FALSE(orphan->IsOnThePath());
}

TEST_F(ScriptedMoverTest, ARandomMoverShiftsOnceWithinItsRange) {
    // A fixed seed makes the shift the same in every run, so the check that the object moved at
    // all can't fail by chance.
    Random::InitState(7);
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition({3, 0, 3});
    auto* mover = go->AddComponent<RandomMover>();
    // Each component is the largest shift either way on that axis: from 3, x stays within 2 to 4
    // and z within 1 to 5, while y with range 0 doesn't change.
    mover->randomPos = {1, 0, 2};
    mover->moveOnStart = true;
    Frames(3);
    const Vector3 p = go->transform()->position();
    EXPECT_LE(std::abs(p.x - 3.0f), 1.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(std::abs(p.z - 3.0f), 2.0f);
    EXPECT_NE(p, (Vector3{3, 0, 3}));
    Frames(3);
    EXPECT_EQ(go->transform()->position(), p);  // once only
}

}  // namespace
