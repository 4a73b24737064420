// The bot at the controls of short test levels: it steers through the pointer alone, takes the
// babies and gems on offer, keeps clear of solid obstacles and pays the cheapest numbered
// column it can afford.

#include <gtest/gtest.h>

#include <string>

#include "bot/Bot.h"
#include "elements/BonusCoinElement.h"
#include "platform/core/Input.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace {

// An element in the lane at x, `position` metres along the road.
std::string Beside(const char* kind, float position, float x, const std::string& fields = "") {
    return R"({ "kind": "GroupElement", "fields": { "position": )" + std::to_string(position) +
           R"( }, "children": [ { "kind": "Object", "transform": { "position": [)" + std::to_string(x) +
           R"(, 0, 0] }, "children": [ { "kind": ")" + kind + R"(", "fields": { "position": -1)" + fields +
           "} } ] } ] }";
}

std::string Across(const char* kind, float position, const std::string& fields = "") {
    return R"({ "kind": ")" + std::string(kind) + R"(", "fields": { "position": )" +
           std::to_string(position) + fields + " } }";
}

class BotTest : public testing_support::RunHarness {
protected:
    void SetUp() override {
        RunHarness::SetUp();
        engine->SetFixedStep(1.0f / 60.0f);
    }
    void TearDown() override {
        Bot::Detach(*engine);
        RunHarness::TearDown();
    }

    // A straight road of 120 m with the elements, played by the bot until the snake is past
    // `until` metres (or the run is over).
    Gameplay& Play(const std::string& elements, int snakeLength, float until = 100.0f) {
        const std::string text =
            R"({ "format": 1, "theme": "PurpleCity", "snakeLength": )" + std::to_string(snakeLength) +
            R"(, "parts": [ { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 120]] },
                                     "elements": [)" +
            elements + "] } ] }";
        Gameplay& game = StartRun(text);
        bot.Attach(*engine);
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Step();
            if (game.IsPlaying() && game.Level()->TravelDistance() > until) break;
            if (frame > 10 && !game.IsPlaying()) break;
        }
        return game;
    }

    static int Followers(const Gameplay& game) { return int(game.Character()->Babies().size()); }

    Bot bot;
};

TEST_F(BotTest, StartsTheRunWithATapAndPassesBlocksWithoutALoss) {
    struct Case {
        const char* name;
        std::string elements;
    };
    const Case cases[] = {
        {"a block in the middle", Across("SimpleObstacle", 40)},
        {"a wall open on the right", Across("BlockObstacle", 40, R"(, "actives": [true, true, false])")},
        {"a wall open in the middle", Across("BlockObstacle", 40, R"(, "actives": [true, false, true])")},
        {"blocks left and right, then the middle", Beside("SimpleObstacle", 30, -2) + "," +
                                                       Beside("SimpleObstacle", 30, 2) + "," +
                                                       Across("SimpleObstacle", 48)},
        {"a patrol", Across("PatrolObstacle", 40)},
        {"two patrols out of step",
         Across("PatrolObstacle", 35) + "," + Across("PatrolObstacle", 55, R"(, "random": true)")},
        {"a spinning bar", Across("SpinObstacle", 40)},
        {"crates with a gap", Across("BoxObstacle", 40, R"(, "heights": [2, 0, 2])")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Gameplay& game = Play(c.elements, 3);
        ASSERT_TRUE(game.IsPlaying()) << "the run is over";
        EXPECT_EQ(Followers(game), 3);
    }
}

TEST_F(BotTest, TimesItsWayPastSpinningBars) {
    // Bars of every speed, met at different phases. A bar that lies across the road just as
    // the snake gets there reaches the head even at the road's edge, so a few meetings cost a
    // baby whatever the steering; none costs more, and most cost nothing.
    int meetings = 0;
    int costly = 0;
    for (const char* time : {"1.5", "1.8", "2.0", "2.2", "2.5"})
        for (const float at : {40.0f, 43.3f, 47.1f}) {
            SCOPED_TRACE(std::string("turn of ") + time + " s at " + std::to_string(at) + " m");
            TearDown();
            SetUp();
            Gameplay& game = Play(Across("SpinObstacle", at, std::string(R"(, "time": )") + time), 5);
            ASSERT_TRUE(game.IsPlaying());
            EXPECT_GE(Followers(game), 4);
            ++meetings;
            costly += Followers(game) < 5;
        }
    EXPECT_LE(costly, meetings / 5);
}

TEST_F(BotTest, GoesForBabiesAndGems) {
    Gameplay& game = Play(Beside("BabyElement", 30, -2) + "," + Beside("BabyElement", 45, 2) + "," +
                              Beside("CoinElement", 60, -1.5f) + "," + Beside("CoinElement", 62, -1.5f) +
                              "," + Beside("BabyElement", 75, 1),
                          3);
    EXPECT_EQ(Followers(game), 6);
    EXPECT_EQ(game.EarnedGem, 2);
}

TEST_F(BotTest, PaysTheCheapestColumnItCanAfford) {
    struct Case {
        const char* values;
        int followers;
        int left; // followers after the wall
    };
    // The cheapest column, wherever it stands; one too dear leaves the next dearest.
    const Case cases[] = {{"[3, 1, 2]", 4, 3}, {"[2, 4, 1]", 4, 3}, {"[1, 3, 5]", 4, 3}, {"[5, 2, 6]", 4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        TearDown();
        SetUp();
        Gameplay& game =
            Play(Across("ColorObstacle", 40, std::string(R"(, "values": )") + c.values), c.followers);
        ASSERT_TRUE(game.IsPlaying());
        EXPECT_EQ(Followers(game), c.left);
        EXPECT_TRUE(game.Character()->CanSwipe());
    }
}

TEST_F(BotTest, TakesTheLowestStackOfCratesEvenWithGemsBehindAnother) {
    Gameplay& game = Play(Across("BoxObstacle", 40, R"(, "heights": [2, 1, 3, 3, 1, 2])") + "," +
                              Beside("CoinElement", 46, 0.5f) + "," + Beside("CoinElement", 48, 0.5f),
                          5);
    ASSERT_TRUE(game.IsPlaying());
    EXPECT_EQ(Followers(game), 4);
}

TEST_F(BotTest, JumpsOverAColourWallFromAPadInAnotherLane) {
    struct Case {
        const char* pad;
        float x;
    };
    for (const Case c : {Case{"Kicker", -2.0f}, Case{"Springs", -2.3f}, Case{"Kicker", 2.2f}}) {
        SCOPED_TRACE(c.pad);
        TearDown();
        SetUp();
        Gameplay& game =
            Play(Beside(c.pad, 60, c.x) + "," + Across("ColorObstacle", 66, R"(, "values": [4, 3, 5])"), 5);
        ASSERT_TRUE(game.IsPlaying());
        EXPECT_EQ(Followers(game), 5);
    }
}

TEST_F(BotTest, GathersBabiesFirstWhenNoColumnIsAffordable) {
    // One follower and a wall of 3 at the cheapest: the babies on the left make it affordable.
    Gameplay& game = Play(Beside("BabyElement", 20, -2) + "," + Beside("BabyElement", 23, -2) + "," +
                              Beside("BabyElement", 26, -2) + "," +
                              Across("ColorObstacle", 50, R"(, "values": [3, 4, 5])"),
                          1);
    ASSERT_TRUE(game.IsPlaying());
    EXPECT_EQ(Followers(game), 1);
}

TEST_F(BotTest, ANeverSteeringBotTapsOnceAndLetsGo) {
    bot = Bot(Bot::Mode::NeverSteer);
    Gameplay& game = Play(Beside("BabyElement", 30, -2), 3, 60.0f);
    ASSERT_TRUE(game.IsPlaying());
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(game.Character()->Head()->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(Followers(game), 3);
}

} // namespace
