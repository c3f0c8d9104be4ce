/*
 * Tests the helpers that act on whole objects: destroying children, setting layers down a
 * hierarchy, attaching to a parent, copying a component and fetching or adding one. Row is the
 * component under observation: it records its object's name when destroyed, which shows the order,
 * and its fields show what a copy carries over. The fixture empties that shared record before each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ComponentUtils.h"
#include "core/CoreFixture.h"
#include "core/TimerBehaviour.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {
// Names in the order of destruction. It is global because the rows that write to it are gone by
// the time a test reads it.
std::vector<std::string> g_destroyed;

class Row : public Behaviour {
    PELLMOOR_OBJECT(Row, Behaviour)
public:
    int power = 1;
    Ref<GameObject> target;
    int _hits = 0;
    // All three fields are reflected, _hits too, so the copy test shows that reflection alone
    // doesn't get a field copied.
    static void Reflect(TypeBuilder<Row>& t) {
        t.PELLMOOR_FIELD(power).PELLMOOR_FIELD(target).PELLMOOR_FIELD(_hits);
    }
    void OnDestroy() override { g_destroyed.push_back(gameObject()->name()); }
};

// Builds a parent with children row0, row1 and so on, in that order, each with a Row; the
// destruction tests depend on these names.
Transform* MakeList(const std::string& name, int rows) {
    GameObject* list = GameObject::Create(name);
    for (int i = 0; i < rows; ++i) {
        GameObject* row = GameObject::Create("row" + std::to_string(i));
        row->AddComponent<Row>();
        row->transform()->SetParent(list->transform());
    }
    return list->transform();
}
}  // namespace

class ComponentUtilsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Rows left over from an earlier test may have added names, which would break the exact
        // comparisons.
        g_destroyed.clear();
    }
};

TEST_F(ComponentUtilsTest, DestroyChildrenAtTheEndOfTheFrameLastFirst) {
    Transform* list = MakeList("List", 3);
    ComponentUtils::DestroyChildren(list);
    EXPECT_EQ(list->childCount(), 3) << "deferred";
    EXPECT_TRUE(g_destroyed.empty());
    // The children stay attached until the frame ends, so code that calls DestroyChildren and
    // counts them in the same frame still sees the old ones.
    Frames(1);
    EXPECT_EQ(list->childCount(), 0);
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"row2", "row1", "row0"}));
}

TEST_F(ComponentUtilsTest, DestroyChildrenImmediateLastFirst) {
    Transform* list = MakeList("List", 3);
    ComponentUtils::DestroyChildrenImmediate(list);
    EXPECT_EQ(list->childCount(), 0);
    EXPECT_EQ(g_destroyed, (std::vector<std::string>{"row2", "row1", "row0"}));
}

TEST_F(ComponentUtilsTest, SetLayerRecursivelyReachesEveryDescendant) {
    Transform* list = MakeList("List", 2);
    GameObject* grandChild = GameObject::Create("leaf");
    // The leaf hangs below row1, two levels under the list, so a helper that handled direct
    // children only would miss it.
    grandChild->transform()->SetParent(list->GetChild(1));
    ComponentUtils::SetLayerRecursively(list, 9);
    EXPECT_EQ(list->gameObject()->layer(), 9);
    EXPECT_EQ(list->GetChild(0)->gameObject()->layer(), 9);
    EXPECT_EQ(list->GetChild(1)->gameObject()->layer(), 9);
    EXPECT_EQ(grandChild->layer(), 9);
}

TEST_F(ComponentUtilsTest, AttachTargetToParentKeepsWorldPlacementUnlessReset) {
    GameObject* parent = GameObject::Create("Hand");
    parent->transform()->SetPosition(Vector3(5, 0, 0));
    // A scale other than 1 makes the two modes differ in more than position. To stay at (1, 1, 1)
    // under this parent, the kept object needs the local position (-2, 0.5, 0.5).
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* a = GameObject::Create("Kept");
    a->transform()->SetPosition(Vector3(1, 1, 1));
    GameObject* b = GameObject::Create("Reset");
    b->transform()->SetPosition(Vector3(1, 1, 1));
    b->transform()->SetLocalScale(Vector3(3, 3, 3));

    ComponentUtils::AttachTargetToParent(a->transform(), parent->transform(), false);
    ComponentUtils::AttachTargetToParent(b->transform(), parent->transform(), true);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_TRUE(a->transform()->position() == Vector3(1, 1, 1));
    // A reset object gets a zero local position and so lands on the parent. Its own scale of 3 is
    // replaced by 1, and the parent's 2 still applies in the world.
    EXPECT_TRUE(b->transform()->position() == Vector3(5, 0, 0));
    EXPECT_TRUE(b->transform()->localScale() == Vector3(1, 1, 1));
    EXPECT_TRUE(b->transform()->localRotation() == Quaternion::identity());
}

TEST_F(ComponentUtilsTest, CopyComponentCopiesEditorFieldsOnly) {
    GameObject* source = GameObject::Create("Source");
    GameObject* other = GameObject::Create("Other");
    auto* row = source->AddComponent<Row>();
    row->power = 7;
    row->target = other;
    row->_hits = 3;
    // Switched off before the copy, because the enabled flag is carried over too and a new
    // component would otherwise start enabled.
    row->SetEnabled(false);
    GameObject* destination = GameObject::Create("Destination");

    Row* copy = ComponentUtils::CopyComponent(row, destination);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject(), destination);
    EXPECT_EQ(copy->power, 7);
    EXPECT_EQ(copy->target.get(), other) << "references are kept as they are";
    EXPECT_EQ(copy->_hits, 0) << "runtime fields start fresh";
    EXPECT_FALSE(copy->enabled());
    EXPECT_FALSE(copy->isActiveAndEnabled()) << "the copied enabled flag also switches the component off";
    copy->SetEnabled(true);
    EXPECT_TRUE(copy->isActiveAndEnabled());

    // The capture has to exist before the call, since the error is logged during it. Copying a
    // transform returns null and reports an error.
    LogCapture log;
    EXPECT_EQ(ComponentUtils::CopyComponent(source->transform(), destination), nullptr);
    EXPECT_TRUE(log.ContainsError("a transform cannot be copied"));
}

TEST_F(ComponentUtilsTest, GetComponentSafeAddsOnlyWhenMissing) {
    GameObject* go = GameObject::Create("Agent");
    TimerBehaviour* first = ComponentUtils::GetComponentSafe<TimerBehaviour>(go);
    ASSERT_NE(first, nullptr);
    // The second call must return the same instance; the count below also rules out a duplicate
    // that was added but not returned.
    EXPECT_EQ(ComponentUtils::GetComponentSafe<TimerBehaviour>(go), first);
    EXPECT_EQ(go->GetComponents<TimerBehaviour>().size(), 1u);
    LogCapture log;
    EXPECT_EQ(ComponentUtils::GetComponentSafe<TimerBehaviour>(nullptr), nullptr);
    // A null object gives a null result and exactly one logged error.
    EXPECT_EQ(log.ErrorCount(), 1u);
}
