#pragma once
// SoundManager: plays short sound effects by key ("DM-CGS-46", "gem"), one instance reached
// through Singleton. The game never holds clips: the manager loads each key's clip from the
// resource store on its first play (or ahead, for a run: Preload), caches it, and plays it
// once on its own audio source, so effects overlap freely.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Singleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

class SoundManager : public Singleton<SoundManager> {
public:
    using ClipCache = std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>>;

    // Designer-set
    // The source every effect plays on; found or added on creation when not set.
    engine::Ref<engine::AudioSource> sfxAS;
    // Folder of the resource store holding the clips: key "gem" is resourceFolder + "/gem".
    std::string resourceFolder = "Sounds";

    // Plays the effect once at `volume`, the source's one-shot scale 0..1. A key without a
    // clip logs "<folder>/<key> not exist" on every attempt and plays nothing.
    void PlaySFX(std::string_view key, float volume);
    // Loads the clip of every effect in the store's folder that is not loaded yet, so that a
    // run's first play of each finds it ready (the run's set-up calls it).
    void Preload();
    // The clips loaded so far, by key (made empty on first use).
    const ClipCache& Dict();
    // Makes the empty cache if there is none.
    void Serialize();

    // Finds or adds the audio source.
    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    // The cached clip of `key`, loading it on first use; null when the store has none.
    std::shared_ptr<engine::AudioClip> ClipFor(std::string_view key);

    // Loaded clips; absent until first needed, entries only added
    std::optional<ClipCache> dict;
};
