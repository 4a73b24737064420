/*
 * Checks how a sound key becomes a clip and then a play. Each test starts with an empty temporary
 * folder as the asset root, puts clips there with AddClip, plays them through the manager, and
 * then reads what the audio backend and the log recorded. A clip is read from disk at its key's
 * first successful play, so a test that expects a hit must add the file before that play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/AssetFiles.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "profile/SoundManager.h"
#include "profile/UserSettings.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Sound clips come from an asset folder of the test's own, so a test can add and remove them.
class SoundManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = testing_support::MakeTempDir("babyrun-sounds");
        engine::AssetFiles::SetRoots({assets});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The roots are static state, so they are put back before the folder they point to is
        // deleted.
        engine::AssetFiles::ResetRoots();
        fs::remove_all(assets);
    }

    // Puts a real clip of the game at `folder`/`key`.wav.
    fs::path AddClip(const std::string& folder, const std::string& key) const {
        fs::create_directories(assets / folder);
        const fs::path path = assets / folder / (key + ".wav");
        // Every clip has the same audio whatever its key; only the path differs. Without an
        // overwrite option copy_file throws if the target exists, so a test can add each folder
        // and key pair once.
        fs::copy_file(fs::path(BABYRUN_SOURCE_ASSETS) / "Sounds" / "gem.wav", path);
        return path;
    }

    // Throws instead of using ASSERT_NE, because gtest's fatal assertions need a function that
    // returns void.
    SoundManager& Sounds() {
        SoundManager* sounds = SoundManager::Instance();
        if (!sounds) throw std::runtime_error("no sound manager");
        return *sounds;
    }

    fs::path assets;
};

TEST_F(SoundManagerTest, AKeyIsLoadedOnceAndItsPlaysOverlap) {
    const fs::path file = AddClip("Sounds", "gem");
    Step();
    Sounds().PlaySFX("gem", 0.45f);
    // With the file gone, the second play can only succeed from the cache.
    fs::remove(file);
    Sounds().PlaySFX("gem", 0.45f);

    ASSERT_EQ(backend->audio.Count("gem"), 2) << "the second play uses the cached clip";
    EXPECT_EQ(backend->audio.OneShotsSoundingAt(engine::Time::RealtimeSinceStartup()), 2);
    for (const engine::AudioPlay& play : backend->audio.Plays()) {
        EXPECT_TRUE(play.oneShot);
        EXPECT_FLOAT_EQ(play.volume, 0.45f);
    }
    EXPECT_EQ(Sounds().Dict().size(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(SoundManagerTest, AMissingClipIsReportedOnEveryAttemptAndNotCached) {
    for (int attempt = 0; attempt < 3; ++attempt) Sounds().PlaySFX("DM-CGS-46", 1.0f);
    EXPECT_EQ(log->Count(LogLevel::Error, "Sounds/DM-CGS-46 not exist"), 3u);
    EXPECT_TRUE(backend->audio.Plays().empty());
    // A failed load must leave no entry behind, or the clip added below would never be looked up.
    EXPECT_EQ(Sounds().Dict().count("DM-CGS-46"), 0u);

    AddClip("Sounds", "DM-CGS-46");
    Sounds().PlaySFX("DM-CGS-46", 1.0f);
    EXPECT_EQ(backend->audio.Count("DM-CGS-46"), 1) << "a clip added later is found";
    EXPECT_EQ(log->Count(LogLevel::Error), 3u);
}

TEST_F(SoundManagerTest, KeysAreExactStrings) {
    AddClip("Sounds", "gem");
    // One key differs in case and the other by a trailing space, so neither folding nor trimming
    // may turn them into a hit.
    Sounds().PlaySFX("Gem", 1.0f);
    Sounds().PlaySFX("gem ", 1.0f);
    EXPECT_EQ(log->Count(LogLevel::Error, " not exist"), 2u);
    EXPECT_TRUE(backend->audio.Plays().empty());
}

TEST_F(SoundManagerTest, ADesignerFolderChangesTheLoadPathAndTheMissLine) {
    AddClip("Effects", "gem");
    AddClip("Sounds", "jump");
    // Each clip exists in one folder only, so the miss on "jump" shows that the new folder
    // replaces "Sounds" with no fallback to it.
    Sounds().resourceFolder = "Effects";
    Sounds().PlaySFX("gem", 1.0f);
    Sounds().PlaySFX("jump", 1.0f);
    EXPECT_EQ(backend->audio.Count("gem"), 1);
    EXPECT_EQ(backend->audio.Count("jump"), 0);
    EXPECT_EQ(log->Count(LogLevel::Error, "Effects/jump not exist"), 1u);
}

TEST_F(SoundManagerTest, SoundOffIsStoredButEffectsStillPlay) {
    AddClip("Sounds", "gem");
    UserSettings* settings = UserSettings::Instance();
    ASSERT_NE(settings, nullptr);
    settings->SetSoundOn(false);
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(engine::Settings::GetInt("SoundOn", -1), 0);
    EXPECT_TRUE(settings->SoundOn()) << "reading always gives true";
    Sounds().PlaySFX("gem", 1.0f);
    EXPECT_EQ(backend->audio.Count("gem"), 1);

    settings->SetSoundOn(true);
    EXPECT_EQ(engine::Settings::GetInt("SoundOn", -1), 1);
}

TEST_F(SoundManagerTest, TheManagerPlaysOnTheSourceOfItsObject) {
    engine::GameObject* object = Make("Sound");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetVolume(0.5f);
    // The source is already on the object when the manager is added, and the manager must pick up
    // that one.
    auto* placed = object->AddComponent<SoundManager>();
    EXPECT_EQ(placed->sfxAS.Get(), source);
    EXPECT_EQ(SoundManager::Instance(), placed) << "the scene's manager is the instance";

    AddClip("Sounds", "gem");
    placed->PlaySFX("gem", 0.5f);
    ASSERT_EQ(backend->audio.Plays().size(), 1u);
    // 0.5 on the source times 0.5 for the play gives 0.25.
    EXPECT_FLOAT_EQ(backend->audio.Plays()[0].volume, 0.25f) << "the source's volume times the scale";
}

TEST_F(SoundManagerTest, ACreatedManagerGetsASourceOfItsOwn) {
    // No manager was placed in this test, so asking for the instance has to create one.
    SoundManager& sounds = Sounds();
    ASSERT_TRUE(sounds.sfxAS);
    EXPECT_EQ(sounds.sfxAS->GetGameObject(), sounds.GetGameObject());
}

} // namespace
