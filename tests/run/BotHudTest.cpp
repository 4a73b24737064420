// The in-run HUD while the bot steers into pickups on a short level: level badges, the
// progress arrow, the gem counter after the flying gems land, the key slots, the count over
// the snake, and the developer overlay on F3.

#include <gtest/gtest.h>

#include <string>

#include "bot/Bot.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "run/GameDebug.h"
#include "run/NextLevelLabel.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace {

// Three gems on the left at 30 m, a key on the right at 50 m, two babies in the middle at 65 m.
const char* const LEVEL = R"({ "format": 1, "theme": "BlueCity", "snakeLength": 2, "parts": [
  { "kind": "GroupPath", "fields": { "points": [[0, 0, 0], [0, 0, 150]] }, "elements": [
    { "kind": "GroupElement", "fields": { "position": 30 }, "children": [
      { "kind": "Object", "transform": { "position": [-2, 0, 0] }, "children": [ { "kind": "CoinElement", "fields": { "position": -1 } } ] },
      { "kind": "Object", "transform": { "position": [-2, 0, 2] }, "children": [ { "kind": "CoinElement", "fields": { "position": -1 } } ] },
      { "kind": "Object", "transform": { "position": [-2, 0, 4] }, "children": [ { "kind": "CoinElement", "fields": { "position": -1 } } ] } ] },
    { "kind": "GroupElement", "fields": { "position": 50 }, "children": [
      { "kind": "Object", "transform": { "position": [2, 0, 0] }, "children": [ { "kind": "KeyElement", "fields": { "position": -1 } } ] } ] },
    { "kind": "GroupElement", "fields": { "position": 65 }, "children": [
      { "kind": "Object", "transform": { "position": [0, 0, 0] }, "children": [ { "kind": "BabyElement", "fields": { "position": -1 } } ] },
      { "kind": "Object", "transform": { "position": [0, 0, 2] }, "children": [ { "kind": "BabyElement", "fields": { "position": -1 } } ] } ] } ] } ] })";

class BotHudTest : public testing_support::RunHarness {
protected:
    void SetUp() override {
        RunHarness::SetUp();
        TheProfile().SetCoins(100);
        TheProfile().SetLevel(4);
    }
    void TearDown() override {
        Bot::Detach(*engine);
        RunHarness::TearDown();
    }

    // Steps until the snake's root is past `distance` metres.
    void RunTo(const Gameplay& game, float distance) {
        for (int i = 0; i < 3000 && game.Level()->TravelDistance() < distance; ++i) Step();
    }

    static engine::GameObject* Bar(const Gameplay& game) {
        return game.progressArrow->GetGameObject()->Parent();
    }

    static std::string NextLevel(const Gameplay& game) {
        const auto* labels = Bar(game)->GetComponent<NextLevelLabel>();
        return labels && labels->label ? labels->label->text : "";
    }

    static bool KeyShown(const Gameplay& game, size_t slot) {
        return game.keyGroup->GetGameObject()->Child(slot)->Child(0)->ActiveSelf();
    }

    Bot bot;
};

TEST_F(BotHudTest, CountersFollowThePickupsTheBotSteersInto) {
    Gameplay& game = StartRun(LEVEL);
    EXPECT_FALSE(Bar(game)->ActiveSelf()) << "the bar shows before the run starts";
    EXPECT_EQ(game.levelProgressText->text, "4");
    EXPECT_EQ(game.globalGemText->text, "100");
    bot.Attach(*engine);
    RunTo(game, 10.0f);
    ASSERT_TRUE(game.IsPlaying());
    EXPECT_TRUE(Bar(game)->ActiveSelf());
    EXPECT_EQ(NextLevel(game), "5");

    // The gems: the counter moves when each flying copy lands on the icon (0.8 s).
    RunTo(game, 36.0f);
    EXPECT_EQ(game.EarnedGem, 3);
    RunSeconds(1.0f);
    EXPECT_EQ(game.globalGemText->text, "103");

    // The key: slot 1 shows its key and the panel fades in, and out again after 3.5 s.
    RunTo(game, 52.0f);
    EXPECT_EQ(TheProfile().KeyAmount(), 1);
    RunSeconds(0.5f);
    EXPECT_TRUE(KeyShown(game, 1));
    EXPECT_FALSE(KeyShown(game, 2));
    EXPECT_FLOAT_EQ(game.keyGroup->alpha, 1.0f);
    RunSeconds(3.5f);
    EXPECT_FLOAT_EQ(game.keyGroup->alpha, 0.0f);

    // The babies: the count over the snake and its outlined copy in front.
    RunTo(game, 70.0f);
    const Character& snake = *game.Character();
    EXPECT_EQ(snake.Length(), 5);
    const engine::TextMesh& count = *snake.amountText;
    EXPECT_EQ(count.text, "5");
    const engine::GameObject* front = count.GetGameObject()->FindChild("Front", false);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetComponent<engine::TextMesh>()->text, "5");

    // The arrow stands at the share of the level travelled along the 610-unit bar.
    const float share = game.Level()->GlobalTravelDistance() / game.Level()->Length();
    EXPECT_NEAR(game.progressArrow->AnchoredPosition().x, Gameplay::PROGRESS_BAR_LENGTH * share, 3.0f);
}

TEST_F(BotHudTest, TheDeveloperOverlayShowsOnF3) {
    StartRun(LEVEL);
    const GameDebug* debug = engine::FindObjectOfType<GameDebug>();
    ASSERT_NE(debug, nullptr);
    EXPECT_FALSE(debug->panel->ActiveSelf());
    backend->TapKey(engine::Key::F3);
    Step(2);
    EXPECT_TRUE(debug->panel->ActiveSelf());
    EXPECT_NE(debug->label->text.find(" ms ("), std::string::npos) << debug->label->text;
}

} // namespace
