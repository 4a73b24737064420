// Series of runs played by the bot through every screen between them, on the shipped levels:
// the result screen, the reward-skin screen and the chest room, with the house advert or with
// no advert network. The profile at the end must be what the runs and the screens gave.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneList.h"
#include "bot/BotSeries.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/FileIO.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Scene.h"
#include "profile/Profile.h"
#include "profile/UserData.h"
#include "screens/ResultScene.h"
#include "services/Ads.h"
#include "services/HouseAdvert.h"
#include "support/EngineFixture.h"
#include "track/LevelLoader.h"

namespace {

class SeriesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AssetFiles::SetRoots({BABYRUN_SOURCE_ASSETS});
        LevelLoader::ClearCache();
        engine->SetFixedStep(1.0f / 60.0f);
        RegisterScenes();
        engine::SceneManager::LoadScene(SceneName(0));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Prefabs::Clear();
        LevelLoader::ClearCache();
    }

    SeriesResult Play(int runs, bool houseAdverts) {
        if (houseAdverts) Ads::Instance()->SetProvider(std::make_unique<HouseAdvert>());
        SeriesResult series = BotSeries::Play(*engine, runs, &out);
        Step(); // the frame's pending save
        return series;
    }

    // The reward-skin screens the runs' results lead to, worked out from the levels the
    // results were shown at: a step of 1/3 below level 7 and 0.2 from then on, from level 4.
    static int SkinScreensFor(const std::vector<BotResult>& runs) {
        float progress = 0.0f;
        int screens = 0;
        for (const BotResult& run : runs) {
            const int shownAt = run.level + (run.won ? 1 : 0);
            if (shownAt >= ResultScene::FIRST_PROGRESS_LEVEL)
                progress += ResultScene::SkinProgressStep(shownAt);
            if (progress < 1.0f) continue;
            ++screens;
            progress = 0.0f;
        }
        return screens;
    }

    // The profile as the save file holds it.
    UserData Saved() const {
        const std::optional<std::string> text = engine::FileIO::ReadFile(Profile::SavePath());
        EXPECT_TRUE(text.has_value());
        const std::optional<UserData> data = UserData::FromJson(text.value_or(""));
        EXPECT_TRUE(data.has_value());
        return data.value_or(UserData{});
    }

    // The result lines printed, in order.
    std::vector<std::string> ResultLines() const {
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);)
            if (line.rfind("result: ", 0) == 0) lines.push_back(line);
        return lines;
    }

    std::ostringstream out;
};

TEST_F(SeriesTest, TwentyRunsThroughEveryScreenLeaveTheProfileTheScreensGave) {
    const SeriesResult series = Play(20, true);
    ASSERT_TRUE(series.completed) << out.str();
    ASSERT_EQ(series.runs.size(), 20u);
    ASSERT_EQ(ResultLines().size(), 20u);
    for (size_t i = 0; i < series.runs.size(); ++i) EXPECT_EQ(ResultLines()[i], series.runs[i].Line());

    const Profile& profile = *Profile::Instance();
    const ScreenPilot::Ledger& books = series.books;
    int64_t earned = 0;
    for (const BotResult& run : series.runs) earned += run.gems;
    EXPECT_EQ(books.results, 20) << "every result screen collected plainly";
    EXPECT_EQ(books.resultGems, earned) << "each result paid what its run earned";
    EXPECT_EQ(profile.Coins(), earned + books.chestGems);
    EXPECT_EQ(profile.Level(), 1 + series.Wins());

    // Every full progress led to the reward-skin screen, and every claim paid through the
    // house advert; the chests gave the rest.
    EXPECT_EQ(books.skinScreens, SkinScreensFor(series.runs));
    EXPECT_GE(books.skinScreens, 1);
    EXPECT_EQ(books.skinsSkipped, 0);
    EXPECT_EQ(profile.UnlockSkinIndex(), books.skinScreens);
    EXPECT_EQ(profile.OwnedSkins(), books.unlocked);
    if (!books.unlocked.empty()) {
        EXPECT_EQ(profile.CurrentSkin(), books.unlocked.back());
    }
    // Each visit: three keys, then the offer twice, nine chests.
    EXPECT_EQ(books.chestsOpened, 9 * books.chestVisits);
    EXPECT_EQ(books.keyOffers, 2 * books.chestVisits);

    const UserData saved = Saved();
    EXPECT_EQ(saved.coins, profile.Coins());
    EXPECT_EQ(saved.level, profile.Level());
    EXPECT_EQ(saved.keyAmount, profile.KeyAmount());
    EXPECT_EQ(saved.ownedSkins, profile.OwnedSkins());
    EXPECT_EQ(saved.currentSkin, profile.CurrentSkin());
    EXPECT_EQ(saved.skinProgress, profile.SkinProgress());
}

TEST_F(SeriesTest, WithoutAnAdvertNetworkSkinsAreSkippedAndOnlyChestsGiveThem) {
    const SeriesResult series = Play(6, false);
    ASSERT_TRUE(series.completed) << out.str();
    const ScreenPilot::Ledger& books = series.books;
    EXPECT_EQ(books.skinScreens, SkinScreensFor(series.runs));
    EXPECT_GE(books.skinScreens, 1) << "six runs from level 1 reach a full skin when most are won";
    EXPECT_EQ(books.skinsSkipped, books.skinScreens);
    const Profile& profile = *Profile::Instance();
    EXPECT_EQ(profile.UnlockSkinIndex(), books.skinScreens);
    EXPECT_EQ(profile.OwnedSkins(), books.unlocked) << "only chest prizes";
    int64_t earned = 0;
    for (const BotResult& run : series.runs) earned += run.gems;
    EXPECT_EQ(profile.Coins(), earned + books.chestGems);
}

} // namespace
