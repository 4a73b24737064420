#include "profile/Profile.h"

#include <algorithm>
#include <string>

#include "foundation/EventManager.h"
#include "platform/core/DataFolder.h"
#include "platform/core/FileIO.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"

void Profile::SetRateShowed(bool value) { Store(data.rateShowed, value); }
void Profile::SetNoAds(bool value) { Store(data.noAds, value); }

void Profile::SetCoins(int value) {
    Store(data.coins, value);
    // During shutdown the bus is gone (Instance warns and yields null); nobody is listening.
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(GameEvent::OnCoinChange, this);
}

void Profile::SetLevel(int value) { Store(data.level, value); }
void Profile::SetCurrentSkin(PlayerSkin value) { Store(data.currentSkin, value); }
void Profile::SetSkinProgress(float value) { Store(data.skinProgress, value); }
void Profile::SetKeyAmount(int value) { Store(data.keyAmount, value); }

void Profile::UnlockSkin(PlayerSkin playerSkin) {
    data.currentSkin = playerSkin;
    data.ownedSkins.push_back(playerSkin);
    MarkChanged();
}

bool Profile::OwnedSkin(PlayerSkin playerSkin) const {
    return std::find(data.ownedSkins.begin(), data.ownedSkins.end(), playerSkin) != data.ownedSkins.end();
}

void Profile::CreateNewSkinProgress() {
    data.skinProgress = 0;
    data.unlockSkinIndex = engine::SaturatingAdd(data.unlockSkinIndex, 1);
    MarkChanged();
}

void Profile::RequestSave() { MarkChanged(); }

std::filesystem::path Profile::SavePath() { return engine::DataFolder::File(SAVE_NAME); }

void Profile::LoadData() {
    const std::filesystem::path path = SavePath();
    if (!engine::FileIO::FileExists(path) && !engine::FileIO::IsLink(path)) {
        // Every first launch has no save yet: a line for the log file, not for the console.
        engine::Log::Trace(engine::LogLevel::Error, "Cannot load game data!");
        return;
    }
    // A link planted in the data folder is not followed: the file is set aside like any other.
    std::string reason = engine::FileIO::IsLink(path)
                             ? "it is a symbolic link, which the game does not follow"
                             : "it cannot be read";
    if (const auto text = engine::FileIO::ReadFile(path, engine::FileIO::DEFAULT_MAX_BYTES,
                                                   engine::FileIO::Links::Refuse)) {
        if (auto loaded = UserData::FromJson(*text, &reason)) {
            Kept() = std::move(*loaded);
            MendStoredValues(path);
            return;
        }
    }
    // The next save would overwrite what may be the player's only copy of their progress.
    const auto aside = engine::FileIO::KeepAside(path, BAD_SUFFIX);
    const std::string outcome =
        aside ? engine::Format("kept it as {0}", aside->filename()) : std::string("could not keep it aside");
    engine::Log::Warning(
        engine::Format("The save file {0} is not usable ({1}); {2}, starting afresh", path, reason, outcome));
}

void Profile::MendStoredValues(const std::filesystem::path& path) {
    UserData& record = Kept();
    std::string mended;
    const auto atLeast = [&mended](const char* name, int32_t& value, int32_t lowest) {
        if (value >= lowest) return;
        mended += engine::Format("{0}{1} {2} as {3}", mended.empty() ? "" : ", ", name, value, lowest);
        value = lowest;
    };
    atLeast("level", record.level, 1);
    atLeast("coins", record.coins, 0);
    atLeast("keyAmount", record.keyAmount, 0);
    if (!mended.empty())
        engine::Log::Warning(
            engine::Format("The save file {0} holds values out of range; read {1}", path, mended));
}

bool Profile::SaveData(bool flushToDisk) {
    // The folder is made on demand: on a first launch nothing has created it yet.
    if (!engine::DataFolder::Ensure()) return false;
    return engine::FileIO::WriteFileAtomic(SavePath(), Kept().ToJson(), flushToDisk);
}

void Profile::Init() { LoadData(); }

void Profile::ClearUserData() { engine::FileIO::RemoveFile(SavePath()); }

void Profile::Awake() { LoadData(); }

void Profile::Update() {
    if (!needSave || savesHeld) return;
    if (SaveData(false)) needSave = false;
}

void Profile::UseStandIn(UserData record) {
    if (!kept) {
        if (needSave && SaveData()) needSave = false;
        kept = std::move(data);
    }
    data = std::move(record);
}

void Profile::DropStandIn() {
    if (!kept) return;
    data = std::move(*kept);
    kept.reset();
}

void Profile::OnApplicationPause(bool paused) {
    if (paused && (!kept || needSave)) SaveData();
}

void Profile::OnApplicationQuit() {
    // A session that ends on a stand-in leaves the file as it was (this launch does not count
    // as the first open having passed, either).
    if (!kept) {
        data.firstOpen = false;
        SaveData();
    } else if (needSave) {
        SaveData();
    }
    Singleton<Profile>::OnApplicationQuit();
}
