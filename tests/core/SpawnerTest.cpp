/*
 * Tests two spawners: one puts copies of a template at listed positions under a root, the other
 * puts copies at random offsets under its own object. The fixture supplies the template and the
 * root, and the tests judge the result by counting and inspecting children. Misuse, such as a
 * missing template or too large a count, is checked through captured log errors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreFixture.h"
#include "core/SimpleListSpawner.h"
#include "core/SimpleObjectSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

class Spawners : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Kept detached, so the template is not itself in the scene or among the root's children
        // that the tests count.
        templateGo = GameObject::CreateDetached("Seat");
        root = GameObject::Create("Rows")->transform();
    }
    // A spawner that does not spawn on start, with two positions.
    SimpleListSpawner* NewListSpawner() {
        GameObject* go = GameObject::CreateDetached("Spawner");
        auto* s = go->AddComponent<SimpleListSpawner>();
        s->spawnOnStart = false;
        s->objectsRoot = root;
        s->objectTemplate = templateGo->transform();
        s->spawnPositions = {Vector3(1, 0, 0), Vector3(2, 0, 0)};
        // Placed last, so that every field is filled in before the spawner wakes.
        World::Get().PlaceInActiveScene(go);
        return s;
    }
    GameObject* templateGo = nullptr;
    Transform* root = nullptr;
};

TEST_F(Spawners, ListSpawnerNeverReadsPastItsPositions) {
    struct Case {
        int count;
        int copies;
        bool logged;
    };
    // Zero or a negative count means one copy per position, here 2. A count of 1 uses the first
    // position, and 3 or 50 is cut to 2 with an error.
    const Case cases[] = {{0, 2, false}, {-3, 2, false}, {1, 1, false}, {2, 2, false}, {3, 2, true}, {50, 2, true}};
    for (const Case& c : cases) {
        SimpleListSpawner* spawner = NewListSpawner();
        LogCapture log;
        spawner->Spawn(c.count);
        ASSERT_EQ(root->childCount(), c.copies) << "count " << c.count;
        for (int i = 0; i < c.copies; ++i) {
            EXPECT_TRUE(root->GetChild(i)->localPosition() == spawner->spawnPositions[static_cast<size_t>(i)]);
            // A copy carries the template's name without a suffix.
            EXPECT_EQ(root->GetChild(i)->gameObject()->name(), "Seat");
        }
        EXPECT_EQ(log.ContainsError("asked for"), c.logged) << "count " << c.count;
        // Clears the root for the next case, whose count would otherwise include these copies.
        // Each removal moves the remaining children down, so child 0 is taken until none is left.
        Object::DestroyImmediate(spawner->gameObject());
        while (root->childCount() > 0) Object::DestroyImmediate(root->GetChild(0)->gameObject());
    }
}

TEST_F(Spawners, ListSpawnerSpawnsOneCopyPerPositionOnStart) {
    GameObject* go = GameObject::CreateDetached("Spawner");
    auto* s = go->AddComponent<SimpleListSpawner>();
    s->objectsRoot = root;
    s->objectTemplate = templateGo->transform();
    s->spawnPositions = {Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(0, 0, 3)};
    World::Get().PlaceInActiveScene(go);
    // Placing the object does not spawn yet; that happens at its start, in the next frame.
    EXPECT_EQ(root->childCount(), 0);
    Frames(1);
    EXPECT_EQ(root->childCount(), 3);
}

TEST_F(Spawners, ListSpawnerWithoutTemplateOrPositionsSpawnsNothing) {
    SimpleListSpawner* spawner = NewListSpawner();
    spawner->objectTemplate = nullptr;
    LogCapture log;
    spawner->Spawn(0);
    EXPECT_TRUE(log.ContainsError("objectTemplate is empty"));
    // The template is still empty here, but with no positions it is not needed and so not
    // reported.
    spawner->spawnPositions.clear();
    log.Clear();
    spawner->Spawn(0);
    EXPECT_EQ(log.ErrorCount(), 0u) << "no positions: nothing to do";
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(Spawners, ObjectSpawnerPlacesCopiesWithinTheOffsetAsChildren) {
    // A fixed seed gives the same offsets on every run.
    Random::InitState(7);
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition(Vector3(10, 2, -4));
    auto* spawner = go->AddComponent<SimpleObjectSpawner>();
    spawner->spawnTemplate = templateGo;
    spawner->randomOffset = 2.0f;
    bool anyOffset = false;
    for (int i = 0; i < 20; ++i) {
        GameObject* copy = spawner->SpawnObject();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->parent(), go->transform());
        Vector3 offset = copy->transform()->position() - go->transform()->position();
        // The small allowance covers rounding in the subtraction of world positions.
        EXPECT_LE(offset.magnitude(), 2.0f + 1e-4f);
        // Without this check, a spawner that ignored the offset and put every copy at its centre
        // would pass.
        if (offset.magnitude() > 0.01f) anyOffset = true;
        EXPECT_TRUE(copy->transform()->rotation() == Quaternion::identity());
    }
    EXPECT_TRUE(anyOffset);
    EXPECT_EQ(go->transform()->childCount(), 20);

    spawner->spawnTemplate = nullptr;
    LogCapture log;
    EXPECT_EQ(spawner->SpawnObject(), nullptr);
    EXPECT_TRUE(log.ContainsError("spawnTemplate is empty"));
}
