#include "run/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "snake/Character.h"

void HitFeedback::Start() {
    // Losses shown before this object started (none in a fresh run) are not felt again.
    if (const Character* s = snake.Get()) seenLosses = s->Losses();
    Apply();
}

void HitFeedback::Update() {
    if (const Character* s = snake.Get(); s && s->Losses() != seenLosses) {
        seenLosses = s->Losses();
        Hit();
        return;
    }
    if (age < 0.0f) return;
    // Real time: a shake ends on time even while the game is slowed or paused.
    age += engine::Time::UnscaledDeltaTime();
    Apply();
}

void HitFeedback::OnDisable() {
    age = -1.0f;
    Apply();
}

void HitFeedback::Hit() {
    age = 0.0f;
    Apply();
}

float HitFeedback::Strength() const {
    if (age < 0.0f) return 0.0f;
    const float longest = std::max(shakeTime, flashTime);
    return longest > 0.0f ? std::clamp(1.0f - age / longest, 0.0f, 1.0f) : 0.0f;
}

void HitFeedback::Apply() {
    const auto left = [this](float duration) {
        return age >= 0.0f && duration > 0.0f ? std::clamp(1.0f - age / duration, 0.0f, 1.0f) : 0.0f;
    };
    if (engine::Camera* view = camera.Get()) {
        // A swing that dies away quadratically: sideways and, out of step, up and down.
        const float fade = left(shakeTime);
        const float reach = shakeAmplitude * fade * fade;
        const float phase = 2.0f * std::numbers::pi_v<float> * shakeFrequency * std::max(age, 0.0f);
        view->drawOffset = {reach * std::sin(phase), 0.6f * reach * std::cos(phase * 1.3f), 0.0f};
    }
    if (engine::UiImage* image = flash.Get()) {
        const float alpha = flashAlpha * left(flashTime);
        image->color.a = alpha;
        image->SetEnabled(alpha > 0.0f);
    }
    if (Strength() <= 0.0f) age = -1.0f;
}

void HitFeedback::Fields(engine::FieldVisitor& v) {
    v("shakeAmplitude", shakeAmplitude);
    v("shakeTime", shakeTime);
    v("shakeFrequency", shakeFrequency);
    v("flashAlpha", flashAlpha);
    v("flashTime", flashTime);
    v("snake", snake);
    v("camera", camera);
    v("flash", flash);
}
