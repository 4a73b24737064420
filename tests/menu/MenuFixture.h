#pragma once
// The front-end's components on a headless engine, over a private settings store: panels as
// plain objects, click and music sources with clips of their own, the scenes the front-end
// moves between as empty stand-ins whose loads are counted, and a relaunch over the same data.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "support/EngineFixture.h"

namespace menu_test {

class MenuFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterScenes();
    }

    // The app is closed (the store saved on the way) and started again with the same data.
    void Relaunch() {
        engine->Quit();
        engine.reset();
        testing_support::ResetGameState();
        engine::Settings::Reset();
        auto fresh = std::make_unique<engine::HeadlessBackend>();
        backend = fresh.get();
        engine = std::make_unique<engine::Engine>(std::move(fresh));
        engine->SetFixedStep(STEP);
        RegisterScenes();
        scene = engine::SceneManager::CreateScene("Test");
        log->Clear();
    }

    // How often each scene finished loading.
    int Loads(const std::string& name) const {
        const auto it = loads.find(name);
        return it == loads.end() ? 0 : it->second;
    }

    // An object shown or hidden.
    engine::GameObject* Panel(const char* name, bool shown = false, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = Make(name, parent);
        object->SetActive(shown);
        return object;
    }
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }

    // A source with a short clip of its own, not playing on its own.
    engine::AudioSource* Source(const char* clipName, bool loop = false) {
        auto* source = Make(clipName)->AddComponent<engine::AudioSource>();
        source->clip =
            std::make_shared<engine::AudioClip>(clipName, 22050, 1, std::vector<int16_t>(2205, 1000));
        source->loop = loop;
        source->playOnAwake = loop;
        if (loop) source->Play();
        return source;
    }
    // Plays of a clip that could be heard (at a volume above 0).
    int Heard(const std::string& clip) const {
        int n = 0;
        for (const engine::AudioPlay& p : backend->audio.Plays()) n += p.clip == clip && p.volume > 0.0f;
        return n;
    }

    std::map<std::string, int> loads;

private:
    void RegisterScenes() {
        engine::SceneManager::ClearBuildList();
        for (const char* name :
             {"Gameplay", "Home", "Result", "RewardSkin", "ChestRoom", "MenuManger", "MenuLevel"})
            engine::SceneManager::AddToBuildList(name, [this, name](engine::Scene&) { ++loads[name]; });
    }
};

} // namespace menu_test
