#include "profile/SoundManager.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/core/AssetFiles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/UserSettings.h"

namespace {
// The largest effect file Preload loads: a few seconds of sound.
constexpr std::uintmax_t PRELOAD_LARGEST = 512 * 1024;
} // namespace

void SoundManager::PlaySFX(std::string_view key, float volume) {
    if (const UserSettings* settings = UserSettings::Instance(); settings && !settings->SoundOn()) return;
    const std::shared_ptr<engine::AudioClip> clip = ClipFor(key);
    if (!clip) return;
    if (engine::AudioSource* source = sfxAS.Get()) source->PlayOneShot(clip, volume);
}

const SoundManager::ClipCache& SoundManager::Dict() {
    Serialize();
    return *dict;
}

void SoundManager::Serialize() {
    if (!dict) dict.emplace();
}

void SoundManager::Awake() {
    if (sfxAS) return;
    engine::GameObject* object = GetGameObject();
    engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
    sfxAS = source ? source : object->AddComponent<engine::AudioSource>();
}

void SoundManager::Fields(engine::FieldVisitor& v) {
    v("sfxAS", sfxAS);
    v("resourceFolder", resourceFolder);
}

void SoundManager::Preload() {
    Serialize();
    // The player's sound setting, read on every play, is made now rather than on the first.
    UserSettings::Instance();
    for (const std::string& key : engine::AssetFiles::List(resourceFolder, ".wav")) {
        if (dict->find(key) != dict->end()) continue;
        const std::string name = resourceFolder + "/" + key;
        // Effects are short; a long file (the menu's music loop) is not one, and stays unloaded.
        const auto path = engine::AssetFiles::Find(name, {".wav"});
        std::error_code error;
        if (!path || std::filesystem::file_size(*path, error) > PRELOAD_LARGEST || error) continue;
        if (auto clip = engine::AudioClip::Load(name)) dict->emplace(key, std::move(clip));
    }
}

std::shared_ptr<engine::AudioClip> SoundManager::ClipFor(std::string_view key) {
    Serialize();
    if (const auto it = dict->find(key); it != dict->end()) return it->second;
    const std::string path = resourceFolder + "/" + std::string(key);
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(path);
    // A miss is not cached: the next play of the key looks again, and says so again.
    if (!clip) {
        engine::Log::Error(path + " not exist");
        return nullptr;
    }
    dict->emplace(key, clip);
    return clip;
}
