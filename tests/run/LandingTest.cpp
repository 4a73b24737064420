// The landing on the finish podium: its placement, the free babies gathered onto its places,
// the glide, the camera switch half-way on real time, the chain lined up on arrival and the win.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/BonusCoinElement.h"
#include "platform/core/Tween.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "run/CameraController.h"
#include "run/FinishStage.h"
#include "skins/SkinModel.h"
#include "support/RunHarness.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::RoadLevel;

namespace {

// The podium stands 35 m ahead of and 10 m below the snake's root: the glide is that long.
const float GLIDE_METRES = std::sqrt(35.0f * 35.0f + 10.0f * 10.0f);
constexpr float RUN_SPEED = 10.0f;
constexpr int PODIUM_POINTS = 5;

class LandingTest : public testing_support::RunHarness {
protected:
    // A run on a long road with `followers` babies, a podium of five places, a few metres in.
    Gameplay& Running(int followers) {
        Gameplay& game = PlayOn(RoadLevel(followers, "", 400.0f));
        game.FinishStage()->babyPoints.resize(PODIUM_POINTS);
        Step(30);
        return game;
    }
    // Releases `count` followers as the balloons do, each drifting off sideways.
    static void Release(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* baby = Snake().Babies().front()->GetGameObject();
            Snake().FreeFirst();
            engine::Tween::LocalMoveX(baby, baby->GetTransform().LocalPosition().x + 15.0f, 4.0f);
        }
    }
    static GameObject* Podium(const Gameplay& game) { return game.FinishStage()->GetGameObject(); }
    static float GlideSeconds() { return GLIDE_METRES / RUN_SPEED; }
};

TEST_F(LandingTest, ThePodiumStandsAheadOfAndBelowTheSnakeAndTheHeadComesBackToTheCentre) {
    Gameplay& game = Running(2);
    GameObject* head = Snake().Head();
    head->GetTransform().SetLocalPosition({2.0f, 1.0f, 0.0f});
    const Vec3 root = Snake().GetTransform().Position();
    game.Land();
    EXPECT_TRUE(game.Finished);
    EXPECT_TRUE(Podium(game)->ActiveSelf());
    EXPECT_LT(engine::Distance(Podium(game)->GetTransform().Position(), root + Vec3(0, -10, 35)), 1e-3f);
    EXPECT_LT(engine::Distance(Podium(game)->GetTransform().Forward(), Vec3::Forward()), 1e-5f);
    EXPECT_EQ(game.FinishStage()->XText()->text, "X1") << "no balloon caught";
    RunSeconds(0.52f);
    // (Its rotation is the chain's business again from the next frame on: it looks along it.)
    EXPECT_LT(engine::Distance(head->GetTransform().LocalPosition(), Vec3::Zero()), 1e-4f);
}

class FreeBabiesTest : public LandingTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreeBabiesTest, OnlyAsManyFreeBabiesAsPlacesGlideOntoThePodium) {
    const int freed = GetParam();
    Gameplay& game = Running(freed + 1);
    Release(freed);
    game.Land();
    const auto& free = Snake().FreeBabies();
    const auto& points = game.FinishStage()->BabyPoints();
    std::vector<float> driftBefore;
    driftBefore.reserve(free.size());
    for (const auto& b : free) driftBefore.push_back(b->GetTransform().LocalPosition().x);
    RunSeconds(GlideSeconds() + 0.05f);
    for (int i = 0; i < freed; ++i) {
        const Baby& baby = *free[size_t(i)];
        if (i < PODIUM_POINTS) {
            EXPECT_EQ(baby.GetGameObject()->Parent(), Podium(game)) << i;
            EXPECT_EQ(baby.State(), BabyTrigger::Win) << i;
            EXPECT_LT(engine::Distance(baby.GetTransform().Position(),
                                       points[size_t(i)]->GetTransform().Position()),
                      0.05f)
                << i;
        } else {
            EXPECT_NE(baby.GetGameObject()->Parent(), Podium(game)) << i;
            EXPECT_NE(baby.State(), BabyTrigger::Win) << i;
            EXPECT_GT(baby.GetTransform().LocalPosition().x, driftBefore[size_t(i)] + 5.0f)
                << i << " drifts on";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, FreeBabiesTest, ::testing::Values(3, 7));

TEST_F(LandingTest, TheCameraSwitchesHalfWayOnRealTime) {
    Gameplay& game = Running(2);
    engine::Time::SetTimeScale(0.5f);
    game.Land();
    CameraController& chase = *game.cameraController;
    engine::Camera* podiumCamera = game.FinishStage()->FinishCamera();
    const float half = GlideSeconds() * 0.5f;
    RunSeconds(half - 0.05f);
    EXPECT_TRUE(chase.ChaseEnable);
    EXPECT_TRUE(chase.GetGameObject()->ActiveSelf());
    EXPECT_FALSE(podiumCamera->Enabled());
    RunSeconds(0.1f);
    EXPECT_FALSE(chase.ChaseEnable);
    EXPECT_FALSE(chase.GetGameObject()->ActiveSelf());
    EXPECT_TRUE(podiumCamera->Enabled());
    EXPECT_FALSE(Won()) << "the glide itself runs on scaled time";
}

// A label reads towards -z of its object: from the camera that shows it, its front must face
// that camera, or the player reads it mirrored. The count over the leader faces the chase
// camera on the road and the podium's camera on the podium; the multiplier board faces the
// podium's camera, which is then the scene's main camera.
TEST_F(LandingTest, TheCountAndTheMultiplierReadFromTheCameraThatShowsThem) {
    auto readsFrom = [](const engine::TextMesh& label, const engine::Camera& camera) {
        const engine::Transform& t = label.GetTransform();
        const Vec3 toCamera = engine::Normalize(camera.GetTransform().Position() - t.Position());
        return engine::Dot(t.Rotation() * Vec3::Forward(), toCamera) < -0.5f;
    };
    Gameplay& game = Running(3);
    const engine::TextMesh& count = *Snake().amountText;
    const engine::TextMesh& multiplier = *game.FinishStage()->XText();
    EXPECT_TRUE(readsFrom(count, *game.cameraController->GetComponent<engine::Camera>())) << "on the road";
    game.Land();
    RunSeconds(GlideSeconds() + 0.6f);
    ASSERT_TRUE(Won());
    engine::Camera* podiumCamera = game.FinishStage()->FinishCamera();
    EXPECT_EQ(engine::Camera::Main(), podiumCamera);
    EXPECT_TRUE(readsFrom(count, *podiumCamera)) << "on the podium";
    EXPECT_TRUE(readsFrom(multiplier, *podiumCamera));
}

TEST_F(LandingTest, OnArrivalTheChainLinesUpCheeringOrDancingAndTheRunIsWon) {
    Gameplay& game = Running(3);
    Snake().Babies()[1]->CatchGem(Make("Gem"));
    game.Land();
    RunSeconds(GlideSeconds() + 0.6f);
    ASSERT_TRUE(Won());
    EXPECT_FALSE(Snake().SnakeEnable());
    const auto& chain = Snake().Babies();
    ASSERT_EQ(chain.size(), 3u);
    for (size_t i = 0; i < chain.size(); ++i) {
        const engine::Transform& t = chain[i]->GetTransform();
        EXPECT_EQ(chain[i]->GetGameObject()->Parent(), Podium(game)) << i;
        EXPECT_NEAR(t.LocalPosition().y, 0.0f, 1e-4f) << i;
        EXPECT_LE(std::abs(t.LocalPosition().x), 0.5f + 1e-4f) << i;
        EXPECT_LT(engine::Angle(t.LocalRotation() * Vec3::Forward(), Vec3::Forward()), 0.01f) << i;
        EXPECT_EQ(chain[i]->State(), i == 1 ? BabyTrigger::Win : BabyTrigger::Dancing) << i;
    }
    EXPECT_EQ(Snake().LeaderBaby()->State(), BabyTrigger::Dancing);
    EXPECT_EQ(Snake().LeaderBaby()->Model()->wingsAnimator->LastTrigger(), "close");
    EXPECT_LT(engine::Distance(Snake().GetTransform().LocalPosition(), Vec3::Zero()), 1e-4f)
        << "on the podium";
}

TEST_F(LandingTest, WithoutChainBabiesTheLeaderStillCelebratesAndTheRunIsWon) {
    Gameplay& game = Running(0);
    Snake().LeaderBaby()->CatchGem(Make("Gem"));
    game.Land();
    RunSeconds(GlideSeconds() + 0.1f);
    EXPECT_TRUE(Won());
    EXPECT_EQ(Snake().LeaderBaby()->State(), BabyTrigger::Win);
}

TEST_F(LandingTest, ASecondLandingDoesNothing) {
    Gameplay& game = Running(1);
    game.Land();
    const Vec3 podium = Podium(game)->GetTransform().Position();
    BonusCoinElement::XCount = 5;
    Step(5);
    game.Land();
    EXPECT_EQ(game.FinishStage()->XText()->text, "X1");
    EXPECT_EQ(Podium(game)->GetTransform().Position(), podium);
}

TEST_F(LandingTest, WithoutAPodiumTheFinishStillEndsInAWin) {
    Gameplay& game = Running(1);
    game.finishStage = nullptr;
    game.Land();
    Step();
    EXPECT_TRUE(game.Finished);
    EXPECT_TRUE(Won());
}

} // namespace
