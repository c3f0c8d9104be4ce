/*
 * Drives particle systems frame by frame and checks how many particles live, where they are and
 * how they look. MakeSystem builds a quiet system, the test sets the fields it cares about, and
 * Seconds or Frames lets time pass; Emit adds particles at once, without waiting for a frame.
 * Counts depend on the first frame of a test carrying no time, so some cases spend that frame
 * before they measure. The last case checks the colour gradient on its own.
 */
#include <gtest/gtest.h>

#include "math/MathTestHelpers.h"
#include "platform/assets/ContentLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "render/RenderFixture.h"

using namespace Pellmoor::Platform;
using MathTest::Near;

namespace {

// Frames run at 50 a second: 0.02 s each, the first one with no time.
class ParticleSystemTest : public RenderFixture {
protected:
    // A system that emits only what a test asks for.
    ParticleSystem* MakeSystem(const char* name = "Fx") {
        GameObject* go = GameObject::Create(name);
        // Fields are set after the component is added, but before a frame has run, so the first
        // emission already uses them. The lifetime of 10 s outlasts the tests that keep it: counts
        // there fall only through Clear or deactivation.
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startLifetime = {10, 10};
        ps->startSpeed = {0, 0};
        ps->duration = 5;
        return ps;
    }
    // Adding a half before the cast rounds to the nearest frame. Without it a product such as
    // 19.999 would be cut to 19 frames instead of 20.
    void Seconds(float s) { Frames(static_cast<int>(s * 50.0f + 0.5f)); }
};

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAtTheirTime) {
    ParticleSystem* ps = MakeSystem();
    ps->duration = 1;
    ps->looping = true;
    // The fields are time, count, repeats and interval. Times reached below: 0.02 s gives 30; 0.42
    // s still 30; 0.62 s is past the second burst, 50; 1.12 s is 0.12 s into the next cycle, whose
    // first burst makes 80.
    ps->bursts = {{0.0f, 30, 1, 0.5f}, {0.5f, 20, 1, 0.5f}};
    Frames(1);  // the first frame has no time: nothing happened yet
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 30);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 50);
    Seconds(0.5f);  // the next cycle starts over
    EXPECT_EQ(ps->particleCount(), 80);
}

TEST_F(ParticleSystemTest, RepeatedBurstsFireEveryInterval) {
    ParticleSystem* ps = MakeSystem();
    ps->bursts = {{0.1f, 5, 3, 0.2f}};  // at 0.1, 0.3 and 0.5
    // Ten frames, the first without time, reach 0.18 s, past the burst at 0.1 only. The next
    // twenty reach 0.38 s, past the one at 0.3. At 1.38 s the three repeats are used up, so the
    // count stays at 15.
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 5);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadily) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 100;
    // Spends the frame without time, so that the following 50 frames make a full second and 100
    // particles. The tolerance of one allows for fractions of a particle carried between frames.
    Frames(1);
    Seconds(1.0f);
    EXPECT_NEAR(ps->particleCount(), 100, 1);
    Seconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 150, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = {0.5f, 0.5f};
    ps->looping = false;
    ps->duration = 1;
    ps->bursts = {{0.0f, 10, 1, 0.5f}};
    // The second frame reaches 0.02 s and fires the burst. At 0.42 s the particles are younger
    // than 0.5 s; at 0.62 s they are gone, though the cycle of 1 s still runs; at 1.12 s that is
    // over too.
    Frames(2);
    ASSERT_EQ(ps->particleCount(), 10);
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 10);
    Seconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    // Not looping: once the cycle is over and the last particle died, it stops.
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, LifetimesAreDrawnFromTheirRange) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = {0.2f, 1.0f};
    ps->startSize = {0.5f, 2.0f};
    ps->Emit(200);
    // Sizes go through SizeOf, which equals the starting size here because no size curve is
    // enabled.
    for (const auto& p : ps->particles()) {
        ASSERT_GE(p.lifetime, 0.2f);
        ASSERT_LE(p.lifetime, 1.0f);
        ASSERT_GE(ps->SizeOf(p), 0.5f);
        ASSERT_LE(ps->SizeOf(p), 2.0f);
    }
    // Emitted before the first frame, the particles are 0.58 s old after these 30 frames:
    // lifetimes between 0.2 and 0.58 have ended and the rest have not. After the next 0.6 s the
    // age is 1.18 s, beyond the longest lifetime.
    Seconds(0.6f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 200);
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 100;
    // The burst alone exceeds the cap and the rate keeps pushing against it. No particle dies
    // within the second, so the count must sit exactly at the cap.
    ps->bursts = {{0.0f, 500, 1, 0.5f}};
    ps->rateOverTime = 1000;
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 100);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 50;
    Seconds(0.5f);
    const int before = ps->particleCount();
    // 24 timed frames of 0.02 s at 50 a second make about 24 particles; the bound leaves a little
    // room.
    ASSERT_GT(before, 20);
    // Stop ends emission only. With lifetimes of 10 s the count must then stay exactly the same,
    // neither growing nor shrinking, until Clear empties it.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), before);  // still alive, no new ones
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Seconds(0.5f);
    EXPECT_GT(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndPlayOnAwakeCanBeOff) {
    // Built detached so that playOnAwake is already off when the object enters the scene. Set
    // later, it could miss the moment at which the system decides whether to start.
    GameObject* go = GameObject::CreateDetached("Fx");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 100;
    World::Get().PlaceInActiveScene(go);
    Seconds(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit bypasses the play state: particles appear at once, although the rate of 100 produced
    // none in half a second.
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleSystemTest, ReenablingRestartsAPlayOnAwakeSystem) {
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->bursts = {{0.0f, 12, 1, 0.5f}};
    Seconds(1.0f);
    ASSERT_EQ(ps->particleCount(), 12);
    // Deactivating drops the live particles as well as stopping the system. Activating it starts
    // the cycle from zero, so one frame is enough to fire the burst again and give 12, not 24.
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems) {
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child");
    child->transform()->SetParent(parent->transform());
    child->rateOverTime = 50;
    // Without an argument, Play, Stop and Clear also act on systems below this one in the
    // transform hierarchy. Only the child has a rate, so the particles counted later are its own.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Seconds(0.5f);
    EXPECT_GT(child->particleCount(), 0);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    // Passing false limits the call to the parent, and the child plays on.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->gravityModifier = 1;
    Frames(1);  // past the first frame, which has no time
    ps->Emit(1);
    Seconds(1.0f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    // Fifty steps of 0.02 s add up to 9.81 of downward speed. The position has a wider tolerance
    // because stepping differs from the exact 4.905: adding speed before moving gives about 5.00,
    // moving first about 4.81.
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);

    ParticleSystem* cone = MakeSystem();
    cone->shape = ParticleShape::Cone;
    // No angle and no radius reduce the cone to one ray straight up, so the direction is known
    // despite the random draw and the speed of 3 lies entirely on Y.
    cone->shapeAngle = 0;
    cone->shapeRadius = 0;
    cone->startSpeed = {3, 3};
    cone->Emit(1);
    EXPECT_TRUE(Near(cone->particles()[0].velocity, {0, 3, 0}));
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticles) {
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    struct Case {
        ParticleShape shape;
        bool (*check)(const ParticleSystem::Particle&);
    };
    const Case cases[] = {
        {ParticleShape::Sphere,
         [](const ParticleSystem::Particle& p) {
             // A dot product of zero or more means the particle does not head back towards the
             // centre. The small margins absorb float rounding.
             return p.position.magnitude() <= 2.0f + 1e-4f && Vector3::Dot(p.velocity, p.position) >= -1e-4f;
         }},
        {ParticleShape::Hemisphere, [](const ParticleSystem::Particle& p) { return p.position.y >= 0 && p.velocity.y >= 0; }},
        {ParticleShape::Cone,
         [](const ParticleSystem::Particle& p) {
             // Up, within 30 degrees, from a disc of radius 2.
             return std::fabs(p.position.y) < 1e-5f && p.position.magnitude() <= 2.0f + 1e-4f &&
                    Vector3::Angle(p.velocity, Vector3::up()) <= 30.0f + 1e-2f;
         }},
        {ParticleShape::Circle,
         [](const ParticleSystem::Particle& p) {
             // Position and velocity both stay in the plane of the emitter, with the velocity
             // pointing outwards.
             return std::fabs(p.position.y) < 1e-5f && std::fabs(p.velocity.y) < 1e-5f &&
                    Vector3::Dot(p.velocity, p.position) >= -1e-4f;
         }},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem();
        ps->shape = c.shape;
        ps->shapeRadius = 2;
        ps->shapeAngle = 30;
        ps->startSpeed = {1, 1};
        // The particles are read before a frame runs, so these are the positions and velocities
        // they were born with.
        ps->Emit(100);
        for (const auto& p : ps->particles()) {
            ASSERT_NEAR(p.velocity.magnitude(), 1.0f, 1e-4f);
            ASSERT_TRUE(c.check(p)) << static_cast<int>(c.shape);
        }
    }
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    ParticleSystem* local = MakeSystem();
    ParticleSystem* world = MakeSystem();
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // With no radius and no speed, each particle is born exactly at the emitter, so the only
        // difference left between the two systems is the simulation space.
        ps->shapeRadius = 0;
        ps->transform()->SetPosition({10, 0, 0});
        ps->Emit(1);
        ps->transform()->SetPosition({20, 0, 0});
    }
    EXPECT_TRUE(Near(local->particles()[0].position, Vector3::zero()));  // in the emitter's frame
    EXPECT_TRUE(Near(world->particles()[0].position, {10, 0, 0}));       // stays where it was born
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = {1, 1};
    ps->SetStartColor(Color(1, 0.5f, 0, 1));
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime.colorKeys = {{0.0f, Color::white()}, {1.0f, Color(0, 1, 1, 1)}};
    ps->colorOverLifetime.alphaKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->sizeOverLifetimeEnabled = true;
    // The curve runs from 1 at birth to 3 at the end, so it is 2 at half life; multiplied by the
    // start size of 2 that gives 4.
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
    ps->startSize = {2, 2};
    ps->Emit(1);
    // Takes up the frame without time, so that the next 25 frames bring the particle to half of
    // its 1 s lifetime.
    Frames(1);
    Seconds(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(ps->ColorOf(p).r, 0.5f, 0.02f);   // 1 x lerp(1, 0)
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 0.02f);   // 0.5 x lerp(1, 1)
    EXPECT_NEAR(ps->ColorOf(p).b, 0.0f, 0.02f);   // 0 x ...
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(ps->SizeOf(p), 2.0f * 2.0f, 0.05f);
}

TEST_F(ParticleSystemTest, RandomStartColoursStayBetweenTheTwoColours) {
    ParticleSystem* ps = MakeSystem();
    ps->startColor = Color(1, 0, 0, 1);
    ps->startColor2 = Color(0, 0, 1, 1);
    ps->randomStartColor = true;
    ps->Emit(50);
    bool mixed = false;
    for (const auto& p : ps->particles()) {
        // On the line from red to blue, red is 1 - t and blue is t, so they add up to 1. Drawing a
        // separate random number for each channel would break this.
        ASSERT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-4f);
        ASSERT_EQ(p.startColor.g, 0.0f);
        // Proves that colours are blended and not merely picked from the two ends.
        if (p.startColor.r > 0.1f && p.startColor.r < 0.9f) mixed = true;
    }
    EXPECT_TRUE(mixed);
    // A single start colour replaces the pair, so the setter also has to switch the random choice
    // off.
    ps->SetStartColor(Color::green());
    EXPECT_FALSE(ps->randomStartColor);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ParticleSystem* a = MakeSystem();
    ParticleSystem* b = MakeSystem();
    for (ParticleSystem* ps : {a, b}) {
        // The seed is set before the first Emit. All draws for a happen before those for b, so
        // equal results mean that b does not continue from where a left off.
        ps->randomSeed = 1234;
        ps->shape = ParticleShape::Sphere;
        ps->startSpeed = {1, 4};
        ps->Emit(20);
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
    }
}

TEST_F(ParticleSystemTest, ContentSetsTheFields) {
    const char* json = R"({ "name": "Splash", "components": [ { "type": "ParticleSystem",
        "duration": 0.8, "looping": false, "startLifetime": [0.3, 0.6], "startColor": "#FF8000",
        "shape": "Hemisphere", "renderAlignment": "Horizontal", "simulationSpace": "World",
        "bursts": [ { "time": 0, "count": 25 } ],
        "colorOverLifetimeEnabled": true,
        "colorOverLifetime": { "alphaKeys": [ { "time": 0, "alpha": 1 }, { "time": 1, "alpha": 0 } ] } } ] })";
    GameObject* prefab = ContentLoader::LoadPrefab(json, "Splash.json");
    ASSERT_NE(prefab, nullptr);
    // Read from the prefab itself, with no instance made and no frame run, so these are the values
    // exactly as the content set them.
    const ParticleSystem* ps = prefab->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->duration, 0.8f);
    EXPECT_FALSE(ps->looping);
    EXPECT_TRUE(Near(ps->startLifetime, {0.3f, 0.6f}));
    // 80 in hex is 128, so green is 128/255, slightly above one half. Six digits carry no alpha,
    // which becomes 1.
    EXPECT_EQ(ps->startColor, Color(1, 128.0f / 255.0f, 0, 1));
    EXPECT_EQ(ps->shape, ParticleShape::Hemisphere);
    EXPECT_EQ(ps->renderAlignment, ParticleAlignment::Horizontal);
    EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 25);
    // Alpha falls from 1 to 0 over the life, so a quarter of the way gives 0.75.
    EXPECT_NEAR(ps->colorOverLifetime.Evaluate(0.25f).a, 0.75f, 1e-4f);
    Object::DestroyImmediate(prefab);
}

TEST(GradientTest, BlendsKeysInAnyOrderAndHoldsBeyondThem) {
    Gradient g;
    // Without keys a gradient is opaque white, which leaves a colour unchanged when multiplied.
    EXPECT_EQ(g.Evaluate(0.3f), Color::white());
    g.colorKeys = {{1.0f, Color(0, 0, 1, 1)}, {0.0f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}};
    g.alphaKeys = {{0.2f, 0.0f}, {0.6f, 1.0f}};
    // Halfway between red at 0 and green at 0.5, although the keys were listed out of order. Alpha
    // has its own keys: (0.25 - 0.2) / (0.6 - 0.2) = 0.125.
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.5f, 0, 0.125f));
    EXPECT_EQ(g.Evaluate(0.75f), Color(0, 0.5f, 0.5f, 1));
    // Outside the keys the nearest one holds: red with alpha 0 before the first, blue with alpha 1
    // after the last.
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 0));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 1));
}

}  // namespace
