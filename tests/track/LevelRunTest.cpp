// The level during a run: advancing by the run speed, hand-overs from part to part, the win
// after the last part, the bonus and the fog on the second-to-last part, throw-backs, the
// level's Length, the scenery around the current part and the random theme.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"
#include "run/Gameplay.h"
#include "snake/Character.h"
#include "support/EngineFixture.h"
#include "support/VecNear.h"
#include "track/EnvironmentPart.h"
#include "track/FinishLine.h"
#include "track/FinishLinePlus.h"
#include "track/Level.h"
#include "track/TrackRunFixture.h"

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using track_test::MakeRoad;
using track_test::ProbePart;

namespace {

// The level stepped by hand with a fixed smoothed frame time.
class LevelRunTest : public track_test::TrackRunFixture {
protected:
    void SetUp() override {
        TrackRunFixture::SetUp();
        DetachedRun();
        level = Make("Level")->AddComponent<Level>();
    }

    ProbePart* AddPart(const char* name, float length = 10.5f, float speed = 10) {
        auto* part = Make(name, level->GetGameObject())->AddComponent<ProbePart>();
        part->length = length;
        part->SetSpeed(speed);
        return part;
    }

    // Every part gets a scenery holder whose PurpleCity variant is named after the part.
    EnvironmentPart* AddScenery(LevelPart& part) {
        auto* holder = Make("Scenery", part.GetGameObject())->AddComponent<EnvironmentPart>();
        for (int i = 0; i < 5; ++i) holder->themes.emplace_back(Make("Variant", holder->GetGameObject()));
        return holder;
    }

    void Start() {
        level->ValidateLevelPart();
        level->Init();
    }

    // Runs level frames with the given smoothed frame time and run speed.
    void Frames(int n, float smoothDelta = 0.02f) {
        for (int i = 0; i < n; ++i) {
            engine->TimeData().smoothDeltaTime = smoothDelta;
            level->DoFrame();
        }
    }

    Vec3 SnakePosition() const { return snake->GetTransform().Position(); }

    static const std::vector<std::string>& Calls() { return ProbePart::Calls(); }

    Level* level = nullptr;
};

TEST_F(LevelRunTest, ANewLevelStartsSixMetresIn) {
    AddPart("A");
    AddPart("B");
    Start();
    EXPECT_FLOAT_EQ(level->TravelDistance(), 6);
    EXPECT_FLOAT_EQ(level->GlobalTravelDistance(), 6);
    EXPECT_FLOAT_EQ(level->TravelTime(), 6 / 10.5f);
    EXPECT_EQ(level->CurrentPart()->GetGameObject()->Name(), "A");
    EXPECT_FLOAT_EQ(level->Width(), 3);
}

// Speed 10 and a smoothed frame time of 0.02: 0.2 m a frame. On a part of 10.5 m the hand-over
// comes in the frame that first passes 10.5, and the next part starts at 0, not at 0.1.
TEST_F(LevelRunTest, HandOverDropsTheOvershoot) {
    AddPart("A");
    ProbePart* b = AddPart("B", 20, 12);
    AddPart("C");
    Start();
    Frames(22);
    EXPECT_NEAR(level->TravelDistance(), 10.4f, 1e-4f);
    EXPECT_EQ(level->PartIndex(), 0);
    const Vec3 lastPlaced = SnakePosition();
    EXPECT_PRED_FORMAT3(VecNear, lastPlaced, Vec3(0, 0, 10.4f), 1e-4f);

    Frames(1);
    EXPECT_EQ(level->PartIndex(), 1);
    EXPECT_EQ(level->CurrentPart(), b);
    EXPECT_FLOAT_EQ(level->TravelDistance(), 0);
    EXPECT_FLOAT_EQ(level->GlobalTravelDistance(), 10.5f);
    EXPECT_FLOAT_EQ(run->Speed, 12);
    // The snake is not moved in the frame of a hand-over.
    EXPECT_EQ(SnakePosition(), lastPlaced);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A.Exit", "B.Enter"}));

    // On the new part: 12 m/s from its start at (0, 0, 10.5).
    Frames(1);
    EXPECT_NEAR(level->TravelDistance(), 0.24f, 1e-5f);
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), Vec3(0, 0, 10.74f), 1e-4f);
}

TEST_F(LevelRunTest, ReachingTheEndExactlyIsNoHandOver) {
    AddPart("A");
    AddPart("B");
    Start();
    run->Speed = 1;
    Frames(9, 0.5f);
    EXPECT_FLOAT_EQ(level->TravelDistance(), 10.5f);
    EXPECT_EQ(level->PartIndex(), 0);
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), Vec3(0, 0, 10.5f), 1e-5f);
    Frames(1, 0.5f);
    EXPECT_EQ(level->PartIndex(), 1);
}

TEST_F(LevelRunTest, TheSnakeFollowsTheRoadsPointAndOrientation) {
    auto* road = MakeRoad("Road", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, level->GetGameObject());
    road->GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    AddPart("After");
    Start();
    Frames(30);
    const float u = level->TravelTime();
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), road->GetPointAtTime(u), 1e-5f);
    EXPECT_TRUE(engine::ApproxEqual(snake->GetTransform().Rotation(), road->GetDirectionAtTime(u)));
}

TEST_F(LevelRunTest, FogClosesInWhenTheSecondToLastPartBegins) {
    AddPart("A", 10.5f);
    AddPart("B", 1000);
    AddPart("C");
    Start();
    engine::RenderSettings& fog = engine::RenderSettings::Get();
    fog.fogStartDistance = 300;
    fog.fogEndDistance = 500;
    Frames(23);
    ASSERT_EQ(level->PartIndex(), 1);
    Step();
    RunSeconds(1);
    EXPECT_LT(fog.fogStartDistance, 300);
    EXPECT_GT(fog.fogStartDistance, 80);
    RunSeconds(3.1f);
    EXPECT_NEAR(fog.fogStartDistance, 80, 1e-3f);
    EXPECT_NEAR(fog.fogEndDistance, 150, 1e-3f);
}

TEST_F(LevelRunTest, ATwoPartLevelGetsNoFog) {
    AddPart("A");
    AddPart("B", 1000);
    Start();
    engine::RenderSettings& fog = engine::RenderSettings::Get();
    fog.fogStartDistance = 300;
    Frames(23);
    ASSERT_EQ(level->PartIndex(), 1);
    RunSeconds(5);
    EXPECT_FLOAT_EQ(fog.fogStartDistance, 300);
}

struct LengthCase {
    const char* name;
    bool plusFinish;
    float expectedLength;
};

class LevelLength : public LevelRunTest, public testing::WithParamInterface<LengthCase> {};

// A finish flight is left out of the progress length, a ground finish counts: with the flight
// the progress reaches 1 when the finish begins.
TEST_P(LevelLength, LeavesOutOnlyTheFinishFlight) {
    AddPart("Road");
    GameObject* finishObject = Make("Finish", level->GetGameObject());
    FinishLine* finish = GetParam().plusFinish ? finishObject->AddComponent<FinishLinePlus>()
                                               : finishObject->AddComponent<FinishLine>();
    finish->length = 60;
    Start();
    EXPECT_FLOAT_EQ(level->Length(), GetParam().expectedLength);
    Frames(23);
    ASSERT_EQ(level->PartIndex(), 1);
    EXPECT_FLOAT_EQ(level->GlobalTravelDistance() / level->Length(),
                    GetParam().plusFinish ? 10.5f / 70.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelLength,
                         testing::Values(LengthCase{"FinishLine", false, 10.5f},
                                         LengthCase{"FinishLinePlus", true, 70.5f}),
                         [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST_F(LevelRunTest, SceneryIsShownForTheCurrentAndTheNextPart) {
    std::vector<EnvironmentPart*> scenery;
    for (const char* name : {"A", "B", "C", "D"}) scenery.push_back(AddScenery(*AddPart(name)));
    Start();
    const auto shown = [&] {
        std::vector<bool> flags;
        for (const EnvironmentPart* s : scenery) flags.push_back(s->GetGameObject()->ActiveSelf());
        return flags;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    // Every holder shows the level's theme, hidden holders included.
    for (const EnvironmentPart* s : scenery) {
        EXPECT_TRUE(s->themes[1]->ActiveSelf());
        EXPECT_FALSE(s->themes[0]->ActiveSelf());
    }
    Frames(23);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
    Frames(53);
    ASSERT_EQ(level->PartIndex(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(LevelRunTest, ThrowBackMovesTheSnakeBackAndWaitsAtThePartStart) {
    AddPart("A");
    AddPart("B");
    Start();
    Frames(10); // 8 m in
    level->ThrowBack(1);
    EXPECT_NEAR(level->TravelDistance(), 7, 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), Vec3(0, 0, 7), 1e-4f);
    // Past the start the distance goes below 0 and the snake stays at part time 0.
    level->ThrowBack(9);
    EXPECT_NEAR(level->TravelDistance(), -2, 1e-4f);
    EXPECT_EQ(level->PartIndex(), 0);
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), Vec3(0, 0, 0), 1e-5f);
    Frames(5);
    EXPECT_NEAR(level->TravelDistance(), -1, 1e-4f);
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), Vec3(0, 0, 0), 1e-5f);
    Frames(10);
    EXPECT_PRED_FORMAT3(VecNear, SnakePosition(), Vec3(0, 0, 1), 1e-4f);
}

TEST_F(LevelRunTest, RandomThemeNeverPicksWater) {
    std::set<EnvironmentTheme> seen;
    for (int i = 0; i < 400; ++i) {
        level->RandomTheme();
        seen.insert(level->Theme());
    }
    EXPECT_EQ(seen, (std::set<EnvironmentTheme>{EnvironmentTheme::BlueCity, EnvironmentTheme::PurpleCity,
                                                EnvironmentTheme::Abstract, EnvironmentTheme::ConeAbstract}));
}

TEST_F(LevelRunTest, InitInitialisesEveryActivePartOnceInDrivingOrder) {
    ProbePart* a = AddPart("A");
    ProbePart* hidden = AddPart("Hidden");
    hidden->GetGameObject()->SetActive(false);
    ProbePart* b = AddPart("B", 4);
    Start();
    ASSERT_EQ(level->LevelParts().size(), 2u);
    EXPECT_EQ(level->LevelParts()[1].Get(), b);
    EXPECT_EQ(a->initCount, 1);
    EXPECT_EQ(b->initCount, 1);
    EXPECT_EQ(hidden->initCount, 0);
    EXPECT_FLOAT_EQ(level->Length(), 14.5f);
    EXPECT_PRED_FORMAT3(VecNear, b->GetTransform().Position(), Vec3(0, 0, 10.5f), 1e-5f);
}

} // namespace

// --- in a run: the run controller steps the level ---

class LevelInRunTest : public track_test::TrackRunFixture {
protected:
    // Three probe stretches: A of 10.5 m (the snake starts 6 m in), then B and C.
    void StartThreeParts(int followers) {
        PlayRunOver(followers, [](GameObject& root) {
            const float lengths[] = {10.5f, 3, 2};
            const float speeds[] = {10, 10, 7};
            const char* names[] = {"A", "B", "C"};
            for (int i = 0; i < 3; ++i) {
                auto* part = engine::GameObject::Create(names[i], &root)->AddComponent<ProbePart>();
                part->length = lengths[i];
                part->SetSpeed(speeds[i]);
            }
        });
    }
};

// When B, the second-to-last part, becomes current the run earns one gem per follower; after
// C the last part is left and entered once more (its speed set again) and the run is won.
TEST_F(LevelInRunTest, TheLastPartIsEnteredASecondTimeAndTheRunIsWon) {
    StartThreeParts(3);
    ASSERT_EQ(snake->Babies().size(), 3u);
    ASSERT_TRUE(run->IsPlaying());
    while (RunLevel()->PartIndex() < 1) Step();
    EXPECT_EQ(run->EarnedGem, 3 * GameConstanst::BABY_VALUE);
    RunUntilOver();
    EXPECT_EQ(ProbePart::Calls(),
              (std::vector<std::string>{"A.Exit", "B.Enter", "B.Exit", "C.Enter", "C.Exit", "C.Enter"}));
    EXPECT_FALSE(run->IsPlaying());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Change state to: Win"));
    EXPECT_EQ(RunLevel()->PartIndex(), 3);
    EXPECT_EQ(RunLevel()->CurrentPart()->GetGameObject()->Name(), "C");
    EXPECT_FLOAT_EQ(run->Speed, 7);
}

TEST_F(LevelInRunTest, ATwoPartLevelEarnsNoFollowerBonus) {
    PlayRunOver(3, [](GameObject& root) {
        for (const char* name : {"A", "B"})
            engine::GameObject::Create(name, &root)->AddComponent<ProbePart>()->length = 10.5f;
    });
    const int before = run->EarnedGem;
    while (RunLevel()->PartIndex() < 1) Step();
    EXPECT_EQ(run->EarnedGem, before);
}
