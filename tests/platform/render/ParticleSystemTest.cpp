/*
 * Runs particle systems on the fixture's engine frame by frame and checks how many particles live,
 * when a system is over and what then becomes of its object. A test typically builds a silent
 * system, sets its fields, calls Play and steps the engine before it reads a count, since the
 * burst comes out in the first frame after Play. A frame lasts 0.02 s, so a lifetime of 0.5 s is
 * 25 frames. Tests that set no burst count rely on the default of 10.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Rgba;
using engine::Vec3;

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    // A burst effect that waits to be played, as the pooled effects of the snake are set up.
    // Fields are set before the object is shown, as a scene builder does.
    ParticleSystem* MakeSystem(const char* name, GameObject* parent = nullptr) {
        GameObject* go = Make(name, parent);
        // Hidden before the component is added: playOnAwake is on by default, so on a shown object
        // the system could start before the next line turns it off.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // Equal ends of the range take the chance out of the lifetime, so tests can tell in which
        // frame a particle dies.
        ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
        go->SetActive(true);
        return ps;
    }
};

struct BurstCase {
    int burst;
    // Upper limit on living particles; zero is allowed and lets none out.
    int pool;
    int expected;
};

class ParticleBurst : public ParticleSystemTest, public testing::WithParamInterface<BurstCase> {};

// The burst comes out whole on the first frame, capped by the pool; nothing more follows.
TEST_P(ParticleBurst, BurstFillsThePoolUpToItsSize) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->burstCount = GetParam().burst;
    ps->maxParticles = GetParam().pool;
    ps->Play();
    Step();
    EXPECT_EQ(GetParam().expected, ps->ParticleCount());
    // Five more frames are 0.1 s, well inside the 0.5 s lifetime, so a changed count could only
    // come from further emission.
    Step(5);
    EXPECT_EQ(GetParam().expected, ps->ParticleCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, ParticleBurst,
                         testing::Values(BurstCase{10, 64, 10}, BurstCase{100, 64, 64}, BurstCase{0, 64, 0},
                                         BurstCase{5, 0, 0}));

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndTheSystemEnds) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->duration = 0.2f;
    // Half a frame longer than 25 frames, so that rounding in the summed time cannot decide the
    // frame of death: alive at 0.50 s, dead at 0.52 s.
    ps->startLifetimeMin = ps->startLifetimeMax = 0.51f;
    ps->Play();
    Step();
    EXPECT_TRUE(ps->IsAlive());
    // Born in the first frame, they are 0.5 s old after 25 more frames of 0.02 s.
    Step(25);
    EXPECT_EQ(10, ps->ParticleCount());
    // Emission ended with the 0.2 s duration, while the particles live on; IsAlive turns false
    // only when both are over.
    EXPECT_FALSE(ps->IsEmitting());
    Step();
    EXPECT_EQ(0, ps->ParticleCount());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingBurstsEveryCycle) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->looping = true;
    ps->duration = 0.1f;
    // Long enough that none dies during the test, so the count is the sum of the bursts: 5 x 3 =
    // 15.
    ps->startLifetimeMin = ps->startLifetimeMax = 10.0f;
    ps->burstCount = 3;
    ps->Play();
    RunSeconds(0.5f); // bursts at 0, 0.1, 0.2, 0.3, 0.4
    EXPECT_EQ(15, ps->ParticleCount());
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsSteadily) {
    ParticleSystem* ps = MakeSystem("fx");
    // Without a burst, whatever is counted comes from the rate: 50 per second over 0.02 s frames
    // is one a frame, about 50 after a second.
    ps->burstCount = 0;
    ps->rateOverTime = 50.0f;
    ps->duration = 10.0f;
    ps->startLifetimeMin = ps->startLifetimeMax = 10.0f;
    // Room well above the 50 expected, so the pool does not cap the count.
    ps->maxParticles = 500;
    ps->Play();
    RunSeconds(1.0f);
    EXPECT_NEAR(50, ps->ParticleCount(), 1);
}

TEST_F(ParticleSystemTest, StopKeepsLivingParticlesUnlessCleared) {
    ParticleSystem* ps = MakeSystem("fx");
    // Looping keeps the system emitting by itself, so IsEmitting can only turn false here because
    // of Stop.
    ps->looping = true;
    ps->Play();
    Step();
    ps->Stop();
    Step();
    EXPECT_EQ(10, ps->ParticleCount());
    EXPECT_FALSE(ps->IsEmitting());
    // The second argument clears: the particles are gone at once, without another step.
    ps->Stop(true, true);
    EXPECT_EQ(0, ps->ParticleCount());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenShownAndHidingClears) {
    GameObject* go = Make("fx");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>(); // playOnAwake by default
    // A step while hidden shows that playOnAwake waits for the object to be shown, not merely for
    // the component to exist.
    Step();
    EXPECT_EQ(0, ps->ParticleCount());
    go->SetActive(true);
    Step();
    EXPECT_EQ(10, ps->ParticleCount());
    go->SetActive(false);
    EXPECT_EQ(0, ps->ParticleCount());
    go->SetActive(true); // a pooled effect shown again bursts again
    Step();
    EXPECT_EQ(10, ps->ParticleCount());
}

TEST_F(ParticleSystemTest, PlayReachesChildSystems) {
    ParticleSystem* parent = MakeSystem("fx");
    ParticleSystem* child = MakeSystem("sparks", parent->GetGameObject());
    // False keeps the call to this system alone; the default, used below, also plays the systems
    // under it.
    parent->Play(false);
    Step();
    EXPECT_EQ(0, child->ParticleCount());
    parent->Stop();
    parent->Play();
    Step();
    EXPECT_EQ(10, child->ParticleCount());
}

struct StopCase {
    ParticleSystem::StopAction action;
    bool exists;
    // Looked at only when the object still exists, so its value in the Destroy case plays no part.
    bool shown;
};

class ParticleStopAction : public ParticleSystemTest, public testing::WithParamInterface<StopCase> {};

// What becomes of the object once its burst is over and the last particle has died.
TEST_P(ParticleStopAction, AppliesOnceTheLastParticleDies) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->stopAction = GetParam().action;
    ps->duration = 0.1f;
    // A Ref turns false once its object is destroyed, so it can still be asked after the Destroy
    // case; ps may dangle by then and is not used again.
    const engine::Ref<GameObject> object = ps->GetGameObject();
    ps->Play();
    // At 0.3 s the 0.1 s emission is over but the particles, with 0.5 s to live, are not, so the
    // action must not have been applied yet. At 0.8 s in all they are dead.
    RunSeconds(0.3f);
    ASSERT_TRUE(object) << "the particles still live";
    EXPECT_TRUE(object->ActiveSelf());
    RunSeconds(0.5f);
    EXPECT_EQ(GetParam().exists, bool(object));
    if (object) {
        EXPECT_EQ(GetParam().shown, object->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopAction,
                         testing::Values(StopCase{ParticleSystem::StopAction::None, true, true},
                                         StopCase{ParticleSystem::StopAction::Disable, true, false},
                                         StopCase{ParticleSystem::StopAction::Destroy, false, false}));

// An effect whose sparks live longer than its own burst ends with the sparks.
TEST_F(ParticleSystemTest, StopActionWaitsForTheSystemsBelow) {
    ParticleSystem* root = MakeSystem("fx");
    ParticleSystem* sparks = MakeSystem("sparks", root->GetGameObject());
    root->stopAction = ParticleSystem::StopAction::Destroy;
    root->duration = sparks->duration = 0.1f;
    // The root's own particles are gone after about 0.5 s, the sparks after about 1.5 s. The
    // checks at 1 s and 2 s fall on either side of the sparks' end.
    sparks->startLifetimeMin = sparks->startLifetimeMax = 1.5f;
    const engine::Ref<GameObject> object = root->GetGameObject();
    root->Play();
    RunSeconds(1.0f);
    // IsAlive speaks for the root's own particles only, so it is false here although the stop
    // action still waits for the child.
    EXPECT_FALSE(root->IsAlive());
    ASSERT_TRUE(object) << "the sparks still fly";
    RunSeconds(1.0f);
    EXPECT_FALSE(object);
}

// A system that was never played is not over: a hidden effect waiting for its moment stays.
TEST_F(ParticleSystemTest, StopActionWaitsForAPlay) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    const engine::Ref<GameObject> object = ps->GetGameObject();
    RunSeconds(1.0f);
    EXPECT_TRUE(object);
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheEmitterWithItsColourAndFall) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->GetTransform().SetPosition({2, 3, 4});
    ps->startColor = Rgba(0.9f, 0.2f, 0.5f, 1);
    // No starting speed, so any later movement is gravity's alone.
    ps->startSpeedMin = ps->startSpeedMax = 0.0f;
    ps->gravityModifier = 1.0f;
    ps->burstCount = 1;
    ps->Play();
    Step();
    ASSERT_EQ(1, ps->ParticleCount());
    // Exact equality holds because a particle is not moved in the frame that bears it.
    EXPECT_EQ(Vec3(2, 3, 4), ps->ParticleAt(0).position);
    EXPECT_EQ(ps->startColor, ps->ParticleAt(0).color);
    Step(10);
    EXPECT_LT(ps->ParticleAt(0).position.y, 3.0f);
    EXPECT_LT(ps->ParticleAt(0).velocity.y, 0.0f);
    // 0.2 s into its 0.5 s life it has faded by 40 %.
    EXPECT_NEAR(0.6f, ps->CurrentColor(ps->ParticleAt(0)).a, 0.01f);
}

TEST_F(ParticleSystemTest, PaletteColoursEachParticle) {
    ParticleSystem* ps = MakeSystem("confetti");
    ps->palette = {Rgba(1, 0, 0, 1), Rgba(0, 1, 0, 1)};
    ps->burstCount = 40;
    ps->Play();
    Step();
    int red = 0;
    for (int i = 0; i < ps->ParticleCount(); ++i) {
        const Rgba c = ps->ParticleAt(i).color;
        ASSERT_TRUE(c == ps->palette[0] || c == ps->palette[1]);
        red += c == ps->palette[0];
    }
    // Both colours must turn up among the 40; a system that gave the whole burst one colour would
    // fail one of these two checks.
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 40);
}

TEST_F(ParticleSystemTest, ConeKeepsDirectionsNearForward) {
    ParticleSystem* ps = MakeSystem("jet");
    ps->shapeAngle = 10.0f;
    ps->burstCount = 30;
    ps->Play();
    Step();
    for (int i = 0; i < ps->ParticleCount(); ++i) {
        const Vec3 dir = ps->ParticleAt(i).velocity.Normalized();
        // The emitter is not turned, so forward is +z and dir.z is the cosine of the angle to it.
        // The cosine shrinks as the angle grows, so greater means nearer; the extra half degree
        // absorbs rounding.
        EXPECT_GT(dir.z, std::cos(10.5f * engine::DEG2_RAD));
    }
}

TEST_F(ParticleSystemTest, CopiesKeepTheDesignerValues) {
    ParticleSystem* ps = MakeSystem("fx");
    ps->startColor = Rgba(0.1f, 0.2f, 0.3f, 1);
    ps->burstCount = 7;
    ps->gravityModifier = 0.5f;
    ps->palette = {Rgba::White()};
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    auto* copy = engine::Instantiate(*ps);
    EXPECT_EQ(ps->startColor, copy->startColor);
    EXPECT_EQ(7, copy->burstCount);
    EXPECT_EQ(0.5f, copy->gravityModifier);
    // MakeSystem turned this off against the default of true, so false shows that it was copied.
    EXPECT_FALSE(copy->playOnAwake);
    EXPECT_EQ(1u, copy->palette.size());
    EXPECT_EQ(ParticleSystem::StopAction::Destroy, copy->stopAction);
}

} // namespace
