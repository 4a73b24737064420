// The run controller's HUD animations: a collected gem flying to the counter, the key panel,
// and world points as points of an interface rectangle.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/core/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "profile/Profile.h"
#include "run/Gameplay.h"

using engine::Vec3;

namespace {
// The flying gem's trip to the counter.
constexpr float GEM_FLIGHT_TIME = 0.8f;
// Gems in the air at once: a row of gems taken in a second stays well under it.
constexpr size_t GEM_FLIGHTS = 16;
// The key panel: fade in, the new key's pop (after the fade-in), and the fade out 3.5 s later.
constexpr float KEY_FADE_TIME = 0.3f;
constexpr float KEY_POP_TIME = 0.5f;
constexpr float KEY_POP_DELAY = 0.3f;
constexpr float KEY_HIDE_DELAY = 3.5f;
constexpr int KEY_SLOTS = 3;

// Fades the group's alpha to `to`, starting from whatever it is once the delay is over.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float to, float duration) {
    const engine::Ref<engine::CanvasGroup> target = &group;
    return engine::Tween::Alpha([target] { return target ? target->alpha : 0.0f; },
                                [target](float a) {
                                    if (engine::CanvasGroup* g = target.Get()) g->alpha = a;
                                },
                                to, duration)
        .SetTarget(group.GetGameObject());
}
} // namespace

void Gameplay::PrepareGemFlights() {
    engine::UiImage* icon = gemImage.Get();
    if (!icon || !gemFlights.empty()) return;
    engine::GameObject* iconObject = icon->GetGameObject();
    gemFlights.reserve(GEM_FLIGHTS);
    for (size_t i = 0; i < GEM_FLIGHTS; ++i) {
        engine::GameObject* copy = engine::Instantiate(*iconObject, iconObject->Parent());
        if (!copy) return;
        copy->SetActive(false);
        gemFlights.emplace_back(copy);
    }
}

engine::GameObject* Gameplay::NextGemFlight() {
    for (size_t tries = 0; tries < gemFlights.size(); ++tries) {
        engine::GameObject* copy = gemFlights[nextGemFlight].Get();
        nextGemFlight = (nextGemFlight + 1) % gemFlights.size();
        if (copy) return copy;
    }
    return nullptr;
}

void Gameplay::OnCollectCoin(engine::GameObject* coinElement) {
    if (!coinElement) return;
    engine::UiImage* icon = gemImage.Get();
    engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    if (!icon || !camera) return;
    engine::GameObject* iconObject = icon->GetGameObject();
    // The oldest flight still in the air, if it comes to that, starts over from this gem.
    engine::GameObject* copy = NextGemFlight();
    if (!copy) return;
    engine::Tweens::Kill(copy);
    const Vec3 screen = camera->WorldToScreenPoint(coinElement->GetTransform().Position());
    copy->GetTransform().SetPosition({screen.x, screen.y, 0.0f});
    copy->SetActive(true);
    const engine::Ref<Gameplay> self = this;
    const engine::Ref<engine::GameObject> flight = copy;
    // Landed, the copy goes: the counter's own icon is under it.
    engine::Tween::Move(copy, iconObject->GetTransform().Position(), GEM_FLIGHT_TIME)
        .OnComplete([self, flight] {
            Gameplay* run = self.Get();
            engine::UiText* counter = run ? run->globalGemText.Get() : nullptr;
            if (counter) counter->text = std::to_string(run->GemTotal());
            if (engine::GameObject* landed = flight.Get()) landed->SetActive(false);
        })
        .SetTarget(copy);
}

void Gameplay::ShowKeyAmount() {
    engine::CanvasGroup* group = keyGroup.Get();
    if (!group) return;
    engine::GameObject* panel = group->GetGameObject();
    const Profile* profile = Profile::Instance();
    const int keys = profile ? profile->KeyAmount() : 0;
    group->alpha = 0.0f;
    FadeGroup(*group, 1.0f, KEY_FADE_TIME);
    // Slot k is child k of the panel (child 0 is its background); its first child the key.
    for (int k = 1; k <= KEY_SLOTS; ++k) {
        engine::GameObject* slot = panel->Child(size_t(k));
        if (!slot) continue;
        if (engine::GameObject* key = slot->Child(0)) key->SetActive(k <= keys);
        if (k != keys) continue;
        // The key just gained pops in with an overshoot.
        slot->GetTransform().SetLocalScale(Vec3::Zero());
        engine::Tween::Scale(slot, 1.0f, KEY_POP_TIME).SetDelay(KEY_POP_DELAY).SetEase(engine::Ease::OutBack);
    }
    // Earlier fades are not cancelled: the first pickup's fade-out still hides the panel.
    FadeGroup(*group, 0.0f, KEY_FADE_TIME).SetDelay(KEY_HIDE_DELAY);
}

Vec3 Gameplay::WorldToScreenSpace(Vec3 worldPos, const engine::Camera& cam,
                                  const engine::RectTransform& area) {
    const Vec3 screen = cam.WorldToScreenPoint(worldPos);
    // The interface is drawn over the screen itself, so the camera's pixels are its pixels.
    const engine::Vec2 local = area.ScreenPointToLocal({screen.x, screen.y});
    return {local.x, local.y, 0.0f};
}
