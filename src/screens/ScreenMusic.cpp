/*
 * Keeps one looping source alive across scene loads and steers its volume. Each frame Wanted picks
 * a target from the state of the run, and Update moves the level towards it at a steady rate,
 * holding back a return to full strength.
 */
#include "screens/ScreenMusic.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "run/Gameplay.h"

ScreenMusic& ScreenMusic::Install() {
    if (ScreenMusic* music = engine::SceneManager::FindFirst<ScreenMusic>(true)) return *music;
    engine::GameObject* object = engine::GameObject::Create("ScreenMusic");
    engine::DontDestroyOnLoad(object);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->bus = engine::AudioBus::Music;
    source->loop = true;
    source->playOnAwake = false;
    // Silent at first, so the loop cannot be heard before Update fades it in.
    source->SetVolume(0.0f);
    return *object->AddComponent<ScreenMusic>();
}

void ScreenMusic::Start() {
    auto* source = GetGameObject()->GetComponent<engine::AudioSource>();
    if (!source) return;
    source->clip = engine::AudioClip::Load(std::string("Sounds/") + CLIP);
    if (!source->clip) {
        engine::Log::Error(std::string("Sounds/") + CLIP + " not exist");
        return;
    }
    source->Play();
}

float ScreenMusic::Wanted() const {
    const Gameplay* run = Gameplay::Instance;
    if (!run || run->screens.Get()) return 0.0f;
    return run->IsPlaying() ? runLevel : 1.0f;
}

void ScreenMusic::Update() {
    // Unscaled time, so fades go on while the game's time is slowed or stopped.
    const float dt = engine::Time::UnscaledDeltaTime();
    float target = Wanted();
    // Up again only a moment after a run is over (and after launch), the fanfare first.
    waited = target >= 1.0f ? waited + dt : 0.0f;
    // Until the delay has passed the level is held, not lowered: after a run it stays at 0.3 for
    // 1.5 seconds, then climbs the remaining 0.7 in about 0.56 seconds.
    if (target >= 1.0f && waited < returnDelay) target = std::min(level, target);
    // A full fade from 0 to 1 takes fadeTime; zero or less jumps to the target in one frame.
    const float step = fadeTime > 0.0f ? dt / fadeTime : 1.0f;
    level = level < target ? std::min(target, level + step) : std::max(target, level - step);
    if (auto* source = GetGameObject()->GetComponent<engine::AudioSource>())
        source->SetVolume(volume * level);
}

void ScreenMusic::Fields(engine::FieldVisitor& v) {
    v("volume", volume);
    v("fadeTime", fadeTime);
    v("returnDelay", returnDelay);
}
