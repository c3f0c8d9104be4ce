/*
 * Simulates particle emitters on the CPU and keeps a list of the enabled ones. LateUpdate passes
 * the frame time to Step, which first ages and moves living particles, then advances the cycle
 * clock and emits by rate and by bursts. Emission passes through Emit, which enforces the particle
 * limit, to EmitOne, which draws a particle's starting values. _emitting says whether the clock
 * runs, while _playing may stay set until the last particle has died. Size and colour over life
 * are worked out separately from the stored age.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Presentation.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

namespace {
// Never destroyed: components may outlive static destruction at exit.
std::vector<ParticleSystem*>& Registry() {
    static auto* list = new std::vector<ParticleSystem*>();
    return *list;
}
constexpr size_t kNoSlot = static_cast<size_t>(-1);
constexpr float kGravity = 9.81f;
uint64_t g_seedCounter = 0;

// Equal ends return the value without drawing a random number, so making a range constant shifts
// the numbers that later picks receive.
float Pick(RandomState& r, const Vector2& range) { return range.x == range.y ? range.x : r.Range(range.x, range.y); }

// A unit vector perpendicular to nothing in particular: a random direction.
Vector3 RandomDirection(RandomState& r) { return r.onUnitSphere(); }

// Without a game object there is no hierarchy to search, so the call falls back to this system
// alone.
template <class Fn>
void ForSelfAndChildren(ParticleSystem* self, bool withChildren, Fn&& fn) {
    if (!withChildren || !self->gameObject()) {
        fn(self);
        return;
    }
    for (ParticleSystem* ps : self->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(ps);
}
}  // namespace

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.PELLMOOR_FIELD(time)
        .PELLMOOR_FIELD(count)
        .PELLMOOR_FIELD(cycles)
        .PELLMOOR_FIELD(interval);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.PELLMOOR_FIELD(duration)
        .PELLMOOR_FIELD(looping)
        .PELLMOOR_FIELD(playOnAwake)
        .PELLMOOR_FIELD(startDelay)
        .PELLMOOR_FIELD(startLifetime)
        .PELLMOOR_FIELD(startSpeed)
        .PELLMOOR_FIELD(startSize)
        .PELLMOOR_FIELD(startRotation)
        .PELLMOOR_FIELD(rotationSpeed)
        .PELLMOOR_FIELD(startColor)
        .PELLMOOR_FIELD(startColor2)
        .PELLMOOR_FIELD(randomStartColor)
        .PELLMOOR_FIELD(gravityModifier)
        .PELLMOOR_FIELD(drag)
        .PELLMOOR_FIELD(rateOverTime)
        .PELLMOOR_FIELD(bursts)
        .PELLMOOR_FIELD(shape)
        .PELLMOOR_FIELD(shapeRadius)
        .PELLMOOR_FIELD(shapeAngle)
        .PELLMOOR_FIELD(simulationSpace)
        .PELLMOOR_FIELD(colorOverLifetimeEnabled)
        .PELLMOOR_FIELD(colorOverLifetime)
        .PELLMOOR_FIELD(sizeOverLifetimeEnabled)
        .PELLMOOR_FIELD(sizeOverLifetime)
        .PELLMOOR_FIELD(maxParticles)
        .PELLMOOR_FIELD(useUnscaledTime)
        .PELLMOOR_FIELD(renderAlignment)
        .PELLMOOR_FIELD(material)
        .PELLMOOR_FIELD(randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit)
        // Simulated after the game's LateUpdate, so emitters are where the
        // game left them this frame.
        .ExecutionOrder(10000);
}

// Particles draw from their own generator and nothing but the picture reads
// them: with nothing shown the late update is not even called.
ParticleSystem::ParticleSystem() { SetPresentationHooks(HookLateUpdate); }

ParticleSystem::~ParticleSystem() {
    if (_slot == kNoSlot) return;
    auto& list = Registry();
    // The last entry fills the gap and learns its new index. This also works when this system is
    // itself last, since its own slot is reset only afterwards.
    ParticleSystem* last = list.back();
    list[_slot] = last;
    last->_slot = _slot;
    list.pop_back();
    _slot = kNoSlot;
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Registry(); }

void ParticleSystem::OnEnable() {
    if (_slot == kNoSlot) {
        auto& list = Registry();
        _slot = list.size();
        list.push_back(this);
    }
    // Runs even when the system was already listed, so each enable begins a fresh cycle with no
    // old particles.
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    if (_slot != kNoSlot) {
        auto& list = Registry();
        ParticleSystem* last = list.back();
        list[_slot] = last;
        last->_slot = _slot;
        list.pop_back();
        _slot = kNoSlot;
    }
    // Only the list entry, flags and particles go; clock and delay keep their values until Restart
    // or Play resets them.
    _playing = false;
    _emitting = false;
    _particles.clear();
}

// Unlike Play, this also drops living particles and does not care whether the system is already
// emitting. The random generator is not reseeded, so a restarted effect continues its number
// sequence instead of repeating it.
void ParticleSystem::Restart() {
    _particles.clear();
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _delayLeft = std::max(0.0f, startDelay);
    _emitAccumulator = 0.0;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(this, withChildren, [](ParticleSystem* ps) {
        // A system that is emitting keeps its clock and pending delay. One that has stopped starts
        // a new cycle while its old particles fly on.
        if (ps->_emitting) return;
        ps->_playing = true;
        ps->_emitting = true;
        ps->_time = 0.0f;
        ps->_delayLeft = std::max(0.0f, ps->startDelay);
        ps->_emitAccumulator = 0.0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(this, withChildren, [](ParticleSystem* ps) {
        // LateUpdate keeps stepping as long as particles remain, so clearing both flags does not
        // freeze them in the air.
        ps->_playing = false;
        ps->_emitting = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(this, withChildren, [](ParticleSystem* ps) { ps->_particles.clear(); });
}

void ParticleSystem::SetStartColor(const Color& color) {
    startColor = color;
    randomStartColor = false;
}

void ParticleSystem::Emit(int count) {
    if (!Presentation::Active()) return;  // not kept while nothing is shown (see LateUpdate)
    for (int i = 0; i < count; ++i) {
        // Particles over the limit are dropped, not postponed. A negative maxParticles counts as
        // 0, and lowering it removes no living particles.
        if (static_cast<int>(_particles.size()) >= std::max(0, maxParticles)) return;
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // Seeding waits for the first particle, so randomSeed can still be set after construction;
    // changes after that have no effect. Without a fixed seed, the instance id and a running
    // counter give each system its own.
    if (!_seeded) {
        _seeded = true;
        const uint64_t seed = randomSeed != 0 ? static_cast<uint64_t>(randomSeed)
                                              : (GetInstanceID() * 0x9E3779B97F4A7C15ull) ^ ++g_seedCounter;
        _random.Seed(seed);
    }
    RandomState& r = _random;
    const float radius = std::max(0.0f, shapeRadius);
    Vector3 position, direction;
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            position = r.insideUnitSphere() * radius;
            // Folding the lower half upwards keeps the points evenly spread without drawing again.
            if (shape == ParticleShape::Hemisphere) position.y = std::fabs(position.y);
            // A point almost at the centre has no usable outward direction, so a random one is
            // drawn.
            direction = position.sqrMagnitude() > 1e-10f ? position.normalized() : RandomDirection(r);
            if (shape == ParticleShape::Hemisphere) direction.y = std::fabs(direction.y);
            break;
        }
        case ParticleShape::Cone: {
            const Vector2 disc = r.insideUnitCircle();
            position = Vector3{disc.x, 0.0f, disc.y} * radius;
            const float spread = Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad;
            Vector2 out = disc;
            float fraction = disc.magnitude();
            if (radius <= 1e-6f) {
                // A point cone: any direction within the angle.
                out = r.insideUnitCircle();
                fraction = out.magnitude();
            }
            // Tilt grows with distance from the axis: at a shapeAngle of 30, a particle starting
            // halfway to the rim leans 15 degrees and one at the centre flies straight up. The
            // sine and cosine below keep the direction at unit length.
            const float tilt = spread * fraction;
            const Vector2 across = out.sqrMagnitude() > 1e-10f ? out.normalized() : Vector2{0.0f, 0.0f};
            direction = Vector3{across.x * std::sin(tilt), std::cos(tilt), across.y * std::sin(tilt)};
            break;
        }
        case ParticleShape::Circle: {
            const Vector2 disc = r.insideUnitCircle();
            position = Vector3{disc.x, 0.0f, disc.y} * radius;
            Vector2 out = disc.sqrMagnitude() > 1e-10f ? disc.normalized() : r.insideUnitCircle().normalized();
            // If the second draw gives no direction either, +Z is used so the particle does not
            // stand still.
            if (out.sqrMagnitude() < 0.5f) out = {0.0f, 1.0f};
            direction = Vector3{out.x, 0.0f, out.y};
            break;
        }
    }

    Particle p;
    p.velocity = direction * Pick(r, startSpeed);
    p.position = position;
    // World particles are converted once, here, and no longer follow the emitter. Velocity goes
    // through the matrix as a vector, so the emitter's rotation and scale affect it but its
    // position does not.
    if (simulationSpace == ParticleSimulationSpace::World) {
        if (const Transform* t = transform()) {
            const Matrix4x4& m = t->localToWorldMatrix();
            p.position = m.MultiplyPoint3x4(position);
            p.velocity = m.MultiplyVector(p.velocity);
        }
    }
    // The lower limit keeps the division age / lifetime in SizeOf and ColorOf defined.
    p.lifetime = std::max(1e-3f, Pick(r, startLifetime));
    p.startSize = std::max(0.0f, Pick(r, startSize));
    p.rotation = Pick(r, startRotation);
    p.angularVelocity = Pick(r, rotationSpeed);
    p.startColor = randomStartColor ? Color::Lerp(startColor, startColor2, r.value()) : startColor;
    _particles.push_back(p);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Step removes a particle once its age reaches its lifetime, so the curve is read from 0 up to
    // just below 1.
    return sizeOverLifetimeEnabled ? p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime) : p.startSize;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime) : p.startColor;
}

void ParticleSystem::EmitBursts(float from, float to) {
    // Half-open [from, to): a burst at the very start of a cycle fires once.
    for (const ParticleBurst& b : bursts) {
        const int cycles = std::max(1, b.cycles);
        for (int k = 0; k < cycles; ++k) {
            // With time 0.5, cycles 3 and interval 0.5 the burst is due at 0.5, 1.0 and 1.5; a
            // step over [0.9, 1.1) fires only the second. Step never passes a `to` beyond the
            // cycle's end, so a burst due at or after that does not fire.
            const float at = b.time + static_cast<float>(k) * std::max(0.0f, b.interval);
            if (at >= from && at < to) Emit(b.count);
        }
    }
}

void ParticleSystem::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // Living particles first, so the ones emitted now start fresh.
    Vector3 gravity{0.0f, -kGravity * gravityModifier, 0.0f};
    const Transform* t = transform();
    // Local particles are stored in the emitter's frame, so world-down is turned into that frame;
    // otherwise a tilted emitter would make them fall sideways.
    if (simulationSpace == ParticleSimulationSpace::Local && t && gravityModifier != 0.0f)
        gravity = t->InverseTransformDirection(gravity);
    // With drag 2 and a step of 0.1 s, 0.8 of the velocity remains. The limit at 0 makes a large
    // drag or a long step stop particles instead of reversing them.
    const float damping = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place and `i` stays put, so the moved one is
            // still handled in this step. Particle order is not kept.
            _particles[i] = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * damping;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (_emitting) {
        float step = dt;
        // Only what is left after the delay reaches the clock: a delay of 0.3 s and a step of 0.5
        // s leave 0.2 s for emitting.
        if (_delayLeft > 0.0f) {
            const float wait = std::min(_delayLeft, step);
            _delayLeft -= wait;
            step -= wait;
        }
        const float cycle = std::max(1e-3f, duration);
        // A step that crosses the cycle's end is split there, so no burst is missed. With duration
        // 1, the clock at 0.8 and a step of 0.5, a looping system handles [0.8, 1.0) and then [0,
        // 0.3).
        while (step > 0.0f && _emitting) {
            const float from = _time;
            const float to = std::min(cycle, from + step);
            if (!(to > from)) break;  // a step too small to move the clock
            step -= to - from;
            _emitAccumulator += static_cast<double>(std::max(0.0f, rateOverTime)) * (to - from);
            // Fractions carry over between steps: 10 per second at 60 steps per second adds about
            // 0.167 each time, giving one particle every sixth step. The small addition keeps a
            // sum just under a whole number from being held back a step.
            const int n = static_cast<int>(std::floor(_emitAccumulator + 1e-6));
            if (n > 0) {
                _emitAccumulator -= n;
                Emit(n);
            }
            EmitBursts(from, to);
            _time = to;
            if (_time >= cycle) {
                if (looping) {
                    _time = 0.0f;
                } else {
                    _time = cycle;
                    _emitting = false;
                }
            }
        }
    }
    // A system that has finished emitting still counts as playing until its last particle is gone.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

// Runs as one single step, so particles emitted during it all have age 0 at its end, however long
// `seconds` is.
void ParticleSystem::Simulate(float seconds) { Step(seconds); }

void ParticleSystem::LateUpdate() {
    if (!_playing && _particles.empty()) return;
    // Particles draw from their own generator and nothing but the picture
    // reads them: with nothing shown they are not simulated (and not kept).
    if (!Presentation::Active()) {
        // The cycle clock is left alone, so emission later resumes from the same point in the
        // cycle.
        _particles.clear();
        return;
    }
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace Pellmoor::Platform
