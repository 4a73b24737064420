// The menu front-end's level scene as the game builds it: the level "Level Number" names,
// the character "Index" names leading the snake, and the player's own record untouched by a
// run on it, back in place once the game's scene loads again.

#include <gtest/gtest.h>

#include <string>

#include "art/baby/ArtCharacters.h"
#include "menu/Game_Manager_Qim_Games.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"
#include "snake/Baby.h"
#include "support/RunHarness.h"

namespace app_test {
namespace {

class MenuLevelSceneTest : public testing_support::RunHarness {};

TEST_F(MenuLevelSceneTest, TheStoredLevelAndCharacterPlayOnARecordThatIsDroppedAfterwards) {
    struct Case {
        const char* name;
        int index, levelNumber;
        int level, character; // what the scene plays
    };
    const Case cases[] = {
        {"a skin's look", 3, 4, 4, 3},
        {"one of the four looks of the front-end's own", 7, 2, 2, 7},
        {"nothing stored yet", 0, 0, 1, 0},
        {"values out of range", 42, 1000000000, -1, 0}, // -1: the last designed level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile& profile = *Profile::Instance();
        profile.SetLevel(9);
        profile.SetCoins(120);
        profile.SetKeyAmount(2);
        engine::Settings::SetInt("Index", c.index);
        engine::Settings::SetInt("Level Number", c.levelNumber);

        engine::SceneManager::LoadScene("MenuLevel");
        Step(3);
        Game_Manager_Qim_Games* flow = Game_Manager_Qim_Games::instance;
        ASSERT_NE(flow, nullptr);
        const int level = c.level > 0 ? c.level : flow->levelCount;
        EXPECT_EQ(flow->level, level);
        EXPECT_EQ(profile.Level(), level) << "the run plays the front-end's level";
        const engine::GameObject* leader = Snake().LeaderBaby()->GetGameObject();
        EXPECT_NE(leader->FindChild(ArtCharacters::ModelName(c.character)), nullptr)
            << "character " << c.character << " does not lead the snake";

        // What the run does to its record stays there.
        profile.SetCoins(profile.Coins() + 500);
        profile.SetKeyAmount(3);
        engine::SceneManager::LoadScene("Gameplay");
        Step(2);
        EXPECT_FALSE(profile.UsingStandIn());
        EXPECT_EQ(profile.Level(), 9);
        EXPECT_EQ(profile.Coins(), 120);
        EXPECT_EQ(profile.KeyAmount(), 2);
    }
}

} // namespace
} // namespace app_test
