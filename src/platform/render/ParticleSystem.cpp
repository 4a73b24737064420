/*
 * Runs particle effects on the CPU: starting and stopping emission, and ageing, moving and
 * spawning particles in a fixed pool. The first count_ pool entries are the living ones, and
 * births, deaths and clearing work by changing that count. Play only arms a cycle; Simulate,
 * called once per step, fires the burst, emits the streamed particles and ends the cycle. Once
 * emission is over and the pool is empty, Simulate calls EndPlay, which waits for the systems
 * below before applying the stop action.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace engine {

namespace {

constexpr float GRAVITY = 9.81f;

// Calls f on every particle system on this object and below (children before grandchildren
// of the next child: hierarchy order), without building a list.
template <class F>
void ForEachSystem(GameObject& object, bool withChildren, F&& f) {
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* ps = dynamic_cast<ParticleSystem*>(object.ComponentAt(i))) f(*ps);
    if (!withChildren) return;
    for (size_t i = 0; i < object.ChildCount(); ++i) ForEachSystem(*object.Child(i), true, f);
}

} // namespace

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(*GetGameObject(), withChildren, [](ParticleSystem& ps) {
        if (ps.emitting_) return;
        ps.EnsurePool();
        // Each play gets its own seed, so repeats differ yet stay reproducible: with randomSeed 5
        // the first play uses 5, the second 7924.
        ps.random_.Seed(ps.randomSeed + ps.plays_ * 7919u);
        ++ps.plays_;
        ps.emitting_ = true;
        ps.ended_ = false;
        ps.burstDue_ = true;
        ps.cycleTime_ = 0.0f;
        ps.rateCarry_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(*GetGameObject(), withChildren, [clear](ParticleSystem& ps) {
        ps.emitting_ = false;
        ps.burstDue_ = false;
        if (clear) ps.count_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(*GetGameObject(), withChildren, [](ParticleSystem& ps) { ps.count_ = 0; });
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && count_ < int(pool_.size()); ++i) EmitOne();
}

void ParticleSystem::EnsurePool() {
    const size_t want = size_t(std::max(0, maxParticles));
    if (pool_.size() == want) return;
    pool_.resize(want);
    // Shrinking the pool cuts off its tail, so count_ must not point past the new end.
    count_ = std::min(count_, int(want));
}

Vec3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap around +z: cos(theta) uniform in [cos(angle), 1].
    const float angle = std::clamp(shapeAngle, 0.0f, 180.0f) * DEG2_RAD;
    // An angle of 0 gives straight ahead, 90 a half sphere, 180 the range -1 to 1 and so every
    // direction. Drawing the angle itself uniformly would crowd directions around the axis.
    const float cosTheta = random_.Range(std::cos(angle), 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, 2.0f * PI);
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

void ParticleSystem::EmitOne() {
    const Transform& t = GetTransform();
    const Quat rotation = t.Rotation();
    // Needs a free slot, which Emit checks before each call. Slots are reused, so every field must
    // be set here.
    Particle& p = pool_[size_t(count_++)];
    p.position = t.Position() + rotation * (random_.InsideUnitSphere() * shapeRadius);
    p.velocity = rotation * RandomDirection() * random_.Range(startSpeedMin, startSpeedMax);
    p.size = random_.Range(startSizeMin, startSizeMax);
    p.lifetime = random_.Range(startLifetimeMin, startLifetimeMax);
    p.age = 0.0f;
    p.color = palette.empty() ? startColor : palette[size_t(random_.Range(0, int(palette.size())))];
}

void ParticleSystem::Simulate(float dt) {
    // Age and move; the dead are replaced by the last living one (order does not matter).
    const Vec3 gravity = Vec3::Down() * (GRAVITY * gravityModifier);
    // The clamp stops strong drag or a long step from reversing the motion: drag 2 with dt 0.1
    // keeps 0.8 of the velocity, drag 20 keeps none.
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[size_t(--count_)];
            // i stays put, because the particle just moved into this slot has not been aged yet.
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) {
        if (count_ == 0) EndPlay();
        return;
    }

    // Emission comes after the ageing loop, so new particles are first drawn at age 0 where they
    // were born.
    if (burstDue_) {
        burstDue_ = false;
        Emit(burstCount);
    }
    rateCarry_ += rateOverTime * dt;
    // Only whole particles are emitted and the rest carries over: at 10 per second and dt 0.25,
    // 2.5 emits 2, then 0.5 + 2.5 emits 3.
    const int due = int(rateCarry_);
    rateCarry_ -= float(due);
    Emit(due);

    cycleTime_ += dt;
    if (cycleTime_ < duration) return;
    if (looping && duration > 0.0f) {
        // Keeps the overshoot so that cycles do not drift: 1.25 of a 1 second cycle becomes 0.25.
        // The next burst falls in the following step.
        cycleTime_ = std::fmod(cycleTime_, duration);
        burstDue_ = true;
        return;
    }
    emitting_ = false;
}

void ParticleSystem::EndPlay() {
    // Simulate gets here on every idle step, so ended_ keeps the action to once per play, and
    // plays_ spares a system that was never played.
    if (stopAction == StopAction::None || plays_ == 0 || ended_) return;
    bool alive = false;
    ForEachSystem(*GetGameObject(), true,
                  [&alive](const ParticleSystem& ps) { alive = alive || ps.IsAlive(); });
    if (alive) return;
    ended_ = true;
    if (stopAction == StopAction::Disable)
        GetGameObject()->SetActive(false);
    else
        Destroy(GetGameObject());
}

Rgba ParticleSystem::CurrentColor(const Particle& p) const {
    if (!fadeOut) return p.color;
    return p.color.WithAlpha(p.color.a * (1.0f - Clamp01(p.LifeFraction())));
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    // Linear from 1 to endSizeFactor: size 0.2 with factor 0.5 shows 0.15 at half life.
    return p.size * (1.0f + (endSizeFactor - 1.0f) * Clamp01(p.LifeFraction()));
}

void ParticleSystem::OnEnable() {
    RenderWorld::Get().particleSystems.Add(this);
    // Without children, since each system below decides by its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
    if (RenderWorld* w = RenderWorld::Find()) w->particleSystems.Remove(this);
}

void ParticleSystem::Fields(FieldVisitor& v) {
    v("duration", duration);
    v("looping", looping);
    v("playOnAwake", playOnAwake);
    v("stopAction", stopAction);
    v("startLifetimeMin", startLifetimeMin);
    v("startLifetimeMax", startLifetimeMax);
    v("startSpeedMin", startSpeedMin);
    v("startSpeedMax", startSpeedMax);
    v("startSizeMin", startSizeMin);
    v("startSizeMax", startSizeMax);
    v("startColor", startColor);
    v("palette", palette);
    v("endSizeFactor", endSizeFactor);
    v("fadeOut", fadeOut);
    v("gravityModifier", gravityModifier);
    v("drag", drag);
    v("burstCount", burstCount);
    v("rateOverTime", rateOverTime);
    v("shapeRadius", shapeRadius);
    v("shapeAngle", shapeAngle);
    v("maxParticles", maxParticles);
    v("randomSeed", randomSeed);
}

} // namespace engine
