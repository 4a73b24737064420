// The finish as the player sees it: the camera never flies into a balloon (one it comes close
// to pops, so none looms over the picture), a caught balloon takes its label with it, and the
// gem counter counts up with every catch instead of standing still until the result screen.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/BalloonPop.h"
#include "elements/BonusCoinElement.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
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
    // A balloon's size in the world: its mesh's box in its own scale.
    static engine::Vec3 BalloonSize(GameObject& body) {
        const engine::Vec3 mesh = body.GetComponent<engine::MeshFilter>()->sharedMesh->GetBounds().Size();
        const engine::Vec3 scale = body.GetTransform().LossyScale();
        return {mesh.x * scale.x, mesh.y * scale.y, mesh.z * scale.z};
    }
    // The height in the window of the largest shown balloon (the part inside the window), as
    // a share of the window's height, seen through the camera that draws the run.
    float LargestShownBalloon() const {
        const engine::Camera* camera = engine::Camera::Main();
        float largest = 0.0f;
        for (BonusCoinElement* b : Balloons()) {
            GameObject* body = Body(*b);
            if (!camera || !body->ActiveInHierarchy()) continue;
            const engine::Vec3 centre = body->GetTransform().Position();
            const engine::Vec3 up = camera->GetTransform().Up() * (BalloonSize(*body).y * 0.5f);
            const engine::Vec3 top = camera->WorldToScreenPoint(centre + up);
            const engine::Vec3 bottom = camera->WorldToScreenPoint(centre - up);
            // Behind the camera it draws nothing.
            if (top.z <= 0.0f || bottom.z <= 0.0f) continue;
            // Only what shows inside the window counts.
            const float height = float(backend->ScreenHeight());
            const float shown = std::clamp(std::max(top.y, bottom.y), 0.0f, height) -
                                std::clamp(std::min(top.y, bottom.y), 0.0f, height);
            largest = std::max(largest, shown / height);
        }
        return largest;
    }
    static int Counter() { return std::stoi(Run().globalGemText->text); }
};

TEST_F(FinishFeelTest, NoBalloonFillsTheScreenAndPassedOnesPop) {
    // Three followers and eight balloons: three catches, a miss, the landing's glide.
    PlayOn(FinishLevel(3, 8));
    float largest = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            largest = std::max(largest, LargestShownBalloon());
            return Won();
        },
        30.0f));
    // A balloon never looms over the picture: at most a third of the window's height (one
    // the snake reaches stands about a fifth; the flat pink screen of a camera flying through
    // one is the fault).
    EXPECT_LT(largest, 1.0f / 3.0f);
    EXPECT_GT(largest, 0.0f) << "the balloons were in view";
    int popped = 0;
    for (BonusCoinElement* b : Balloons()) popped += b->GetComponent<BalloonPop>()->Popped();
    EXPECT_GT(popped, 0) << "the glide passed balloons the snake did not reach";
}

// A label wider than its balloon spills over its neighbours in the row and off the screen's
// edge; inside its own balloon, the nearer balloon hides the farther one's label. The longest
// rows have forty balloons and more.
TEST_F(FinishFeelTest, EveryLabelFitsInsideItsBalloon) {
    StartRun(FinishLevel(3, 45));
    const engine::FontAtlas& font = engine::FontAtlas::Shared();
    for (BonusCoinElement* b : Balloons()) {
        const float balloon = BalloonSize(*Body(*b)).x;
        const engine::TextMesh& label = *b->textMesh;
        ASSERT_EQ(label.text, b->Text());
        const float width = label.BlockSize(font).x * label.GetTransform().LossyScale().x;
        EXPECT_LT(width, 0.8f * balloon) << label.text;
    }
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
