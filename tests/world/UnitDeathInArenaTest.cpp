#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "match/ArenaSceneFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "world/RagdollController.h"
#include "world/UnitDeathEffect.h"

using namespace Pellmoor::Splashfin;
using namespace Pellmoor::Platform;

namespace {

// A bot of the shipped arena knocked out in the middle of the water: its
// body parts fly off as real bodies, one grey toy is dropped per part near
// where the bot fell, and 2.5 s later parts and bot are gone.
class UnitDeathInArenaTest : public ArenaSceneFixture {
protected:
    struct GreyToy {
        Transform* toy;
        MeshRenderer* body;
    };

    std::set<Transform*> IdleToys() const {
        std::set<Transform*> out;
        for (const auto& t : toys->GetIdleToys())
            if (t) out.insert(t.get());
        return out;
    }
};

TEST_F(UnitDeathInArenaTest, AKnockedOutBotBurstsDropsOneGreyToyPerPartAndVanishesOnce) {
    LogCapture capture;
    BuildLevel(1);
    Agent* bot = AgentOf(1);
    ASSERT_NE(bot, nullptr);
    Place(bot, 2.0f, 3.0f);
    Frames(1);
    auto* death = bot->GetComponent<UnitDeathEffect>();
    auto* ragdoll = bot->GetComponent<RagdollController>();
    ASSERT_NE(death, nullptr);
    ASSERT_NE(ragdoll, nullptr);
    Transform* unitParent = bot->transform()->parent();
    const float size = death->scaleReference ? death->scaleReference->localScale().x : 1.0f;
    const std::set<Transform*> before = IdleToys();

    bot->OnLose();  // the agent runs its death effect

    // The duck's five parts (torso, head, two wings, tail) leave the model
    // and are simulated.
    const auto& parts = death->GetBodies();
    ASSERT_EQ(parts.size(), 5u);
    std::vector<Vector3> partsAtDeath;
    std::vector<float> scalesAtDeath;
    for (const Ref<Rigidbody>& part : parts) {
        ASSERT_TRUE(part);
        EXPECT_EQ(part->transform()->parent(), unitParent) << part->name();
        EXPECT_TRUE(part->enabled()) << part->name();
        EXPECT_FALSE(part->isKinematic()) << part->name();
        EXPECT_TRUE(part->useGravity()) << part->name();
        for (Collider* c : part->gameObject()->GetComponentsInChildren<Collider>(true))
            EXPECT_TRUE(c->enabled()) << part->name();
        partsAtDeath.push_back(part->transform()->position());
        scalesAtDeath.push_back(part->transform()->localScale().x);
    }

    // One new grey toy per part, on the water, within the scatter radius of
    // a part, wearing the grey material.
    std::vector<Transform*> dropped;
    for (Transform* t : IdleToys())
        if (!before.count(t)) dropped.push_back(t);
    ASSERT_EQ(dropped.size(), parts.size());
    for (Transform* t : dropped) {
        auto* toy = t->GetComponent<DMToy>();
        ASSERT_NE(toy, nullptr);
        EXPECT_TRUE(toy->IsNeutral());
        const Vector3 at = t->position();
        float nearest = 1e9f;
        for (const Vector3& p : partsAtDeath) {
            const Vector3 flat(at.x - p.x, 0.0f, at.z - p.z);
            nearest = std::min(nearest, flat.magnitude());
        }
        EXPECT_LE(nearest, death->destroyRadius * size + 1e-3f);
        ASSERT_TRUE(toy->toyBody);
        EXPECT_EQ(toy->toyBody->sharedMaterial(), toy->neutralMaterial.get());
        EXPECT_EQ(toy->toyBody->sharedMaterial()->name(), "ToyGrey");
    }

    // The burst throws the parts up and apart.
    Frames(5);
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_GT(parts[i]->transform()->position().y, partsAtDeath[i].y) << parts[i]->name();

    // A second knock-out call (the agent's and the finisher's may both come)
    // changes nothing: no more toys, no new burst, the timeline keeps going.
    const size_t idleAfter = IdleToys().size();
    death->ShowEffect(true);
    death->ShowEffect(false);
    EXPECT_EQ(IdleToys().size(), idleAfter);
    EXPECT_EQ(death->GetBodies().size(), parts.size());

    // 1.5 s after the death the parts shrink; at 2.5 s parts and bot are hidden.
    Frames(70);  // 1.5 s in all
    for (const Ref<Rigidbody>& part : parts) EXPECT_TRUE(part->gameObject()->activeSelf());
    Frames(45);  // 2.4 s: nearly shrunk away
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_LT(parts[i]->transform()->localScale().x, 0.6f * scalesAtDeath[i]) << parts[i]->name();
    Frames(10);  // 2.6 s
    for (const Ref<Rigidbody>& part : parts) EXPECT_FALSE(part->gameObject()->activeSelf()) << part->name();
    EXPECT_FALSE(bot->gameObject()->activeSelf());
    EXPECT_EQ(capture.ErrorCount(), 0u);
}

}  // namespace
