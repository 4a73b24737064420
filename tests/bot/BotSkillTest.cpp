// The hands of a bot at a skill: the expert steers where the plan says at once; the novice
// steers where the plan said a quarter of a second ago, off by up to 0.3 m, one error held for
// half a second, the same errors for the same seed.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/BotSkill.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The offsets steered over `frames` frames while the plan is planned(frame).
template <class Plan>
std::vector<float> Steered(BotHands hands, int frames, Plan planned) {
    std::vector<float> out;
    for (int f = 0; f < frames; ++f) out.push_back(hands.Steer(planned(f), f * FRAME));
    return out;
}

TEST(BotSkillTest, TheExpertSteersWhereThePlanSaysAtOnce) {
    const std::vector<float> steered =
        Steered(BotHands(BotSkill::Expert(), 1), 120, [](int f) { return std::sin(float(f) * 0.1f) * 2.0f; });
    for (int f = 0; f < 120; ++f) EXPECT_FLOAT_EQ(steered[size_t(f)], std::sin(float(f) * 0.1f) * 2.0f);
}

TEST(BotSkillTest, TheNoviceReactsAQuarterSecondLateAndAimsALittleOff) {
    // The plan jumps from the left lane to the right one at frame 60.
    const auto plan = [](int f) { return f < 60 ? -1.5f : 1.5f; };
    const std::vector<float> steered = Steered(BotHands(BotSkill::Novice(), 7), 240, plan);
    for (int f = 0; f < 240; ++f) {
        // The plan of 15 frames (0.25 s) ago, give or take the aim.
        const float late = plan(std::max(0, f - 15));
        EXPECT_LE(std::abs(steered[size_t(f)] - late), 0.3f + 1e-6f) << "frame " << f;
    }
    EXPECT_LT(steered[74], 0.0f) << "still on the left 14 frames after the plan changed";
    EXPECT_GT(steered[76], 0.0f);
    // One aim holds for half a second (30 frames), then another is drawn.
    std::vector<float> errors;
    for (int f = 120; f < 240; f += 30) errors.push_back(steered[size_t(f)] - 1.5f);
    for (int f = 120; f < 150; ++f) EXPECT_FLOAT_EQ(steered[size_t(f)] - 1.5f, errors[0]);
    EXPECT_NE(errors[0], errors[1]);
    EXPECT_NE(errors[1], errors[2]);
}

TEST(BotSkillTest, TheSameSeedMakesTheSameMistakesAndAnotherMakesOthers) {
    const auto plan = [](int f) { return float(f % 90) / 90.0f; };
    const auto a = Steered(BotHands(BotSkill::Novice(), 3), 300, plan);
    EXPECT_EQ(a, Steered(BotHands(BotSkill::Novice(), 3), 300, plan));
    EXPECT_NE(a, Steered(BotHands(BotSkill::Novice(), 4), 300, plan));
}

TEST(BotSkillTest, TheHandsStayOnTheRoad) {
    const std::vector<float> steered =
        Steered(BotHands(BotSkill::Novice(), 5), 300, [](int) { return 2.8f; });
    for (const float x : steered) EXPECT_LE(x, BotPlanner::MAX_OFFSET);
}

} // namespace
