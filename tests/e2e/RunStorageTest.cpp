// What a run shows when something is picked up comes from storage made at the run's set-up,
// not from copies made in the frame: the followers that join the snake and the gems that fly
// to the counter; and, on shipped levels played by the bot, no frame of the run asks for heap
// memory at all, contact frames included. This program counts every operator new (see
// AllocationCounter.h); the time figures are bench/level_bench.cpp's.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bot/Bot.h"
#include "bot/BotRun.h"
#include "foundation/CoolPool.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "run/Gameplay.h"
#include "snake/Baby.h"
#include "snake/Character.h"
#include "support/RunHarness.h"

namespace {

class RunStorageTest : public testing_support::RunHarness {
protected:
    // Every baby of the loaded scenes, shown or not.
    static size_t BabiesInTheScene() {
        std::vector<Baby*> all;
        for (engine::Scene* scene : engine::SceneManager::SearchOrder())
            for (size_t i = 0; i < scene->RootCount(); ++i)
                scene->Root(i)->GetComponentsInChildren(all, true);
        return all.size();
    }
    // The save file as it is on disk now ("" when there is none).
    static std::string SavedText() {
        std::ifstream in(Profile::SavePath());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::string KeyAmount(int keys) { return "\"keyAmount\":" + std::to_string(keys); }
};

// `kind` elements on the centre line, where a snake that never steers runs, from `first`
// metres on, `gap` metres apart.
std::string Row(const char* kind, int count, int first, int gap) {
    std::string elements;
    for (int i = 0; i < count; ++i) {
        if (i) elements += ", ";
        elements += std::string(R"({ "kind": ")") + kind + R"(", "fields": { "position": )" +
                    std::to_string(first + gap * i) + " } }";
    }
    return elements;
}

TEST_F(RunStorageTest, FollowersThatJoinWereMadeAtTheSetUp) {
    Gameplay& game = PlayOn(testing_support::RoadLevel(2, Row("BabyElement", 4, 20, 20), 200.0f));
    Step(3);
    const int startLength = Snake().Length();
    const size_t made = BabiesInTheScene();
    ASSERT_TRUE(StepUntil([&] { return Snake().Length() == startLength + 4 || !game.IsPlaying(); }, 12.0f))
        << Errors();
    EXPECT_EQ(Snake().Length(), startLength + 4);
    EXPECT_EQ(BabiesInTheScene(), made) << "a follower was made during the run";
    // The joined followers are shown, each where the chain puts it.
    for (const auto& follower : Snake().Babies()) {
        ASSERT_NE(follower.Get(), nullptr);
        EXPECT_TRUE(follower->GetGameObject()->ActiveInHierarchy());
    }
}

TEST_F(RunStorageTest, FlyingGemsAreUsedInTurnAndTheCounterShowsEveryGem) {
    Gameplay& game = PlayOn(testing_support::RoadLevel(2, Row("CoinElement", 40, 15, 2), 200.0f));
    Step(3);
    const engine::GameObject* icon = game.gemImage->GetGameObject();
    const size_t besideTheIcon = icon->Parent()->ChildCount();
    ASSERT_TRUE(StepUntil([&] { return game.EarnedGem == 40 || !game.IsPlaying(); }, 12.0f)) << Errors();
    EXPECT_EQ(game.EarnedGem, 40);
    // The last flights land; none of them stays, and none was added for the forty gems.
    Step(60);
    EXPECT_EQ(icon->Parent()->ChildCount(), besideTheIcon);
    size_t shown = 0;
    for (size_t i = 0; i < icon->Parent()->ChildCount(); ++i) {
        const engine::GameObject* child = icon->Parent()->Child(i);
        if (child != icon && child->Name() == icon->Name() && child->ActiveSelf()) ++shown;
    }
    EXPECT_EQ(shown, 0u) << "a flight that landed is still shown";
    EXPECT_EQ(game.globalGemText->text, std::to_string(game.GemTotal()));
}

// A colour wall that takes most of a long chain in a row loses a baby every few frames, faster
// than the explosions and pop-ups go back to their pools: every one shown comes from copies
// made at the set-up, and no frame of it allocates.
TEST_F(RunStorageTest, AWallThatTakesManyBabiesInARowShowsEffectsMadeAtTheSetUp) {
    constexpr int START = 20, TAKEN = 16;
    // The sounds and haptics played are not kept (the record would grow), as in the game.
    backend->KeepRecords(false);
    const std::string wall = R"({ "kind": "ColorObstacle", "fields": { "position": 30, "values": [)" +
                             std::to_string(TAKEN) + "] } }";
    Gameplay& game = PlayOn(testing_support::RoadLevel(START, wall, 120.0f));
    Step(3);
    const int startLength = Snake().Length();
    const CoolPool& pools = *CoolPool::Instance();
    const std::array<const char*, 3> tags = {Character::EXPLODE_BABY_TAG, Character::DECREASE_ANIMATION_TAG,
                                             Character::INCREASE_ANIMATION_TAG};
    std::array<size_t, 3> made{};
    for (size_t i = 0; i < tags.size(); ++i) made[i] = pools.Find(tags[i])->size();
    size_t mostExplosions = 0;
    int allocatingFrames = 0;
    for (int frame = 0; frame < 300 && game.IsPlaying(); ++frame) {
        const int64_t before = engine::allocation::Count();
        Step();
        if (engine::allocation::Count() > before && game.IsPlaying()) ++allocatingFrames;
        size_t shown = 0;
        for (const auto& copy : *pools.Find(Character::EXPLODE_BABY_TAG)) shown += copy && copy->ActiveSelf();
        mostExplosions = std::max(mostExplosions, shown);
    }
    ASSERT_TRUE(game.IsPlaying()) << Errors();
    EXPECT_EQ(Snake().Length(), startLength - TAKEN);
    EXPECT_GT(mostExplosions, size_t(Character::POOLED_COPIES)) << "the losses did not come close together";
    for (size_t i = 0; i < tags.size(); ++i) EXPECT_EQ(pools.Find(tags[i])->size(), made[i]) << tags[i];
    EXPECT_EQ(allocatingFrames, 0);
}

// A key taken on the road is the profile's at once, but the file is written once play is
// over (with the run's gems), so that play never stops for a save; a run left while it plays
// lets the saves go again.
TEST_F(RunStorageTest, AKeyTakenInPlayIsWrittenOnceThePlayIsOver) {
    Gameplay& game = PlayOn(testing_support::RoadLevel(2, Row("KeyElement", 1, 15, 0), 60.0f));
    Profile& profile = TheProfile();
    const int keys = profile.KeyAmount();
    ASSERT_TRUE(StepUntil([&] { return profile.KeyAmount() > keys || !game.IsPlaying(); }, 10.0f))
        << Errors();
    ASSERT_TRUE(game.IsPlaying());
    Step(3);
    EXPECT_TRUE(profile.NeedSave()) << "the file was written in the middle of play";
    EXPECT_EQ(SavedText().find(KeyAmount(keys + 1)), std::string::npos);

    ASSERT_TRUE(StepUntil([&] { return !game.IsPlaying(); }, 20.0f)) << Errors();
    Step(2);
    EXPECT_FALSE(profile.NeedSave());
    EXPECT_NE(SavedText().find(KeyAmount(keys + 1)), std::string::npos) << SavedText();
}

TEST_F(RunStorageTest, ARunLeftInPlayLetsTheSavesGo) {
    Gameplay& game = PlayOn(testing_support::RoadLevel(2, "", 200.0f));
    Step(3);
    ASSERT_TRUE(game.IsPlaying());
    TheProfile().SetKeyAmount(TheProfile().KeyAmount() + 2);
    const int keys = TheProfile().KeyAmount();
    Step(2);
    ASSERT_TRUE(TheProfile().NeedSave());
    // Back to a fresh game scene, as the pause card's home button does.
    engine::SceneManager::LoadScene("Gameplay");
    Step(3);
    EXPECT_FALSE(TheProfile().NeedSave());
    EXPECT_NE(SavedText().find(KeyAmount(keys)), std::string::npos) << SavedText();
}

// The shipped levels played by the bot as the app plays them, each in a fresh engine: every
// frame that begins and ends in play allocates nothing. The frame that ends the run is left
// out: it records the result and asks for the result screen. The first level (nothing made
// yet by an earlier run), level 6, on which the performance figures are taken, and the one with the most
// elements.
class RunAllocationTest : public RunStorageTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        RunStorageTest::SetUp();
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
        LevelLoader::ClearCache();
        engine->SetFixedStep(1.0f / 60.0f);
        // As the game's headless mode: the sounds played are not kept.
        backend->KeepRecords(false);
    }
};

TEST_P(RunAllocationTest, NoFrameOfTheRunAllocates) {
    TheProfile().SetLevel(GetParam());
    engine::SceneManager::LoadScene("Gameplay");
    Bot bot(Bot::Mode::Steer);
    BotRun run(*engine, bot, nullptr);
    // Room for the frames to name, made before counting.
    struct Allocating {
        int frame;
        int64_t count;
    };
    std::array<Allocating, 16> first{};
    size_t allocating = 0;
    int playFrames = 0;
    bool wasPlaying = false;
    for (int frame = 0;; ++frame) {
        const int64_t before = engine::allocation::Count();
        const bool more = run.Step();
        const int64_t made = engine::allocation::Count() - before;
        const bool playing = Gameplay::Instance && Gameplay::Instance->IsPlaying();
        if (wasPlaying && playing) {
            ++playFrames;
            if (made > 0 && allocating++ < first.size()) first[allocating - 1] = {frame, made};
        }
        wasPlaying = playing;
        if (!more) break;
    }
    const BotResult result = run.Finish();
    ASSERT_TRUE(result.won) << result.Line();
    EXPECT_GT(playFrames, 1000) << result.Line();
    std::string named;
    for (size_t i = 0; i < std::min(allocating, first.size()); ++i)
        named += " frame " + std::to_string(first[i].frame) + ": " + std::to_string(first[i].count);
    EXPECT_EQ(allocating, 0u) << "of " << playFrames << " frames in play," << named;
}

INSTANTIATE_TEST_SUITE_P(Shipped, RunAllocationTest, ::testing::Values(1, 6, 23),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
