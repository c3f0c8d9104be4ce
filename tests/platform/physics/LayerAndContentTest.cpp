/*
 * Checks layer masks and the layer collision matrix, then components that are built from JSON
 * content or fed with mesh data. The layer tests turn names into bits, make a pair of layers
 * ignore each other, and shut physics down to see its settings return to defaults. The content
 * tests load a prefab, copy it and read the copy's components back, then use raycasts to tell what
 * really stands in the world. LogCapture picks up the errors that bad input has to raise.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"
#include "platform/assets/Cloner.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"

using namespace Pellmoor::Platform;

class LayerTest : public PhysicsFixture {};

TEST_F(LayerTest, MasksFromLayerNames) {
    const int wall = Layers::NameToLayer("Wall");
    ASSERT_GE(wall, 8) << "PhysicsModule::Register adds the Wall layer";
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::LayerToName(wall), "Wall");
    EXPECT_EQ(LayerMask::GetMask("Water"), 1 << 4);
    EXPECT_EQ(LayerMask::GetMask({"Water", "Wall"}), (1 << 4) | (1 << wall));
    // "Default" is layer 0, so it adds bit value 1.
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Default", "Wall"}), 1 | (1 << wall));
    LayerMask mask = LayerMask::GetMask("Wall");
    EXPECT_EQ(static_cast<int>(mask), 1 << wall);

    LogCapture capture;
    // An unknown name adds no bit and the known ones still count. NameToLayer gives -1 for it,
    // which must never be used as a shift count.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Lava"}), 1 << 4);
    EXPECT_TRUE(capture.ContainsError("Lava"));
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
}

TEST_F(LayerTest, IgnoredLayerPairsPassThroughEachOtherAndTheMatrixIsSymmetric) {
    const int debris = 9;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, debris));
    // Set with the layers swapped compared to the queries, to show that the order does not matter.
    // Layer 9 against itself must stay untouched.
    Physics::IgnoreLayerCollision(debris, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, debris));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(debris, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(debris, debris));

    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* piece = Sphere("Piece", {0, 1, 0}, 0.25f);
    piece->gameObject()->SetLayer(debris);
    piece->gameObject()->AddComponent<Rigidbody>();
    // The control: same size and start height but on layer 0, so it lands with its centre one
    // radius, 0.25, above the floor top at y = 0.
    SphereCollider* ball = Sphere("Ball", {2, 1, 0}, 0.25f);
    ball->gameObject()->AddComponent<Rigidbody>();
    Frames(60);
    EXPECT_LT(piece->transform()->position().y, -1.0f);          // fell through
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);  // landed

    LogCapture capture;
    // Layers are bits of a 32-bit mask, so 40 is refused with an error that names the range.
    Physics::IgnoreLayerCollision(3, 40);
    EXPECT_TRUE(capture.ContainsError("0..31"));
}

TEST_F(LayerTest, DefaultsComeBackAfterShutdown) {
    Physics::IgnoreLayerCollision(0, 9);
    Physics::SetGravity({0, -1, 0});
    Physics::SetQueriesHitTriggers(false);
    World::Reset();
    PhysicsModule::Shutdown();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::queriesHitTriggers());
    PhysicsModule::Install();
    PhysicsModule::Install();  // again: still one physics step per fixed step
    SphereCollider* s = Sphere("Ball", {0, 0, 0}, 0.25f);
    Rigidbody* rb = s->gameObject()->AddComponent<Rigidbody>();
    Frames(2);
    // Exactly one step of gravity is expected here. If the second Install had added another
    // physics step, the speed would be too high.
    EXPECT_NEAR(rb->velocity().y, -9.81f * Time::fixedDeltaTime(), 1e-4f);
}

class PhysicsContentTest : public PhysicsFixture {};

TEST_F(PhysicsContentTest, ComponentsLoadFromContentAndWorkInCopies) {
    const char* json = R"({
        "name": "Crate", "layer": "Wall", "position": [0, 3, 0],
        "components": [
            { "type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0] },
            { "type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 1, "useGravity": false,
              "isKinematic": false, "constraints": 112 }
        ],
        "children": [
            { "name": "Magnet", "components": [ { "type": "SphereCollider", "radius": 4, "isTrigger": true } ] },
            { "name": "Body", "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2 } ] },
            { "name": "Duck", "components": [ { "type": "CharacterController", "radius": 0.4, "height": 1.2,
                "skinWidth": 0.05, "slopeLimit": 30, "stepOffset": 0.1, "center": [0, 0.6, 0], "enabled": false } ] },
            { "name": "Pond", "components": [ { "type": "MeshCollider", "vertices": [[0,0,0],[0,0,1],[1,0,0]],
                "triangles": [0, 1, 2] } ] }
        ]
    })";
    // The count runs on across loads, so only its change tells whether this one had errors.
    const size_t errors = ContentLoader::ErrorCount();
    GameObject* prefab = ContentLoader::LoadPrefab(json, "Crate.json");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(ContentLoader::ErrorCount(), errors);
    // The template itself takes no part in the world.
    RaycastHit hit;
    // The ray looks at all layers, so it would find the template's box if loading had put it in
    // the world.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, Physics::AllLayers));

    GameObject* copy = Instantiate(prefab, nullptr);
    ASSERT_NE(copy, nullptr);
    auto* box = copy->GetComponent<BoxCollider>();
    auto* rb = copy->GetComponent<Rigidbody>();
    ASSERT_TRUE(box && rb);
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_EQ(rb->drag(), 0.5f);
    // The value 112 in the JSON reads back as FreezeRotation.
    EXPECT_EQ(rb->constraints(), FreezeRotation);
    EXPECT_FALSE(rb->useGravity());
    auto* magnet = copy->transform()->Find("Magnet")->gameObject()->GetComponent<SphereCollider>();
    EXPECT_TRUE(magnet->isTrigger());
    EXPECT_EQ(magnet->radius(), 4.0f);
    // Colliders on child objects belong to the rigidbody of the parent above them.
    EXPECT_EQ(magnet->attachedRigidbody(), rb);
    auto* capsule = copy->transform()->Find("Body")->gameObject()->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(capsule->attachedRigidbody(), rb);
    auto* duck = copy->transform()->Find("Duck")->gameObject()->GetComponent<CharacterController>();
    EXPECT_EQ(duck->height(), 1.2f);
    EXPECT_EQ(duck->slopeLimit(), 30.0f);
    // The "enabled" value of false is carried into the copy, so this controller never joins the
    // world.
    EXPECT_FALSE(duck->isInWorld());
    EXPECT_EQ(copy->transform()->Find("Pond")->gameObject()->GetComponent<MeshCollider>()->triangles().size(), 3u);

    // The copy's box (on layer Wall, raised by its centre) is in the world.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, LayerMask::GetMask("Wall")));
    EXPECT_EQ(hit.collider, box);
    // Position 3 plus centre offset 0.5 plus half the box height 0.5.
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(PhysicsContentTest, BadMeshDataIsReportedAndSkipped) {
    GameObject* go = Object("Pond", {0, 0, 0});
    auto* mesh = go->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->isInWorld());  // nothing to collide with yet
    LogCapture capture;
    // Seven indices: 0, 1, 2 is a good triangle, 0, 2, 7 names a vertex beyond the three given,
    // and the final 1 is left over. Both faults are logged, and the good triangle still collides.
    mesh->SetTriangles({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2, 0, 2, 7, 1});
    EXPECT_TRUE(capture.ContainsError("multiple of 3"));
    EXPECT_TRUE(capture.ContainsError("outside"));
    EXPECT_TRUE(mesh->isInWorld());
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({-0.5f, 1, 0.5f}, {0, -1, 0}, hit));
    // Empty data is valid and takes the collider out of the world again.
    mesh->SetTriangles({}, {});
    EXPECT_FALSE(mesh->isInWorld());
    EXPECT_FALSE(Physics::Raycast({-0.5f, 1, 0.5f}, {0, -1, 0}, hit));
}
