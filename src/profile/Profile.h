#pragma once
// Profile: everything the game remembers between launches, one instance reached through
// Singleton. Changes only mark a save as pending; the save file is written at most once per
// frame, and also when the app is paused or quits.
//
// The save file "user.dat" in the data folder holds UserData as one compact JSON object. It is
// replaced atomically, so a crash mid-save leaves the previous save. A file that cannot be
// read is kept aside as "user.dat.bad" before the fresh record that replaces it is saved.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "profile/PlayerSkin.h"
#include "profile/UserData.h"

class Profile : public Singleton<Profile> {
public:
    // File name of the save file inside the data folder.
    static constexpr std::string_view SAVE_NAME = "user.dat";
    // Suffix of a save file that could not be read, kept beside it.
    static constexpr std::string_view BAD_SUFFIX = ".bad";

    // Properties. Writes are stored as given (callers compute the new value) and mark a save
    // pending.
    bool FirstOpen() const { return data.firstOpen; }
    bool RateShowed() const { return data.rateShowed; }
    void SetRateShowed(bool value);
    bool NoAds() const { return data.noAds; }
    void SetNoAds(bool value);
    // Coins, shown as gems. Every write posts OnCoinChange with the profile as sender.
    int Coins() const { return data.coins; }
    void SetCoins(int value);
    int Level() const { return data.level; }
    void SetLevel(int value);
    PlayerSkin CurrentSkin() const { return data.currentSkin; }
    void SetCurrentSkin(PlayerSkin value);
    float SkinProgress() const { return data.skinProgress; }
    void SetSkinProgress(float value);
    int UnlockSkinIndex() const { return data.unlockSkinIndex; }
    int KeyAmount() const { return data.keyAmount; }
    void SetKeyAmount(int value);

    // Makes the skin current and appends it to the owned skins (a skin owned already is
    // listed again).
    void UnlockSkin(PlayerSkin playerSkin);
    // Whether the skin has been unlocked.
    bool OwnedSkin(PlayerSkin playerSkin) const;
    // The skins unlocked so far, in unlock order.
    const std::vector<PlayerSkin>& OwnedSkins() const { return data.ownedSkins; }
    // Starts the next skin cycle: progress back to 0, one more cycle completed.
    void CreateNewSkinProgress();

    // A stand-in record: while one is in use every property reads and writes it instead of
    // the kept record, nothing changed on it is saved, and the save file is left alone (pause
    // and quit write it only for changes of the kept record still pending from before). The
    // menu front-end's runs play on one, so the player's progress comes out of them as it
    // went in. A pending save of the kept record is written first.
    void UseStandIn(UserData record);
    // Back to the kept record; what the stand-in went through is dropped.
    void DropStandIn();
    bool UsingStandIn() const { return kept.has_value(); }

    // Marks a save pending without changing anything.
    void RequestSave();
    // While held (a run is played), the per-frame save waits, so that play never stops to
    // write the file: a key picked up on the road is written once the run is over, with the
    // run's gems. Pause and quit save as always.
    void HoldSaves(bool hold) { savesHeld = hold; }
    // Whether a save is pending.
    bool NeedSave() const { return needSave; }
    // Reads the save file. A missing file logs "Cannot load game data!"; a file that cannot
    // be read is kept aside with a warning; a level below 1 or a negative coin or key count
    // is read as the nearest valid value, with a warning. Either way the record in memory stays as it was
    // (the fresh record, on creation). Never writes the save file, never marks a save pending.
    void LoadData();
    // Writes the record to the save file; false, with one error line, when it cannot. The
    // per-frame save passes flushToDisk false: still atomic, but it does not wait for the disk
    // (milliseconds); pause and quit flush, since the app may be killed after them.
    bool SaveData(bool flushToDisk = true);
    // Loads the record again, as on creation.
    void Init();
    // Deletes the save file; the record in memory is kept, and the next save writes it again.
    static void ClearUserData();
    // Where the save file lives now.
    static std::filesystem::path SavePath();

    // Creation: the record is loaded before anyone receives the instance.
    void Awake() override;
    // The per-frame save of pending changes; a failed write is tried again next frame.
    void Update() override;
    // Sent to the background: saved at once, pending or not.
    void OnApplicationPause(bool paused) override;
    // An orderly quit: no longer the first open, saved, and the type shuts down.
    void OnApplicationQuit() override;

private:
    // A stand-in's changes are never saved.
    void MarkChanged() {
        if (!kept) needSave = true;
    }
    // The record the save file holds: the live one, or the one kept aside for a stand-in.
    UserData& Kept() { return kept ? *kept : data; }
    // A level below 1 cannot be played and a negative count cannot be shown: such values of a
    // loaded file are read as the nearest valid one, with one warning naming them.
    void MendStoredValues(const std::filesystem::path& path);
    // Every property write: store as given, save later.
    template <class Value>
    void Store(Value& field, Value value) {
        field = value;
        MarkChanged();
    }

    // The record; a fresh one until a save file is read (the stand-in while one is used)
    UserData data;
    // The player's record, kept aside while a stand-in is used
    std::optional<UserData> kept;
    // A save is pending
    bool needSave = false;
    // The per-frame save waits (see HoldSaves)
    bool savesHeld = false;
};
