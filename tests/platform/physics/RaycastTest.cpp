/*
 * Builds small scenes out of boxes, spheres and a water mesh, runs physics queries against them
 * and compares the answers with distances worked out by hand from the shapes' faces. Most scenes
 * are queried without running a frame, so an answer there depends on new and moved colliders
 * reaching the query world without a physics step. The test that switches automatic syncing off is
 * the exception: it steps or syncs explicitly before it expects a new placement. Masks, trigger
 * handling and ignored layers are checked by which collider answers as well as by distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

using namespace Pellmoor::Platform;

class RaycastTest : public PhysicsFixture {
protected:
    // A flat square of water at height y, two triangles.
    MeshCollider* WaterPlane(float y, float half) {
        GameObject* go = Object("Water", {0, y, 0}, LayerMask::NameToLayer("Water"));
        auto* mesh = go->AddComponent<MeshCollider>();
        // Both triangles are wound so that their geometric normal is +Y: for 0, 1, 2 the edges (0,
        // 0, 2h) and (2h, 0, 2h) have the cross product (0, 4h², 0). They share the diagonal from
        // corner 0 to corner 2, which passes through the centre of the square.
        mesh->SetTriangles({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}},
                           {0, 1, 2, 0, 2, 3});
        return mesh;
    }
};

TEST_F(RaycastTest, MaskOfWaterOrWallPicksThatLayerWhateverStandsInFront) {
    const int water = LayerMask::NameToLayer("Water");
    const int wall = LayerMask::NameToLayer("Wall");
    ASSERT_GE(wall, 8);
    struct Case {
        const char* name;
        float waterZ, wallZ;
        const char* maskLayer;
        float expectedDistance;
    };
    // Boxes are 1 deep, so the front face lies 0.5 before the centre: a box at z = 10 is hit at
    // 9.5, one at z = 5 at 4.5. The ray starts at the origin along +Z, which makes hit.point.z
    // equal to the distance.
    const Case cases[] = {
        {"water behind a wall, water mask", 10, 5, "Water", 9.5f},
        {"water behind a wall, wall mask", 10, 5, "Wall", 4.5f},
        {"wall behind water, wall mask", 5, 10, "Wall", 9.5f},
        {"wall behind water, water mask", 5, 10, "Water", 4.5f},
    };
    for (const Case& c : cases) {
        BoxCollider* w = Box("Water", {0, 0, c.waterZ}, {4, 4, 1}, water);
        BoxCollider* b = Box("Wall", {0, 0, c.wallZ}, {4, 4, 1}, wall);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::GetMask(c.maskLayer))) << c.name;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.maskLayer) << c.name;
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.z, c.expectedDistance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << c.name;
        // No rigidbody is involved here, so the hit's transform is the collider's own; with a body
        // it is the body's, as the Crate test shows.
        EXPECT_EQ(hit.transform, hit.collider->transform()) << c.name;
        // Both layers: the nearer one.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::GetMask({"Water", "Wall"})));
        // In every case one of the two boxes stands at z = 5, so the expected distance does not
        // depend on c.
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f) << c.name;
        // Too short to reach.
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f)) << c.name;
        // Both boxes must be gone before the next case, or its rays would meet leftovers at the
        // same places.
        Object::DestroyImmediate(w->gameObject());
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(RaycastTest, DownwardRayFindsTheWaterMeshFromAboveAndBelow) {
    WaterPlane(0.5f, 10);
    RaycastHit hit;
    // From y = 3 down to the water at 0.5 is 2.5, well inside the limit of 9.
    ASSERT_TRUE(Physics::Raycast({2, 3, 2}, {0, -1, 0}, hit, 9.0f, LayerMask::GetMask("Water")));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // The same triangles are met from behind, and the normal is turned to face the ray's origin:
    // -Y instead of +Y.
    ASSERT_TRUE(Physics::Raycast({2, -3, 2}, {0, 1, 0}, hit, 9.0f, LayerMask::GetMask("Water")));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    // x = 12 lies outside the square, which ends at x = 10.
    EXPECT_FALSE(Physics::Raycast({12, 3, 2}, {0, -1, 0}, hit, 9.0f));
    EXPECT_FALSE(Physics::Raycast({2, 3, 2}, {0, -1, 0}, hit, 9.0f, LayerMask::GetMask("Wall")));
}

TEST_F(RaycastTest, RaycastAllReturnsEveryColliderOnceNearestFirst) {
    // The ray at x = z = 0 runs exactly through the diagonal shared by the two triangles, yet the
    // mesh may appear once in the results. Objects are made in another order than they are hit, so
    // the sorting is really tested.
    WaterPlane(0, 10);
    Box("Far", {0, 5, 0}, {1, 1, 1});
    Box("Near", {0, 8, 0}, {1, 1, 1});
    Sphere("Middle", {0, 6.5f, 0}, 0.25f);
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 20, 0}, {0, -1, 0}, 100.0f);
    ASSERT_EQ(hits.size(), 4u);
    const char* names[] = {"Near", "Middle", "Far", "Water"};
    // Measured from y = 20 to each top: 20 - 8.5 = 11.5, 20 - 6.75 = 13.25, 20 - 5.5 = 14.5 and 20
    // - 0 = 20.
    const float distances[] = {11.5f, 13.25f, 14.5f, 20.0f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->gameObject()->name(), names[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], 0.01f);
    }
    EXPECT_EQ(Physics::RaycastAll({0, 20, 0}, {0, -1, 0}, 100.0f, LayerMask::GetMask("Water")).size(), 1u);
    EXPECT_TRUE(Physics::RaycastAll({0, 20, 0}, {0, 1, 0}, 100.0f).empty());
}

TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheGlobalSettingSaysOtherwise) {
    Box("Zone", {0, 0, 5}, {2, 2, 2}, 0, true);
    Box("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
    // The global setting applies to queries that do not name a trigger mode, so the first
    // RaycastAll finds the Wall alone. An explicit Collide overrides it and finds the Zone too.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
    EXPECT_EQ(
        Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, QueryTriggerInteraction::Collide).size(),
        2u);
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    Box("Hidden", {0, 0, 5}, {2, 2, 2}, LayerMask::NameToLayer("Ignore Raycast"));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers));
}

TEST_F(RaycastTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // No frame runs between these changes and the casts. The front face goes to 8 - 0.5 = 7.5,
    // then with the depth tripled to 8 - 1.5 = 6.5, and after the quarter turn back to 7.5.
    box->transform()->SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    box->transform()->SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // now 3 wide along X, 1 along Z
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // x = 1.2 meets the box because its half width along X is now 1.5; before the turn it was 0.5.
    EXPECT_TRUE(Physics::Raycast({1.2f, 0, 0}, {0, 0, 1}, hit));
    box->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::GetMask("Wall")));

    // With the automatic mirror off, queries see the last mirrored placement.
    Physics::SetAutoSyncTransforms(false);
    // The cast still reports 7.5, from the old centre at 8, until SyncTransforms carries the move
    // over and the face is found at 20 - 0.5.
    box->transform()->SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

    // Only what moved is mirrored: a collider moved and left unread, then
    // carried along by its parent, is still found where it ended up, by the
    // physics step's mirror alone.
    Object::DestroyImmediate(box->gameObject());
    GameObject* holder = Object("Holder", {0, 0, 0});
    BoxCollider* child = Box("Child", {0, 0, 30}, {1, 1, 1});
    child->transform()->SetParent(holder->transform(), true);
    Frames(1);
    child->transform()->SetLocalPosition({0, 0, 40});
    // Parent and child offsets add up to a centre at 10 + 40 = 50, hence the front face at 49.5.
    holder->transform()->SetPosition({0, 0, 10});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_NEAR(hit.distance, 49.5f, 0.02f);  // not 29.5 (never mirrored) nor 39.5 (parent missed)
}

TEST_F(RaycastTest, HitOnAChildColliderOfARigidBodyNamesTheBody) {
    GameObject* root = Object("Crate", {0, 0, 5});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* part = Object("Lid", {0, 1, 5});
    part->transform()->SetParent(root->transform());
    auto* lid = part->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The lid keeps its world place when it is put under the root, so the ray at y = 1 meets its
    // face at 5 - 0.5. The collider reported is the child's, while rigidbody and transform come
    // from the body above it.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, lid);
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, root->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, SphereCastAndOverlapQueries) {
    Box("Wall", {0, 0, 10}, {4, 4, 1});
    Sphere("Ball", {3, 0, 0}, 0.5f);
    Sphere("Zone", {-3, 0, 0}, 1.0f, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit, 50));
    // The distance is how far the sphere's centre travels, 9.5 - 1 = 8.5, whereas the hit point
    // lies on the wall's face at 9.5.
    EXPECT_NEAR(hit.distance, 8.5f, 0.01f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A sphere cast that passes beside the wall's edge still touches it.
    EXPECT_TRUE(Physics::SphereCast({2.8f, 0, 0}, 1.0f, {0, 0, 1}, hit, 50, LayerMask::GetMask("Default")));

    // The ball comes within 3 - 0.5 = 2.5 of the origin and the zone within 3 - 1 = 2, both inside
    // 2.6. Triggers count unless the query ignores them.
    std::vector<Collider*> near = Physics::OverlapSphere({0, 0, 0}, 2.6f);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0]->gameObject()->name(), "Ball");
    EXPECT_EQ(near[1]->gameObject()->name(), "Zone");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
    // Reaches 9 + 0.6 = 9.6, past the wall's face at 9.5; the next probe ends at 8.4.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 9}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 8}, 0.4f));
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    Box("Ahead", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    // The ray starts at the centre of Around and leaves through its far side without a hit there.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Ahead");
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
}

TEST_F(RaycastTest, BadArgumentsMissWithoutCrashing) {
    Box("Wall", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    // A zero direction cannot be normalised and a negative length covers nothing; both count as a
    // miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.0f));
    LogCapture capture;
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(capture.ContainsError("not a number"));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1.0f).empty());
    // An unscaled direction is normalised: distances stay in world units.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 10}, hit));
    // Counted in lengths of the given direction, the result would be 0.45.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}
