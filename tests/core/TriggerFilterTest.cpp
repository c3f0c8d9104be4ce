/*
 * Checks that a trigger filter passes a collider to its listeners when the collider's tag is in
 * the filter's list. The tests call the trigger method directly, so no physics step is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreFixture.h"
#include "core/TriggerFilter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

class TriggerFilterTest : public CoreFixture {};

TEST_F(TriggerFilterTest, PassesOnOnlyCollidersWithAListedTag) {
    auto* filter = GameObject::Create("Zone")->AddComponent<TriggerFilter>();
    filter->tagsFilter = {"Agent", "Toy"};
    std::vector<Collider*> entered;
    filter->triggerEnterCallback.AddListener([&](Collider* c) { entered.push_back(c); });

    auto makeCollider = [](const char* tag) {
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        // Returned as the base type so that the pointers can be compared with those the callback
        // receives.
        return static_cast<Collider*>(go->AddComponent<BoxCollider>());
    };
    Collider* agent = makeCollider("Agent");
    Collider* toy = makeCollider("Toy");
    Collider* wall = makeCollider("Wall");
    Collider* untagged = makeCollider("Untagged");

    for (Collider* c : {agent, wall, toy, untagged}) filter->OnTriggerEnter(c);
    // A null collider is ignored.
    filter->OnTriggerEnter(nullptr);
    EXPECT_EQ(entered, (std::vector<Collider*>{agent, toy}));

    filter->tagsFilter.clear();
    // The agent passed before, so an unchanged count of 2 is due to the emptied list.
    filter->OnTriggerEnter(agent);
    EXPECT_EQ(entered.size(), 2u) << "an empty filter lets nothing through";
}
