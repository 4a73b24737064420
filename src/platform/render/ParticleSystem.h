#pragma once
// ParticleSystem: bursts and streams of small camera-facing quads (sparkles, the explosion
// of a lost baby, confetti). Simulated on the CPU in scaled time by the render world, so the
// game and its tests see the same particles with or without a window. Particles live in a
// fixed pool of maxParticles: nothing is allocated while it plays, and emission beyond the
// pool is dropped. Particles move in world space: moving the emitter leaves them behind.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Rgba.h"
#include "platform/core/Vec3.h"

namespace engine {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    Rgba color;        // at birth
    float size = 0.0f; // at birth, in metres
    float age = 0.0f;
    float lifetime = 1.0f;

    // Fraction of the life spent, 0..1.
    float LifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public ComponentT<ParticleSystem> {
public:
    // What becomes of the object once a play is over: it stopped emitting and its last
    // particle, and the last of every system below it, has died.
    enum class StopAction : int32_t {
        None = 0,    // stays as it is (a pooled effect, shown again later)
        Disable = 1, // hidden
        Destroy = 2, // destroyed with its children (an effect that was let go of)
    };

    // Starts emitting from the start of a cycle (nothing when already emitting); with
    // children, the systems below this object too.
    void Play(bool withChildren = true);
    // Stops emitting; the particles out there live on unless clear is set.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every particle.
    void Clear(bool withChildren = true);
    // Emits count particles now (beyond the pool's room they are dropped).
    void Emit(int count);

    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || count_ > 0; }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return count_; }
    const Particle& ParticleAt(int index) const { return pool_[size_t(index)]; }
    // The colour and size a particle shows now (fading and shrinking over its life).
    Rgba CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    // Advances by dt seconds: ages and moves the particles, then emits what is due.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Cycle: length in seconds, repeated when looping; started when the object is shown.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;

    // Each particle's start values, drawn uniformly between min and max.
    float startLifetimeMin = 1.0f;
    float startLifetimeMax = 1.0f;
    float startSpeedMin = 5.0f;
    float startSpeedMax = 5.0f;
    float startSizeMin = 0.2f;
    float startSizeMax = 0.2f;
    // Start colour; when the palette is not empty each particle takes one of its colours
    // instead (confetti).
    Rgba startColor = Rgba::White();
    std::vector<Rgba> palette;

    // Over the life: size at the end as a factor of the start size; alpha fading to 0.
    float endSizeFactor = 1.0f;
    bool fadeOut = true;

    // Forces: a factor of the world's gravity (9.81 m/s² down) and a drag per second.
    float gravityModifier = 0.0f;
    float drag = 0.0f;

    // Emission: burstCount particles at the start of each cycle, plus rateOverTime per second.
    int burstCount = 10;
    float rateOverTime = 0.0f;
    // Shape: particles start within shapeRadius of the object and fly within shapeAngle
    // degrees of its forward (180: every direction).
    float shapeRadius = 0.0f;
    float shapeAngle = 180.0f;

    // Pool size, and the seed of the random start values (equal seeds, equal effects).
    int maxParticles = 64;
    uint32_t randomSeed = 0;

    // Sizes the pool to maxParticles (only when that changed). Play does it too; a run's
    // set-up calls it ahead, so that the first play of an effect allocates nothing.
    void EnsurePool();

private:
    void EmitOne();
    // Applies the stop action once the play is over here and below.
    void EndPlay();
    Vec3 RandomDirection();

    // The pool: the first count_ entries are alive.
    std::vector<Particle> pool_;
    int count_ = 0;

    // Emission state.
    bool emitting_ = false;
    bool ended_ = false; // the stop action of the last play has been applied
    bool burstDue_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f; // fraction of a particle owed by rateOverTime
    uint32_t plays_ = 0;
    RandomSource random_;
};

} // namespace engine
