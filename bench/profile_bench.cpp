// The profile writes its save file at most once per frame, and at once when the app is sent to
// the background, on the main thread. Target: one save of a played-in profile in 1 ms or less,
// counting the atomic replace (temporary file, flush to disk, rename). The folder is made under
// the temporary folder, so TMPDIR=/dev/shm measures the save without the disk's flush.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/SingletonResets.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "profile/Profile.h"

namespace {

// A fresh folder of the bench's own, on the disk that holds the temporary folder.
std::filesystem::path FreshFolder() {
    const auto folder =
        std::filesystem::temp_directory_path() / ("babyrun-profile-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A profile some hundred levels in: every skin owned, a few bought twice.
void PlayIn(Profile& profile) {
    profile.SetCoins(123456);
    profile.SetLevel(187);
    for (int cycle = 0; cycle < 3; ++cycle)
        for (int skin = 1; skin <= 4; ++skin) profile.UnlockSkin(static_cast<PlayerSkin>(skin));
    profile.SetSkinProgress(0.6666667f);
    profile.SetKeyAmount(2);
    profile.SetNoAds(true);
}

// state.range(0): 1 flushes to the disk (pause and quit), 0 does not (the per-frame save).
void BM_ProfileSave(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    const std::filesystem::path folder = FreshFolder();
    engine::DataFolder::SetOverride(folder);
    engine::LogCapture quiet(engine::LogCapture::Stderr::Mute);
    ResetAllSingletonsForTests();
    {
        engine::Engine running(std::make_unique<engine::HeadlessBackend>());
        engine::SceneManager::CreateScene("Bench");
        Profile* profile = Profile::Instance();
        PlayIn(*profile);
        for (auto _ : state) {
            if (!profile->SaveData(flush)) state.SkipWithError("the save failed");
        }
    }
    engine::DataFolder::SetOverride({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProfileSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The text alone, to tell serialisation from the file system's share.
void BM_UserDataToJson(benchmark::State& state) {
    UserData data;
    data.coins = 123456;
    data.level = 187;
    for (int i = 0; i < 12; ++i) data.ownedSkins.push_back(static_cast<PlayerSkin>(1 + i % 4));
    data.skinProgress = 0.6666667f;
    for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
BENCHMARK(BM_UserDataToJson)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
