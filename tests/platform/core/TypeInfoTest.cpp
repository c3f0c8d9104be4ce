/*
 * Tests how types describe themselves at run time: name, source file, base, reflected fields, enum
 * names and the engine hooks they override. The small types at the top are the test data, each
 * declared in a way that one of the tests needs. TypeOf yields the single description of a type,
 * and TypeInfo::Find looks one up by name, which is why names must be unique. Descriptions are
 * compared by address, since there is one per type.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/Behaviour.h"

using namespace Pellmoor::Platform;

namespace TwinA {
class Twin : public Behaviour {
    PELLMOOR_OBJECT(Twin, Behaviour)
};
}  // namespace TwinA
namespace TwinB {
// Shares its bare name with the class above. The registry name leaves out the namespace, so the
// two collide there although they are distinct types to C++.
class Twin : public Behaviour {
    PELLMOOR_OBJECT(Twin, Behaviour)
};
}  // namespace TwinB

namespace {

class Declared : public Behaviour {
    PELLMOOR_OBJECT(Declared, Behaviour)
public:
    // One field is published under its member name, the other under a name of its own, so both
    // forms are covered.
    static void Reflect(TypeBuilder<Declared>& t) { t.PELLMOOR_FIELD(speed).PELLMOOR_FIELD_AS("size", _size); }
    float speed = 1.0f;
    int _size = 2;
};
// A subclass that forgot its own declaration: it would inherit Declared's
// name and take over its registry entry.
class Undeclared : public Declared {};

struct Pair {
    int a = 0;
    int b = 0;
    PELLMOOR_RECORD(Pair)
    static void Reflect(TypeBuilder<Pair>& t) { t.PELLMOOR_FIELD(a).PELLMOOR_FIELD(b); }
};

// The explicit value in the middle tests that the enumerator text is split properly: the name must
// be "Dark", not "Dark = 1", and Deep follows on as 2.
PELLMOOR_ENUM(Shade, Light, Dark = 1, Deep)

// Contact hooks: own overrides, inherited ones, and a hook hidden by an
// overload of its name.
class HearsEnterAndStay : public Behaviour {
    PELLMOOR_OBJECT(HearsEnterAndStay, Behaviour)
public:
    void OnTriggerEnter(Collider*) override {}
    void OnCollisionStay(const Collision&) override {}
};
// Overrides nothing itself, so the hooks reported for it can only come from its base.
class InheritsEnterAndStay : public HearsEnterAndStay {
    PELLMOOR_OBJECT(InheritsEnterAndStay, HearsEnterAndStay)
};
// Adds two hooks to the two it gets from two levels up, so its set must be the union of four.
class AddsExits : public InheritsEnterAndStay {
    PELLMOOR_OBJECT(AddsExits, InheritsEnterAndStay)
public:
    void OnTriggerExit(Collider*) override {}
    void OnCollisionExit(const Collision&) override {}
};
class UpdatesOnly : public Behaviour {
    PELLMOOR_OBJECT(UpdatesOnly, Behaviour)
public:
    void Update() override {}
};
class OverloadsStay : public Behaviour {
    PELLMOOR_OBJECT(OverloadsStay, Behaviour)
public:
    void OnTriggerStay(Collider*) override {}
    // With a second member of the same name, naming OnTriggerStay alone no longer picks out one
    // function.
    void OnTriggerStay(int) {}
};

static_assert(Detail::DeclaresItself<Declared>);
// Undeclared inherits the members that the macro gave Declared, so the check has to tell a type's
// own declaration from an inherited one.
static_assert(!Detail::DeclaresItself<Undeclared>, "TypeOf<Undeclared>() must not compile");
static_assert(Detail::DeclaresItself<Pair>);

TEST(TypeInfoTest, DeclaredOnceGivesNameSourceAndFields) {
    const TypeInfo& t = TypeOf<Declared>();
    EXPECT_EQ(t.name, "Declared");
    EXPECT_EQ(t.sourceFile, "tests/platform/core/TypeInfoTest.cpp");
    EXPECT_EQ(t.base, &TypeOf<Behaviour>());
    EXPECT_EQ(TypeInfo::Find("Declared"), &t);
    ASSERT_EQ(t.fields.size(), 2u);
    EXPECT_EQ(t.fields[0].name, "speed");
    EXPECT_EQ(t.fields[1].name, "size");
    Declared d;
    // The virtual call on an object and the static lookup must lead to the same description, not
    // to an equal copy.
    EXPECT_EQ(&d.GetTypeInfo(), &t);
    // The field accessor starts from an Object pointer, and must still arrive at the member inside
    // the derived class.
    EXPECT_EQ(t.fields[1].address(static_cast<Object*>(&d)), &d._size);
}

TEST(TypeInfoTest, RecordsAreNotNamedInTheRegistry) {
    const TypeInfo& t = TypeOf<Pair>();
    EXPECT_EQ(t.name, "Pair");
    EXPECT_EQ(t.fields.size(), 2u);
    // A record has a full description through its type, but cannot be found by name, so its name
    // takes no place in the registry.
    EXPECT_EQ(TypeInfo::Find("Pair"), nullptr);
}

TEST(TypeInfoTest, EnumNamesComeFromTheEnumeratorList) {
    const EnumInfo* e = FieldTypeOf<Shade>().enumInfo();
    EXPECT_EQ(e->typeName, "Shade");
    EXPECT_EQ(e->names, (std::vector<std::string>{"Light", "Dark", "Deep"}));
    EXPECT_EQ(e->FindValue("Deep"), static_cast<int>(Shade::Deep));
}

TEST(TypeInfoTest, TwoTypesOfOneNameAreRefused) {
    // Registered before the try block so that it is the second Twin that gets refused.
    const TypeInfo& first = TypeOf<TwinA::Twin>();
    try {
        TypeOf<TwinB::Twin>();
        // Reached only if nothing was thrown; FAIL also leaves the test at once.
        FAIL() << "the second Twin was registered";
    } catch (const std::logic_error& e) {
        // Both paths in the message are the same because both classes are declared in this file.
        EXPECT_STREQ(e.what(),
                     "type \"Twin\" is declared twice (tests/platform/core/TypeInfoTest.cpp and "
                     "tests/platform/core/TypeInfoTest.cpp); content could reach only one of them");
    }
    // The first keeps its name.
    EXPECT_EQ(TypeInfo::Find("Twin"), &first);
}

TEST(TypeInfoTest, ContactHooksAreTheOnesATypeOrABaseBelowBehaviourOverrides) {
    struct Case {
        const TypeInfo& type;
        uint8_t contactHooks;
    };
    const Case cases[] = {
        {TypeOf<HearsEnterAndStay>(), HookTriggerEnter | HookCollisionStay},
        {TypeOf<InheritsEnterAndStay>(), HookTriggerEnter | HookCollisionStay},
        {TypeOf<AddsExits>(), HookTriggerEnter | HookCollisionStay | HookTriggerExit | HookCollisionExit},
        {TypeOf<UpdatesOnly>(), 0},
        {TypeOf<Declared>(), 0},
        {TypeOf<Behaviour>(), 0},
        // Not a behaviour: nothing to call.
        {TypeOf<Component>(), 0},
        // Which OnTriggerStay is meant cannot be told apart: it counts.
        {TypeOf<OverloadsStay>(), HookTriggerStay},
    };
    // Cast to int because a uint8_t would be printed as a character when a check fails.
    for (const Case& c : cases) EXPECT_EQ(int(c.type.contactHooks), int(c.contactHooks)) << c.type.name;
    // The per-frame hooks are told apart from the contact hooks.
    EXPECT_EQ(int(TypeOf<UpdatesOnly>().hooks), int(HookUpdate));
    // Contact overrides must not leak into the per-frame set, or the type would be taken for one
    // that wants per-frame calls.
    EXPECT_EQ(int(TypeOf<HearsEnterAndStay>().hooks), 0);
}

}  // namespace
