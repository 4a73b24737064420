// The run's set-up: what the first frame of a fresh game scene leaves in place.

#include "elements/BonusCoinElement.h"
#include "foundation/SceneMaster.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "run/CameraController.h"
#include "run/FinishStage.h"
#include "snake/Character.h"
#include "support/RunHarness.h"
#include "track/LevelPart.h"

namespace run_test {

using testing_support::LevelText;
namespace {

// Sets up a run from level text and checks the state the first frame leaves: environment, run
// values, interface texts, snake position and scene list. StartRun loads the scene, hands it the
// level and steps exactly one frame, so anything due in a later frame needs a Step of its own.
// Values that the set-up must overwrite are given different ones beforehand, so leftovers from an
// earlier run would show.
class SetUpTest : public testing_support::RunHarness {};

TEST_F(SetUpTest, PlacesTheRunAndOpensTheHomeScreen) {
    TheProfile().SetLevel(4);
    TheProfile().SetCoins(1234);
    BonusCoinElement::XCount = 6;
    engine::RenderSettings::Get().fogStartDistance = 10.0f;
    Gameplay& game = StartRun(LevelText({{120.0f, 14.0f}, {80.0f, 9.0f}}, 5));

    // The fog start was 10 before the run, so 80 can only come from the set-up.
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogStartDistance, 80.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::Get().fogEndDistance, 150.0f);
    EXPECT_FALSE(game.Finished);
    EXPECT_FLOAT_EQ(game.Speed, 14.0f);
    EXPECT_EQ(BonusCoinElement::XCount, 1);
    EXPECT_EQ(game.levelProgressText->text, "4");
    EXPECT_EQ(game.globalGemText->text, "1234");
    EXPECT_FALSE(game.progressArrow->GetGameObject()->Parent()->ActiveSelf());
    EXPECT_FALSE(game.FinishStage()->GetGameObject()->ActiveSelf());

    // The snake, with the level's length, stands 6 m into the first part.
    const Character& snake = *game.Character();
    EXPECT_EQ(snake.Babies().size(), 5u);
    const LevelPart& first = *game.Level()->CurrentPart();
    // GetPointAtTime takes a share of the part, not metres: 6 m into a part of 120 m is 6 / 120 =
    // 0.05.
    const engine::Vec3 start = first.GetPointAtTime(6.0f / first.Length());
    EXPECT_NEAR((snake.GetTransform().Position() - start).Length(), 0.0f, 1e-4f);
    EXPECT_TRUE(snake.SnakeEnable());

    // The home screen is not there after the set-up frame; it takes the next one to load.
    EXPECT_FALSE(SceneLoaded("Home"));
    Step();
    EXPECT_TRUE(SceneLoaded("Home"));
    EXPECT_FALSE(game.IsPlaying());
}

TEST_F(SetUpTest, TheLevelCopyLivesUnderTheRunController) {
    Gameplay& game = StartRun(LevelText({{120.0f, 10.0f}}));
    ASSERT_NE(game.Level(), nullptr);
    EXPECT_EQ(game.Level()->GetGameObject()->Parent(), game.GetGameObject());
    // The run plays a copy, so the level owned by the fixture is a different object and outlives
    // the run's.
    EXPECT_NE(game.Level(), designedLevel->GetComponent<Level>());
    EXPECT_FLOAT_EQ(game.RoadWidth(), 3.0f);
}

TEST_F(SetUpTest, OneRunControllerAtATime) {
    Gameplay& first = StartRun(LevelText({{120.0f, 10.0f}}));
    EXPECT_EQ(Gameplay::Instance, &first);
    // The test level was set on the first controller only, so the reloaded one chooses by profile
    // level and gets Level1. The reference to the first controller must not be used from here on.
    SceneMaster::Instance()->ReloadScene(SceneID::Gameplay);
    Step(2);
    ASSERT_NE(Gameplay::Instance, nullptr);
    EXPECT_EQ(Gameplay::Instance->Level()->GetGameObject()->Name(), "Level1");
    engine::SceneManager::LoadScene("Result");
    EXPECT_EQ(Gameplay::Instance, nullptr);
}

} // namespace
} // namespace run_test
