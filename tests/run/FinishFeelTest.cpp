// The finish as the player sees it: the camera never flies into a balloon (one it comes close
// to pops), a caught balloon takes its label with it, and the gem counter counts up with every
// catch instead of standing still until the result screen.

#include <algorithm>
#include <string>
#include <vector>

#include "art/BalloonPop.h"
#include "elements/BonusCoinElement.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiText.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace run_test {
namespace {

using engine::GameObject;

// A short road, then a finish flight of `balloons` balloons 4 m apart, for a snake of
// `followers`.
std::string FinishLevel(int followers, int balloons) {
    std::string row;
    for (int i = 0; i < balloons; ++i) row += std::string(i ? "," : "") + R"({ "kind": "BonusCoinElement" })";
    return R"({ "format": 1, "snakeLength": )" + std::to_string(followers) +
           R"(, "theme": "BlueCity", "parts": [
        { "kind": "GroupPath", "fields": { "speed": 10, "points": [[0, 0, 0], [0, 0, 30]] } },
        { "kind": "FinishLine", "fields": { "speed": 10, "length": 120, "start": 12, "spacing": 4,
          "flyHeight": 2.5, "flyCurve": [[0, 0], [0.15, 1], [1, 1]] }, "elements": [ )" +
           row + " ] } ] }";
}

class FinishFeelTest : public testing_support::RunHarness {
protected:
    static std::vector<BonusCoinElement*> Balloons() { return FindAll<BonusCoinElement>(); }
    static GameObject* Body(BonusCoinElement& b) { return b.balloonRender->GetGameObject(); }
    // Metres from the camera that draws the run to the nearest shown balloon.
    static float NearestShownBalloon() {
        const engine::Camera* camera = engine::Camera::Main();
        float nearest = 1e9f;
        for (BonusCoinElement* b : Balloons()) {
            GameObject* body = Body(*b);
            if (!camera || !body->ActiveInHierarchy()) continue;
            nearest = std::min(nearest, engine::Distance(body->GetTransform().Position(),
                                                         camera->GetTransform().Position()));
        }
        return nearest;
    }
    static int Counter() { return std::stoi(Run().globalGemText->text); }
};

TEST_F(FinishFeelTest, NoBalloonComesCloserToTheCameraThanItsOwnSizeAndPassedOnesPop) {
    // Three followers and eight balloons: three catches, a miss, the landing's glide.
    PlayOn(FinishLevel(3, 8));
    float nearest = 1e9f;
    ASSERT_TRUE(StepUntil(
        [&] {
            nearest = std::min(nearest, NearestShownBalloon());
            return Won();
        },
        30.0f));
    // A balloon is 1 m round and 1.15 m tall: a shown one never reaches the camera.
    EXPECT_GT(nearest, 2.0f);
    int popped = 0;
    for (BonusCoinElement* b : Balloons()) popped += b->GetComponent<BalloonPop>()->Popped();
    EXPECT_GT(popped, 0) << "the glide passed balloons the snake did not reach";
}

TEST_F(FinishFeelTest, ACaughtBalloonTakesItsLabelAlong) {
    PlayOn(FinishLevel(3, 8));
    ASSERT_TRUE(StepUntil([] { return BonusCoinElement::XCount > 1; }, 20.0f));
    int caught = 0;
    for (BonusCoinElement* b : Balloons()) {
        if (Body(*b)->ActiveSelf()) continue;
        ++caught;
        EXPECT_FALSE(b->textRender->GetGameObject()->ActiveInHierarchy()) << b->Text();
    }
    EXPECT_GE(caught, 1);
}

TEST_F(FinishFeelTest, TheGemCounterCountsUpWithEveryCatch) {
    Gameplay& game = PlayOn(FinishLevel(3, 8));
    ASSERT_TRUE(StepUntil([] { return BonusCoinElement::XCount > 1; }, 20.0f));
    // Read every frame from the first catch until well after the landing began.
    std::vector<int> shown;
    ASSERT_TRUE(StepUntil(
        [&] {
            shown.push_back(Counter());
            return game.Finished;
        },
        20.0f));
    RunSeconds(0.5f);
    shown.push_back(Counter());
    const int caught = BonusCoinElement::XCount - 1;
    ASSERT_GE(caught, 2);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the counter only counts up";
    EXPECT_EQ(shown.back(), game.GemTotal());
    EXPECT_EQ(game.EarnedGem, caught * BonusCoinElement::BONUS_GEM_VALUE);
    // It ticked through the catches, not in one jump at the end.
    std::vector<int> values = shown;
    values.erase(std::unique(values.begin(), values.end()), values.end());
    EXPECT_GT(int(values.size()), caught * 3);
}

} // namespace
} // namespace run_test
