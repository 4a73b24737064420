// The effects and the podium: the burst the snake tints, the pop-ups that pop, rise and fade
// every time they are shown (also as pool copies), the sparkles, the confetti, and the
// podium's places, camera and multiplier board.

#include <gtest/gtest.h>

#include <cmath>

#include "art/ArtPodium.h"
#include "art/core/ArtEffects.h"
#include "art/core/ArtPalette.h"
#include "art/core/ArtPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "run/FinishStage.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

namespace {

class ArtEffectsTest : public testing_support::EngineFixture {};

TEST_F(ArtEffectsTest, TheBurstAndItsFirstChildAreParticlesTheSnakeCanTintAndTheyDieOut) {
    GameObject* burst = ArtEffects::BuildExplosion(Make("Effects"));
    ASSERT_FALSE(burst->ActiveSelf());
    auto* outer = burst->GetComponent<ParticleSystem>();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(burst->Child(0), nullptr);
    auto* first = burst->Child(0)->GetComponent<ParticleSystem>();
    ASSERT_NE(first, nullptr);
    // As the snake tints it: only the start colour, so no palette may override it.
    const engine::Rgba skin{1.0f, 0.45f, 0.65f};
    outer->startColor = first->startColor = skin;
    EXPECT_TRUE(outer->palette.empty());
    EXPECT_TRUE(first->palette.empty());

    burst->SetActive(true);
    Step();
    ASSERT_GT(outer->ParticleCount(), 0);
    ASSERT_GT(first->ParticleCount(), 0);
    EXPECT_EQ(outer->ParticleAt(0).color, skin);
    RunSeconds(1.5f); // the snake's pool hides it after 2 s
    EXPECT_FALSE(outer->IsAlive());
    EXPECT_FALSE(first->IsAlive());
}

// The label's scale, height and alpha now.
struct Look {
    float scale, height, alpha;
};

Look LookOf(const ArtPopUp& pop) {
    const engine::TextMesh* label = pop.label.Get();
    return {label->GetTransform().LocalScale().x, label->GetTransform().LocalPosition().y, label->color.a};
}

TEST_F(ArtEffectsTest, APopUpPopsRisesAndFadesAndStartsOverEachTimeItIsShown) {
    GameObject* original =
        ArtEffects::BuildPopUp("IncreaseAnimation", "+1", ArtPalette::GAIN, Make("Effects"));
    ASSERT_FALSE(original->ActiveSelf());
    // The snake's pool shows copies of it.
    GameObject* copy = engine::Instantiate(*original);
    auto* pop = copy->GetComponent<ArtPopUp>();
    ASSERT_NE(pop, nullptr);
    ASSERT_TRUE(pop->label && pop->shadow);
    EXPECT_TRUE(pop->label->GetGameObject()->IsChildOf(copy)) << "the copy moves its own label";
    EXPECT_EQ(pop->label->text, "+1");

    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        copy->SetActive(true);
        EXPECT_EQ(LookOf(*pop).scale, 0.0f);
        EXPECT_EQ(pop->label->color, ArtPalette::GAIN) << "in its own colour, opaque";
        float largest = 0.0f;
        for (float t = 0.0f; t < pop->popTime + 0.1f; t += STEP) {
            Step();
            largest = std::max(largest, LookOf(*pop).scale);
        }
        EXPECT_GT(largest, 1.02f) << "overshoots as it pops";
        const Look early = LookOf(*pop);
        EXPECT_NEAR(early.scale, 1.0f, 0.05f);
        EXPECT_EQ(early.alpha, 1.0f);
        RunSeconds(pop->lifetime);
        const Look late = LookOf(*pop);
        EXPECT_GT(late.height, early.height + 0.5f) << "rises";
        EXPECT_EQ(late.alpha, 0.0f) << "gone before the pool hides it";
        EXPECT_EQ(pop->shadow->color.a, 0.0f);
        copy->SetActive(false);
    }
}

TEST_F(ArtEffectsTest, ASparkleIsHiddenAndBurstsInItsColourWhenShown) {
    GameObject* sparkle = ArtEffects::BuildSparkle("EarnCoinFx", ArtPalette::GEM, Make("Gem"));
    ASSERT_FALSE(sparkle->ActiveSelf());
    auto* particles = sparkle->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    sparkle->SetActive(true);
    Step();
    ASSERT_GT(particles->ParticleCount(), 0);
    bool gemColoured = false;
    for (int i = 0; i < particles->ParticleCount(); ++i)
        gemColoured |= particles->ParticleAt(i).color == ArtPalette::GEM;
    EXPECT_TRUE(gemColoured);
}

TEST_F(ArtEffectsTest, ConfettiKeepsComingWhileShown) {
    GameObject* cannon = Make("Cannon");
    GameObject* confetti = ArtEffects::BuildConfetti(cannon, 3.0f);
    auto* particles = confetti->GetComponent<ParticleSystem>();
    RunSeconds(4.0f); // longer than a particle lives
    EXPECT_GT(particles->ParticleCount(), 50);
    EXPECT_GT(particles->ParticleAt(0).velocity.y, -20.0f);
    cannon->SetActive(false);
    cannon->SetActive(true);
    Step();
    EXPECT_GT(particles->ParticleCount(), 0);
}

// --- the podium -------------------------------------------------------------------------------

TEST_F(ArtEffectsTest, ThePodiumHasItsPlacesOnTheStageAndACameraThatSeesThemAndTheBoard) {
    FinishStage* stage = ArtPodium::Build();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->BabyPoints().size(), size_t(ArtPodium::POINTS));
    engine::Camera* camera = stage->FinishCamera();
    ASSERT_NE(camera, nullptr);
    // Off until the switch, so the game camera stays the main one until then; marked main, so
    // that after the switch hides the game camera the labels facing the camera turn to it.
    EXPECT_FALSE(camera->Enabled());
    EXPECT_TRUE(camera->isMain);
    ASSERT_NE(stage->XText(), nullptr);
    EXPECT_EQ(stage->XText()->text, "X1");

    const engine::Transform& eye = camera->GetTransform();
    const auto inView = [&](Vec3 p) {
        const Vec3 to = (p - eye.Position()).Normalized();
        return engine::Dot(to, eye.Forward()) > std::cos(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    };
    for (const auto& point : stage->BabyPoints()) {
        const Vec3 p = point->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.y, 0.0f) << "on the stage's top";
        EXPECT_TRUE(inView(point->GetTransform().Position() + Vec3{0.0f, 0.5f, 0.0f})) << point->Name();
    }
    const engine::Transform& label = stage->XText()->GetTransform();
    EXPECT_TRUE(inView(label.Position()));
    // A label's front faces -z of its object: towards the camera.
    EXPECT_GT(engine::Dot(-label.Forward(), eye.Position() - label.Position()), 0.0f);
}

TEST_F(ArtEffectsTest, ThePodiumShowsConfettiWhenItAppears) {
    FinishStage* stage = ArtPodium::Build();
    GameObject* podium = stage->GetGameObject();
    podium->SetActive(false); // hidden at the run's set-up
    Step();
    podium->SetActive(true);
    RunSeconds(0.5f);
    int particles = 0;
    for (const ParticleSystem* p : podium->GetComponentsInChildren<ParticleSystem>())
        particles += p->ParticleCount();
    EXPECT_GT(particles, 20);
}

} // namespace
