#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Random.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class Material;

// Where new particles start and which way they fly (in the emitter's frame):
// Sphere and Hemisphere (upper half) emit from inside the radius outwards;
// Cone emits up (+Y) from a disc of the radius, spreading by up to the angle
// at the disc's rim; Circle emits outwards along a flat disc (XZ).
PELLMOOR_ENUM(ParticleShape, Sphere, Hemisphere, Cone, Circle)

// Local: particles move with the emitter. World: once emitted they stay in the world.
PELLMOOR_ENUM(ParticleSimulationSpace, Local, World)

// View: quads face the camera. Horizontal: quads lie flat on the XZ plane
// (splashes and wakes on water), turned about Y by their rotation.
PELLMOOR_ENUM(ParticleAlignment, View, Horizontal)

// `count` particles at `time` seconds into each cycle, repeated `cycles`
// times `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.5f;
    PELLMOOR_RECORD(ParticleBurst)
    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

// Particles simulated on the CPU and drawn as quads in one instanced batch
// per system. The simulation runs headless too; only drawing is skipped.
//
// Ranges are Vector2 (x = min, y = max); each particle picks uniformly between
// them. Angles are degrees. A cycle lasts `duration`; a looping system starts
// over after it, otherwise it stops emitting and stops playing once its last
// particle died. Systems with playOnAwake start (over) whenever enabled; a
// disabled system loses its particles.
class ParticleSystem : public Behaviour {
    PELLMOOR_OBJECT(ParticleSystem, Behaviour)
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        float rotation = 0.0f;  // degrees
        float angularVelocity = 0.0f;
        Color startColor;
    };

    ParticleSystem();
    ~ParticleSystem() override;
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    Vector2 startLifetime{5.0f, 5.0f};
    Vector2 startSpeed{5.0f, 5.0f};
    Vector2 startSize{1.0f, 1.0f};
    Vector2 startRotation{0.0f, 0.0f};
    Vector2 rotationSpeed{0.0f, 0.0f};  // degrees per second
    Color startColor = Color::white();
    Color startColor2 = Color::white();
    bool randomStartColor = false;  // pick between startColor and startColor2
    float gravityModifier = 0.0f;   // times 9.81 units/s^2 downwards
    float drag = 0.0f;              // fraction of speed lost per second
    float rateOverTime = 10.0f;     // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;  // multiplies the start size over 0..1 of life
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleAlignment renderAlignment = ParticleAlignment::View;
    Ref<Material> material;  // null: the built-in soft round particle
    int randomSeed = 0;      // 0: a seed of its own per system

    // Starts a new cycle unless the system is emitting already.
    void Play(bool withChildren = true);
    // Stops emitting; living particles fly on (Clear removes them).
    void Stop(bool withChildren = true);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    // Advances the system by `seconds` at once.
    void Simulate(float seconds);
    // A constant start colour (switches off the random pick).
    void SetStartColor(const Color& color);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    // A particle's look at its age, from the over-lifetime curves. Worked
    // out when asked (for drawing): the simulation itself only moves and
    // ages particles, so headless runs never evaluate them.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Enabled systems of active objects.
    static const std::vector<ParticleSystem*>& enabledSystems();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Restart();
    void EmitOne();
    void EmitBursts(float from, float to);
    void Step(float dt);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    double _emitAccumulator = 0.0;
    RandomState _random;
    bool _seeded = false;
    size_t _slot = static_cast<size_t>(-1);
};

}  // namespace Pellmoor::Platform
