#include "profile/SoundManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/UserSettings.h"

void SoundManager::PlaySFX(const std::string& key, float volume) {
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

std::shared_ptr<engine::AudioClip> SoundManager::ClipFor(const std::string& key) {
    Serialize();
    if (const auto it = dict->find(key); it != dict->end()) return it->second;
    const std::string path = resourceFolder + "/" + key;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(path);
    // A miss is not cached: the next play of the key looks again, and says so again.
    if (!clip) {
        engine::Log::Error(path + " not exist");
        return nullptr;
    }
    dict->emplace(key, clip);
    return clip;
}
